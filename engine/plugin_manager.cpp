// The plug-in host: it finds and describes the plug-ins, and applies and
// detects through them; the service takes the plug-ins that run as SYSTEM,
// this process the rest.
#include "plugin_manager.h"

#include <algorithm>
#include <map>

#include "com_initializer.h"
#include "debug_log.h"
#include "os/library_function.h"
#include "plugin_sdk/plugin_exports.h"
#include "profile_blob.h"
#include "settings_store.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

// Plug-in ids are GUID texts: a profile may spell one in either letter case.
struct PidLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return _wcsicmp(a.c_str(), b.c_str()) < 0; }
};

// What the plug-ins of an apply reported, wherever they ran, also when no window shows it.
void LogApplyResults(const ApplyResults& results) {
    // Each unreadable result is logged by pid, and each message by kind, pid, key and subject.
    for (const std::wstring& pid : results.unreadResults)
        CDebugLog().Print(L"VX: The apply result of plug-in %s could not be read.", pid.c_str());
    for (const ApplyMessage& message : results.messages)
        CDebugLog().Print(L"VX: %s of plug-in %s: %s %s", message.error ? L"Error" : L"Warning", message.pid.c_str(),
                          message.key.c_str(), message.subject.c_str());
}

}  // namespace

int CPluginManager::LoadPlugins(const std::wstring& folder, const CSettingsStore& settings) {
    // At most 259 characters are kept, then a backslash is added when missing: "C:\app\plugins"
    // becomes "C:\app\plugins\".
    std::wstring base = folder.substr(0, 259);
    if (base.empty() || base.back() != L'\\') base.push_back(L'\\');
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((base + L"*.dll").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            // Directories matching the pattern are skipped along with the dot entries.
            if (name == L"." || name == L".." || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
            const std::wstring path = base + name;
            // A path already in the table, compared in any letter case, is not loaded again, so a
            // second call keeps the existing records.
            if (FindPluginByPath(path)) continue;
            PLUGIN_DESCRIPTOR descriptor;
            if (!LoadPluginInfo(path, descriptor)) continue;
            descriptor.enabled = settings.GetInt(L"plugins/" + descriptor.file_name + L"/enabled", 1) == 0 ? 0 : 1;
            // The pid is copied before the move empties the descriptor; a library whose pid is
            // already in the table replaces that entry.
            std::wstring pid = descriptor.pid;
            plugins_[pid] = std::move(descriptor);
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // Judges the whole table, so plug-ins from an earlier call keep this at 1.
    return plugins_.empty() ? 0 : 1;
}

int CPluginManager::LoadPluginInfo(const std::wstring& path, PLUGIN_DESCRIPTOR& descriptor) const {
    descriptor.SetPath(path);
    // The host's current language goes to PluginGetInfo.
    return descriptor.LoadInfo(language_);
}

int CPluginManager::UnloadModules() {
    // The records stay; each library is loaded again on its next export lookup.
    for (auto& entry : plugins_) entry.second.FreeModule();
    return 1;
}

int CPluginManager::Clear() {
    UnloadModules();
    plugins_.clear();
    return 1;
}

PLUGIN_DESCRIPTOR* CPluginManager::FindPlugin(const std::wstring& pid) {
    auto it = plugins_.find(pid);
    return it == plugins_.end() ? nullptr : &it->second;
}

PLUGIN_DESCRIPTOR* CPluginManager::FindPluginByPath(const std::wstring& path) {
    for (auto& entry : plugins_)
        if (_wcsicmp(entry.second.path.c_str(), path.c_str()) == 0) return &entry.second;
    return nullptr;
}

HMODULE CPluginManager::GetModule(const std::wstring& pid) {
    PLUGIN_DESCRIPTOR* descriptor = FindPlugin(pid);
    // Loads the library on first use; null for an unknown pid.
    return descriptor ? descriptor->LoadModule() : nullptr;
}

int CPluginManager::SetLanguage(DWORD languageId) {
    // Only stored: plug-ins get it at their next description, window or info-page call, while
    // loaded descriptions keep their old language.
    language_ = languageId;
    return 1;
}

template <typename Fn>
Fn CPluginManager::Export(const std::wstring& pid, const char* name) {
    return win::FindFunction<Fn>(GetModule(pid), name);
}

int CPluginManager::CreateConfigWindow(const std::wstring& pid, HWND parent, const std::wstring& xml, HWND& window) {
    auto create = Export<PluginCreateConfigWindowFn>(pid, "PluginCreateConfigWindow");
    if (!create) return 0;
    window = create(parent, language_, xml.c_str());
    return window ? 1 : 0;
}

int CPluginManager::ApplyPluginConfig(const std::wstring& pid, const std::wstring& xml, std::wstring& result) {
    auto apply = Export<PluginApplyConfigFn>(pid, "PluginApplyConfig");
    if (!apply) return 0;
    // A null reply leaves result as it was and still counts as applied.
    if (const wchar_t* text = apply(xml.c_str())) result = text;
    return 1;
}

int CPluginManager::GetConfig(const std::wstring& pid, std::wstring& xml) {
    auto get = Export<PluginGetConfigFn>(pid, "PluginGetConfig");
    const wchar_t* text = get ? get() : nullptr;
    if (!text) return 0;
    xml = text;
    // A null text gives 0; otherwise the pid is written into the text.
    return TagConfigWithPid(xml, pid);
}

int CPluginManager::DetectPluginConfig(const std::wstring& pid, std::wstring& xml) {
    auto detect = Export<PluginDetectConfigFn>(pid, "PluginDetectConfig");
    if (!detect) return 0;
    xml.clear();
    const wchar_t* text = detect();
    // A null reply is success with empty xml: the plug-in detected nothing.
    if (!text) return 1;
    xml = text;
    return TagConfigWithPid(xml, pid);
}

int CPluginManager::SetConfig(const std::wstring& pid, const std::wstring& xml) {
    auto set = Export<PluginSetConfigFn>(pid, "PluginSetConfig");
    // The plug-in's own return value is passed through; a missing export gives 0.
    return set ? set(xml.c_str()) : 0;
}

int CPluginManager::SaveConfig(const std::wstring& pid) {
    auto save = Export<PluginSaveConfigFn>(pid, "PluginSaveConfig");
    return save ? save() : 0;
}

int CPluginManager::GetConfigInfo(const std::wstring& pid, const std::wstring& xml, std::wstring& html) {
    auto info = Export<PluginGetConfigInfoFn>(pid, "PluginGetConfigInfo");
    if (!info) return 0;
    html.clear();
    // Cleared first, so a null reply gives empty html and still returns 1.
    if (const wchar_t* text = info(language_, xml.c_str())) html = text;
    return 1;
}

std::vector<PLUGIN_DESCRIPTOR*> CPluginManager::EnabledInOrder() {
    std::vector<PLUGIN_DESCRIPTOR*> list;
    for (auto& entry : plugins_)
        if (entry.second.enabled == 1) list.push_back(&entry.second);
    // The sort is stable, so plug-ins of equal order keep the table's order; ComparePluginOrder
    // never answers 0, hence "< 0".
    std::stable_sort(list.begin(), list.end(),
                     [](const PLUGIN_DESCRIPTOR* a, const PLUGIN_DESCRIPTOR* b) { return ComparePluginOrder(*a, *b) < 0; });
    return list;
}

int TagConfigWithPid(std::wstring& xml, const std::wstring& pid) {
    xml::ParseResult result = xml::ParseText(xml);
    // Unparsable text or a root that is not an element gives 0 and leaves xml as it was.
    if (!result || !result.root->IsElement()) return 0;
    xml::Node* root = result.root.get();
    if (xml::Node* pidElement = root->Child(L"pid")) {
        // Every text child of an existing pid element is removed before the new text is added, so
        // the element holds exactly this pid.
        while (pidElement->RemoveFirst(xml::NodeType::Text)) {
        }
        pidElement->AddText(pid);
    } else {
        root->AddElement(L"pid")->AddText(pid);
    }
    std::wstring written = xml::ToXmlString(*root);
    // xml is replaced only when writing succeeds.
    if (written.empty()) return 0;
    xml = std::move(written);
    return 1;
}

int CPluginManager::ApplyProfile(const std::wstring& blob, const std::optional<StoredProfileApply>& stored,
                                 ApplyResults& results, ServicePart* servicePart) {
    CDebugLog().Print(L"VX: Applying config.");
    // The service goes first, and ApplyViaService sets part to how far its call got; its return
    // value is ignored.
    ServicePart part = ServicePart::NotInstalled;
    ApplyViaService(blob, stored, results, &part);
    if (servicePart) *servicePart = part;
    // Only without an installed service do the SYSTEM plug-ins run here: with
    // one, they need its rights, and running them as the user would fail.
    const int applied = ApplyPluginConfigs(blob, part == ServicePart::NotInstalled ? kApplyAll : kApplyUser,
                                           [&results](const std::wstring& pid, const std::wstring& result) {
                                               ReadPluginResult(pid, result, results);
                                           });
    LogApplyResults(results);
    return applied;
}

int CPluginManager::ApplyPluginConfigs(const std::wstring& blob, int mode, const PluginResultSink& sink) {
    const ProfileBlob plugins(blob);
    // A blob with no plug-in entries gives 0 and applies nothing.
    if (plugins.Plugins().empty()) return 0;
    std::map<std::wstring, const xml::Node*, PidLess> byPid;
    for (const BlobPlugin& plugin : plugins.Plugins())
        if (plugin.enabled != 0 && !plugin.pid.empty()) byPid[plugin.pid] = plugin.element;

    CComInitializer com;
    for (PLUGIN_DESCRIPTOR* descriptor : EnabledInOrder()) {
        auto found = byPid.find(descriptor->pid);
        if (found == byPid.end()) continue;
        std::wstring config = xml::ToXmlString(*found->second);
        if (config.empty()) continue;
        // kApplyAll passes every plug-in; any other mode passes only those whose run_as_system
        // equals it.
        if (mode != kApplyAll && descriptor->run_as_system != mode) continue;
        std::wstring pluginResult;
        // The sink hears only plug-ins whose apply export exists, in EnabledInOrder's order.
        if (ApplyPluginConfig(descriptor->pid, config, pluginResult)) sink(descriptor->pid, pluginResult);
    }
    // 1 even when no plug-in matched.
    return 1;
}

int CPluginManager::DetectConfig(const std::wstring& pid, std::wstring& xml) {
    PLUGIN_DESCRIPTOR* descriptor = FindPlugin(pid);
    if (!descriptor) return 0;
    if (descriptor->run_as_system == 0) return DetectPluginConfig(pid, xml);
    if (descriptor->run_as_system != 1) return 0;
    // run_as 0 detects here; 1 asks the service and falls back to local detection only when that
    // call fails; any other value gives 0.
    return DetectViaService(pid, xml) ? 1 : DetectPluginConfig(pid, xml);
}

int CPluginManager::CallService(const std::wstring& request, std::optional<std::wstring>& reply) const {
    return vx::CallService(service_, request, reply);
}

int CPluginManager::ApplyViaService(const std::wstring& blob, const std::optional<StoredProfileApply>& stored,
                                    ApplyResults& results, ServicePart* part) const {
    CDebugLog().Print(L"VX: Applying config via service.");
    // A stored profile is sent as its own request; otherwise the blob itself is sent.
    const std::wstring request = WriteServiceRequest(stored ? ServiceRequest(*stored) : BlobApply{blob});
    CDebugLog().Print(L"VX: Calling service.");
    std::optional<std::wstring> reply;
    ServiceAbsence absence = ServiceAbsence::NotRunning;
    if (!vx::CallService(service_, request, reply, &absence)) {
        CDebugLog().Print(L"VX: Calling service FAILED.");
        const bool unreachable = absence == ServiceAbsence::Busy || IsServiceInstalled(service_.serviceName);
        if (unreachable) CDebugLog().Print(L"VX: The service is installed but was not reached.");
        // Busy or installed means the service exists but was not reached, and ApplyProfile then
        // runs only the user plug-ins; otherwise NotInstalled lets them all run here.
        if (part) *part = unreachable ? ServicePart::Unreachable : ServicePart::NotInstalled;
        return 0;
    }
    bool readable = true;
    // A reply replaces results entirely; readable starts true, so a missing reply is not logged as
    // unreadable.
    if (reply) results = ReadApplyResults(*reply, &readable);
    if (!readable) CDebugLog().Print(L"VX: The service's reply could not be read.");
    // No reply gives Failed, a readable one Done and an unreadable one Unread; each of these
    // returns 1.
    if (part) *part = !reply ? ServicePart::Failed : readable ? ServicePart::Done : ServicePart::Unread;
    return 1;
}

int CPluginManager::DetectViaService(const std::wstring& pid, std::wstring& xml) const {
    std::optional<std::wstring> reply;
    // An empty reply is success with empty xml, which DetectConfig accepts without trying local
    // detection.
    if (!CallService(WriteServiceRequest(PluginDetect{pid}), reply)) return 0;
    xml = reply.value_or(std::wstring());
    return 1;
}

}  // namespace vx
