#pragma once
// The window tests of the browser plug-ins whose general page is the shared
// one: the built plug-in and its tabbed window on a host window.
#include <gtest/gtest.h>

#include <windows.h>

#include "browser_resources.h"
#include "browser_window_probe.h"
#include "config_store_text.h"
#include "plugin_library.h"

namespace vx::testing {

class BrowserWindowTest : public ::testing::Test, protected BrowserWindowPages {
protected:
    using Values = CConfigStore::ValueMap;

    // The connection page is the one that holds the control.
    explicit BrowserWindowTest(int connectionControl) : connectionControl_(connectionControl) {}

    void SetUp() override { ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError(); }

    // Opens the window on the host and finds its two pages.
    void Open(const Values& settings, DWORD languageId = 0) {
        ShowOnHost(plugin.CreateConfigWindow(host.Handle(), ConfigXml({settings.begin(), settings.end()}), languageId),
                   IDC_GENERAL_HOME_PAGE, connectionControl_);
    }
    Values Stored() const { return ValuesOf(plugin.GetConfig().value_or(L"")); }

    PluginLibrary plugin{BuiltPluginPath()};

private:
    int connectionControl_;
};

}  // namespace vx::testing
