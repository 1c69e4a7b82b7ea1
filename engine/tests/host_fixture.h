#pragma once
// A plug-ins folder of test plug-in copies, a settings store and the host.
#include <gtest/gtest.h>

#include <string>

#include "engine/plugin_manager.h"
#include "registered_service.h"
#include "engine/settings_store.h"
#include "temp_dir.h"
#include "test_plugin_files.h"

namespace vx::testing {

// The answers of one test plug-in copy: its identity and what its apply returns.
std::string PluginAnswers(const std::string& pid, const std::string& extra = {});

class HostTest : public ::testing::Test {
protected:
    HostTest();

    std::wstring Install(const wchar_t* name, const std::string& answers);
    int Discover() { return host.LoadPlugins(pluginsFolder, settings); }
    // Never reaches a service unless a test points the host at one.
    void WithoutService();

    TempDir dir;
    std::wstring pluginsFolder;
    CSettingsStore settings;
    CPluginManager host;
};

}  // namespace vx::testing
