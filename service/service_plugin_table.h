#pragma once
// The service's own plug-in table: the libraries in one local plugins folder,
// found again at each request and kept for the service's run, loaded only
// for the span of a request. Only plug-ins that run as SYSTEM are applied
// and detected here.
#include <string>

#include "engine/plugin_manager.h"
#include "engine/settings_store.h"

namespace vx {

// "plugins\" beside the service program.
std::wstring GetPluginsFolder();
// True for a path on a local drive letter ("C:\..."); a network (UNC) or device path is refused.
bool IsLocalDrivePath(const std::wstring& path);

class CServicePluginTable {
public:
    explicit CServicePluginTable(std::wstring folder);

    // Adds the libraries that appeared since the last request; 0 when the table is empty.
    int Discover();
    // Applies the blob's enabled SYSTEM plug-ins in ascending order; their stamped results are appended.
    int ApplySystemPlugins(const std::wstring& blob, std::wstring& result);
    // Detects one SYSTEM plug-in, its pid matched ignoring case.
    int DetectSystemPlugin(const std::wstring& pid, std::wstring& xml);
    // Frees every plug-in library; the descriptors stay.
    void UnloadModules() { host_.UnloadModules(); }

private:
    std::wstring folder_;
    CSettingsStore noSettings_;  // the service reads no settings: every plug-in is enabled
    CPluginManager host_;
};

}  // namespace vx
