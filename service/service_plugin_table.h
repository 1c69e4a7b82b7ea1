#pragma once
// The service's own plug-in table: the libraries in one local plugins folder,
// found again at each request and kept for the service's run, loaded only
// for the span of a request. Only plug-ins that run as SYSTEM are applied
// and detected here.
#include <string>

#include "engine/plugin_manager.h"
#include "engine/settings_store.h"
#include "service_log.h"

namespace vx {

// "plugins\" beside the service program.
std::wstring GetPluginsFolder();
// True for a path on a local drive letter ("C:\..."); a network (UNC) or device path is refused.
bool IsLocalDrivePath(const std::wstring& path);

class CServicePluginTable {
public:
    explicit CServicePluginTable(std::wstring folder, CServiceLog log = CServiceLog());

    // Adds the libraries that appeared since the last request; 0 when the table is empty.
    int Discover();
    // Applies the blob's enabled SYSTEM plug-ins in ascending order; their
    // stamped results are appended, each read once. A result that cannot be
    // read is logged and replaced by a <plugin> that says so, so that the
    // reply stays one readable text with every other plug-in's results.
    int ApplySystemPlugins(const std::wstring& blob, std::wstring& result);
    // Detects one SYSTEM plug-in, its pid matched ignoring case.
    int DetectSystemPlugin(const std::wstring& pid, std::wstring& xml);
    // Frees every plug-in library; the descriptors stay.
    void UnloadModules() { host_.UnloadModules(); }

private:
    std::wstring folder_;
    CServiceLog log_;
    CSettingsStore noSettings_;  // the service reads no settings: every plug-in is enabled
    CPluginManager host_;
};

}  // namespace vx
