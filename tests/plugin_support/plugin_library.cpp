/*
 * Loads a plug-in library once and binds its eight exports by name. Each wrapper passes C strings
 * and copies any returned text into an optional at once, so nothing relies on the library's
 * buffers after the call.
 */
#include "plugin_library.h"

namespace vx::testing {

namespace {

// Null means the plug-in returned nothing, kept apart from an empty text.
std::optional<std::wstring> Copy(const wchar_t* text) {
    if (!text) return std::nullopt;
    return std::wstring(text);
}

template <class Function>
void Bind(HMODULE module, const char* name, Function& function) {
    // Leaves the pointer null when the library did not load or lacks the export, which Loaded then
    // reports.
    if (module) function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

PluginLibrary::PluginLibrary(const std::wstring& path)
    : module_(LoadLibraryW(path.c_str())), error_(module_ ? 0 : GetLastError()) {
    Bind(module_, "PluginApplyConfig", apply_);
    Bind(module_, "PluginCreateConfigWindow", createWindow_);
    Bind(module_, "PluginDetectConfig", detect_);
    Bind(module_, "PluginGetConfig", getConfig_);
    Bind(module_, "PluginGetConfigInfo", getConfigInfo_);
    Bind(module_, "PluginGetInfo", getInfo_);
    Bind(module_, "PluginSaveConfig", saveConfig_);
    Bind(module_, "PluginSetConfig", setConfig_);
}

PluginLibrary::~PluginLibrary() {
    if (module_) FreeLibrary(module_);
}

bool PluginLibrary::Loaded() const {
    return module_ && apply_ && createWindow_ && detect_ && getConfig_ && getConfigInfo_ && getInfo_ && saveConfig_ &&
           setConfig_;
}

// The wrappers call the bound pointers without checking them, so Loaded must be true before any of
// them is used.
std::optional<std::wstring> PluginLibrary::GetInfo(DWORD languageId) const { return Copy(getInfo_(languageId)); }

std::optional<std::wstring> PluginLibrary::GetConfig() const { return Copy(getConfig_()); }

bool PluginLibrary::SetConfig(const std::wstring& xml) const { return setConfig_(xml.c_str()) != FALSE; }

std::optional<std::wstring> PluginLibrary::ApplyConfig(const std::wstring& xml) const {
    return Copy(apply_(xml.c_str()));
}

std::optional<std::wstring> PluginLibrary::DetectConfig() const { return Copy(detect_()); }

std::optional<std::wstring> PluginLibrary::GetConfigInfo(const std::wstring& xml, DWORD languageId) const {
    // The export takes the language id before the XML, the reverse of this wrapper's parameter
    // order.
    return Copy(getConfigInfo_(languageId, xml.c_str()));
}

HWND PluginLibrary::CreateConfigWindow(HWND parent, const std::wstring& xml, DWORD languageId) const {
    return createWindow_(parent, languageId, xml.c_str());
}

bool PluginLibrary::SaveConfig() const { return saveConfig_() != FALSE; }

}  // namespace vx::testing
