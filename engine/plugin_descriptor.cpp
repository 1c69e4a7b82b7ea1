/*
 * Keeps the record of one plug-in library. It loads and frees the library, fills the descriptive
 * fields from the XML the library's PluginGetInfo export returns, and reads the file version once.
 * The record owns the module handle: moving hands it over and leaves the source without one.
 * Destruction, FreeModule and a change of path release it.
 */
#include "plugin_descriptor.h"

#include <utility>

#include "file_version_info.h"
#include "number_text.h"
#include "os/library_function.h"
#include "plugin_sdk/plugin_exports.h"
#include "system_library_pins.h"
#include "xml/xml_reader.h"
#include "xml_text.h"

namespace vx {

PLUGIN_DESCRIPTOR::~PLUGIN_DESCRIPTOR() { FreeModule(); }

PLUGIN_DESCRIPTOR::PLUGIN_DESCRIPTOR(PLUGIN_DESCRIPTOR&& other) noexcept { *this = std::move(other); }

PLUGIN_DESCRIPTOR& PLUGIN_DESCRIPTOR::operator=(PLUGIN_DESCRIPTOR&& other) noexcept {
    // Without this guard a self-move would free the module and then copy the null handle back.
    if (this == &other) return *this;
    FreeModule();
    enabled = other.enabled;
    run_as_system = other.run_as_system;
    order = other.order;
    name = std::move(other.name);
    pid = std::move(other.pid);
    type = std::move(other.type);
    config_name = std::move(other.config_name);
    config_description = std::move(other.config_description);
    config_order = other.config_order;
    can_apply = other.can_apply;
    can_detect = other.can_detect;
    path = std::move(other.path);
    file_name = std::move(other.file_name);
    // The source is left null so its destructor does not free the library now owned here.
    module = std::exchange(other.module, nullptr);
    version = std::move(other.version);
    return *this;
}

void PLUGIN_DESCRIPTOR::SetPath(const std::wstring& fullPath) {
    if (fullPath != path) FreeModule();
    path = fullPath;
    // With no backslash, npos + 1 wraps to 0 and the whole path becomes the file name.
    file_name = path.substr(path.find_last_of(L'\\') + 1);
}

HMODULE PLUGIN_DESCRIPTOR::LoadModule() {
    if (!module) {
        module = LoadLibraryW(path.c_str());
        PinSystemImportsOf(module);
    }
    return module;
}

void PLUGIN_DESCRIPTOR::FreeModule() {
    if (module) FreeLibrary(module);
    module = nullptr;
}

int PLUGIN_DESCRIPTOR::LoadInfo(DWORD languageId) {
    if (!LoadModule()) return 0;
    auto getInfo = win::FindFunction<PluginGetInfoFn>(module, "PluginGetInfo");
    const wchar_t* text = getInfo ? getInfo(languageId) : nullptr;
    xml::ParseResult result = xml::ParseText(text ? text : L"");
    const xml::Node* info = xml::FindTopElement(result, L"plugin");
    const xml::Node* config = info ? info->Child(L"config") : nullptr;
    // The pid, type, name, a config element and its name are required; when any is missing, the
    // library is freed and 0 returned.
    if (!info || !GetNodeText(info->Child(L"pid"), pid) || !GetNodeText(info->Child(L"type"), type) ||
        !GetNodeText(info->Child(L"name"), name) || !config || !GetNodeText(config->Child(L"name"), config_name)) {
        FreeModule();
        return 0;
    }
    std::wstring value;
    run_as_system = GetNodeText(info->Child(L"run_as"), value) ? IsRunAsSystem(value) : 0;
    // A missing order gives 0xFFFFFFFF, which sorts last; "-1" wraps to the same value.
    order = GetNodeText(info->Child(L"order"), value) ? ReadUnsignedDecimal(value) : 0xFFFFFFFF;
    config_description.clear();
    GetNodeText(config->Child(L"description"), config_description);
    // Missing values give a config order of -1 and 0 for can_apply and can_detect.
    config_order = GetNodeText(config->Child(L"order"), value) ? ReadDecimal(value) : -1;
    can_apply = GetNodeText(config->Child(L"can_apply"), value) ? ReadDecimal(value) : 0;
    can_detect = GetNodeText(config->Child(L"can_detect"), value) ? ReadDecimal(value) : 0;
    return 1;
}

std::wstring PLUGIN_DESCRIPTOR::GetVersion() {
    // An empty version is looked up again on each call, and the lookup leaves the library loaded.
    if (version.empty() && LoadModule()) {
        CFileVersionInfo info;
        if (info.Create(module)) version = info.GetFileVersion();
    }
    return version;
}

int IsRunAsSystem(const std::wstring& text) { return !text.empty() && _wcsicmp(text.c_str(), L"SYSTEM") == 0 ? 1 : 0; }

// Never 0: equal orders give 1 both ways, so under "< 0" neither counts as less and stable_sort
// keeps their table order.
int ComparePluginOrder(const PLUGIN_DESCRIPTOR& a, const PLUGIN_DESCRIPTOR& b) { return a.order < b.order ? -1 : 1; }

}  // namespace vx
