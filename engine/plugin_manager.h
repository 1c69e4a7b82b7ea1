#pragma once
// The plug-in host: finds the plug-in libraries, keeps one descriptor per
// plug-in for the program's run, loads a library when one of its exports is
// needed, and applies and detects profiles in process or through the service.
#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apply_results.h"
#include "plugin_descriptor.h"
#include "service_client.h"
#include "service_request.h"

namespace vx {

class CSettingsStore;

// Which plug-ins ApplyPluginConfigs applies.
enum ApplyMode { kApplyUser = 0, kApplySystem = 1, kApplyAll = 2 };

// Takes each plug-in's apply result as it comes back, with the plug-in's id.
using PluginResultSink = std::function<void(const std::wstring& pid, const std::wstring& result)>;

// What the service made of its part of an apply.
enum class ServicePart {
    NotInstalled,  // every plug-in ran in this process
    Unreachable,   // it is installed but was not reached in time: its plug-ins were not applied
    Done,          // it answered with the results of its plug-ins
    Failed,        // it had the request but answered nothing (count 0, or no reply in time)
    Unread,        // it answered, but its reply cannot be read: what its plug-ins did is not known
};

class CPluginManager {
public:
    using Table = std::map<std::wstring, PLUGIN_DESCRIPTOR>;

    // Discovery of folder\*.dll; libraries already known by path are skipped.
    int LoadPlugins(const std::wstring& folder, const CSettingsStore& settings);
    int LoadPluginInfo(const std::wstring& path, PLUGIN_DESCRIPTOR& descriptor) const;
    int UnloadModules();
    int Clear();
    PLUGIN_DESCRIPTOR* FindPlugin(const std::wstring& pid);
    PLUGIN_DESCRIPTOR* FindPluginByPath(const std::wstring& path);
    HMODULE GetModule(const std::wstring& pid);
    int SetLanguage(DWORD languageId);
    Table::iterator PluginsBegin() { return plugins_.begin(); }
    Table::iterator PluginsEnd() { return plugins_.end(); }

    // The eight exports, called by pid.
    int CreateConfigWindow(const std::wstring& pid, HWND parent, const std::wstring& xml, HWND& window);
    int ApplyPluginConfig(const std::wstring& pid, const std::wstring& xml, std::wstring& result);
    int GetConfig(const std::wstring& pid, std::wstring& xml);
    int DetectPluginConfig(const std::wstring& pid, std::wstring& xml);
    int SetConfig(const std::wstring& pid, const std::wstring& xml);
    int SaveConfig(const std::wstring& pid);
    int GetConfigInfo(const std::wstring& pid, const std::wstring& xml, std::wstring& html);

    // Apply and detect (the service first for plug-ins that run as SYSTEM).
    // A profile's blob: the service reads the profile from its file when it
    // is stored there (`stored`), or is handed the blob itself. The service's
    // results are read from its reply, this process's as each plug-in returns.
    int ApplyProfile(const std::wstring& blob, const std::optional<StoredProfileApply>& stored, ApplyResults& results,
                     ServicePart* servicePart = nullptr);
    // The blob's enabled plug-ins that the mode takes, in apply order, each
    // result handed to `sink`; 0 when the blob holds no plug-in.
    int ApplyPluginConfigs(const std::wstring& blob, int mode, const PluginResultSink& sink);
    int DetectConfig(const std::wstring& pid, std::wstring& xml);

    // The service calls.
    int CallService(const std::wstring& request, std::optional<std::wstring>& reply) const;
    int ApplyViaService(const std::wstring& blob, const std::optional<StoredProfileApply>& stored,
                        ApplyResults& results, ServicePart* part = nullptr) const;
    int DetectViaService(const std::wstring& pid, std::wstring& xml) const;
    // Where the service listens (tests point this at a stand-in).
    void SetServiceEndpoint(const ServiceEndpoint& endpoint) { service_ = endpoint; }

    // Enabled plug-ins in apply order.
    std::vector<PLUGIN_DESCRIPTOR*> EnabledInOrder();

private:
    template <typename Fn>
    Fn Export(const std::wstring& pid, const char* name);

    DWORD language_ = 0;
    Table plugins_;
    ServiceEndpoint service_;
};

// Stamps a plug-in's returned XML with its id: the root's pid child is set
// (or added as the last child) and the element is written out again.
int TagConfigWithPid(std::wstring& xml, const std::wstring& pid);

}  // namespace vx
