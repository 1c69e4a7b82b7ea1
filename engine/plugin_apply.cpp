// Applying and detecting through the plug-in host: the service takes the
// plug-ins that run as SYSTEM, this process the rest.
#include <map>

#include "com_initializer.h"
#include "command_line.h"
#include "debug_log.h"
#include "number_text.h"
#include "plugin_manager.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"
#include "xml_text.h"

namespace vx {
namespace {

// Plug-in ids are GUID texts: a profile may spell one in either letter case.
struct PidLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return _wcsicmp(a.c_str(), b.c_str()) < 0; }
};

}  // namespace

// The service goes first, and ApplyViaService sets part to how far its call got. Its return value
// is ignored: the local plug-ins run in any case, and their results are appended after the
// service's reply.
int CPluginManager::ApplyProfile(const wchar_t* profileFile, PROFILE_PARAMS profile, std::wstring& result,
                                 ServicePart* servicePart) {
    CDebugLog().Print(L"VX: Applying config.");
    ServicePart part = ServicePart::NotReached;
    ApplyViaService(profileFile, profile, result, &part);
    if (servicePart) *servicePart = part;
    // Only without an installed service do the SYSTEM plug-ins run here: with
    // one, they need its rights, and running them as the user would fail.
    return ApplyPluginConfigs(profile, part == ServicePart::NotReached ? kApplyAll : kApplyUser, result);
}

int CPluginManager::ApplyPluginConfigs(PROFILE_PARAMS profile, int mode, std::wstring& result) {
    xml::ParseResult blob = xml::ParseText(profile.plugins);
    if (!blob) return 0;
    const xml::Node* root = blob.root.get();
    // The parsed root may not be an element itself; then its first child element is used.
    if (!root->IsElement()) root = root->ChildElement(0);
    if (!root || !root->Child(L"plugin")) return 0;

    std::map<std::wstring, const xml::Node*, PidLess> byPid;
    for (const xml::Node& plugin : root->Elements(L"plugin")) {
        std::wstring enabled, pid;
        // An entry is skipped when its enabled text is missing or reads as 0 (non-numeric text
        // also reads 0), or when its pid is missing; a repeated pid keeps the later entry.
        if (!GetNodeText(plugin.Child(L"enabled"), enabled) || ReadDecimal(enabled) == 0) continue;
        if (!GetNodeText(plugin.Child(L"pid"), pid)) continue;
        byPid[pid] = &plugin;
    }

    CComInitializer com;
    // Only host-enabled plug-ins take part, in their order; profile entries for pids the host does
    // not know are ignored.
    for (PLUGIN_DESCRIPTOR* descriptor : EnabledInOrder()) {
        auto found = byPid.find(descriptor->pid);
        if (found == byPid.end()) continue;
        std::wstring config = xml::ToXmlString(*found->second);
        if (config.empty()) continue;
        // kApplyAll runs every plug-in; any other mode runs only those whose run_as_system equals
        // it.
        if (mode != kApplyAll && descriptor->run_as_system != mode) continue;
        std::wstring pluginResult;
        // Results are joined without a separator in plug-in order; a plug-in lacking the apply
        // export adds nothing.
        if (ApplyPluginConfig(descriptor->pid, config, pluginResult)) result += pluginResult;
    }
    return 1;
}

int CPluginManager::DetectConfig(const std::wstring& pid, std::wstring& xml) {
    PLUGIN_DESCRIPTOR* descriptor = FindPlugin(pid);
    if (!descriptor) return 0;
    if (descriptor->run_as_system == 0) return DetectPluginConfig(pid, xml);
    if (descriptor->run_as_system != 1) return 0;
    // A SYSTEM plug-in is detected by the service first, and here only when that call fails;
    // run_as values other than 0 and 1 detect nothing.
    return DetectViaService(pid, xml) ? 1 : DetectPluginConfig(pid, xml);
}

int CPluginManager::CallService(const std::wstring& request, std::optional<std::wstring>& reply) const {
    return vx::CallService(service_, request, reply);
}

int CPluginManager::ApplyViaService(const wchar_t* profileFile, const PROFILE_PARAMS& profile, std::wstring& result,
                                    ServicePart* part) const {
    CDebugLog().Print(L"VX: Applying config via service.");
    // With a profile file, the request names the stored profile; without one, the plug-ins blob
    // itself is sent.
    std::wstring request = profileFile ? StoredProfileRequest(profile.name, profile.id, profileFile) : profile.plugins;
    CDebugLog().Print(L"VX: Calling service.");
    std::optional<std::wstring> reply;
    ServiceAbsence absence = ServiceAbsence::NotRunning;
    if (!vx::CallService(service_, request, reply, &absence)) {
        CDebugLog().Print(L"VX: Calling service FAILED.");
        const bool unreachable = absence == ServiceAbsence::Busy || IsServiceInstalled(service_.serviceName);
        if (unreachable) CDebugLog().Print(L"VX: The service is installed but was not reached.");
        // Unreachable when the service was busy or is installed; otherwise NotReached, which lets
        // ApplyProfile run the SYSTEM plug-ins here.
        if (part) *part = unreachable ? ServicePart::Unreachable : ServicePart::NotReached;
        return 0;
    }
    if (reply) result = *reply;
    // Connected but without a reply counts as Failed and still returns 1, leaving result
    // untouched.
    if (part) *part = reply ? ServicePart::Done : ServicePart::Failed;
    return 1;
}

int CPluginManager::DetectViaService(const std::wstring& pid, std::wstring& xml) const {
    std::optional<std::wstring> reply;
    if (!CallService(L"-detect " + QuoteSwitchValue(pid), reply)) return 0;
    // An empty reply is success with empty xml, so DetectConfig does not try local detection.
    xml = reply.value_or(std::wstring());
    return 1;
}

}  // namespace vx
