/*
 * Holds a plug-in host for one folder. Discover loads the plug-ins only when the folder is on a
 * local drive letter. ApplySystemPlugins gathers every applied plug-in's stamped result into one
 * text. DetectSystemPlugin runs detection for one plug-in.
 */
#include "service_plugin_table.h"

#include <cwctype>

#include "engine/com_initializer.h"
#include "file/module_path.h"

namespace vx {

// The folder beside the program, ending in a backslash.
std::wstring GetPluginsFolder() { return FolderWithSlash(ModuleFileName(nullptr)) + L"plugins\\"; }

bool IsLocalDrivePath(const std::wstring& path) {
    // "C:\x" passes, while UNC and relative paths fail, so Discover then loads nothing and returns
    // 0.
    return path.size() >= 3 && std::iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\';
}

CServicePluginTable::CServicePluginTable(std::wstring folder, CServiceLog log)
    : folder_(std::move(folder)), log_(std::move(log)) {}

int CServicePluginTable::Discover() {
    if (!IsLocalDrivePath(folder_)) return 0;
    return host_.LoadPlugins(folder_, noSettings_);
}

int CServicePluginTable::ApplySystemPlugins(const std::wstring& blob, std::wstring& result) {
    // The reply crosses the pipe as text: each result is stamped with its pid.
    return host_.ApplyPluginConfigs(blob, kApplySystem, [&](const std::wstring& pid, const std::wstring& text) {
        if (std::optional<std::wstring> stamped = StampPluginResult(pid, text)) {
            result += *stamped;
            return;
        }
        log_.LogLine(L"VSVC: The apply result of plug-in %s could not be read; the reply tells so in its place.",
                     pid.c_str());
        result += UnreadResultOf(pid);
    });
}

int CServicePluginTable::DetectSystemPlugin(const std::wstring& pid, std::wstring& xml) {
    xml.clear();
    for (auto it = host_.PluginsBegin(); it != host_.PluginsEnd(); ++it) {
        // Pids compare without case, and the first match decides: a match not run as system gives
        // 0 without looking further.
        if (_wcsicmp(it->first.c_str(), pid.c_str()) != 0) continue;
        if (it->second.run_as_system != 1) return 0;
        // COM is set up on this thread for the detection call only.
        CComInitializer com;
        return host_.DetectPluginConfig(it->first, xml);
    }
    return 0;
}

}  // namespace vx
