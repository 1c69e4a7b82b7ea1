#include "registry_plugin.h"

#include <optional>
#include <string>
#include <vector>

#include "plugin_sdk/apply_result.h"
#include "registry_page.h"
#include "registry_system.h"
#include "registry_value_text.h"

namespace vx {
namespace {

// What a message names of an entry: its key path, and the value's name when
// it has one (the key's default value has none).
std::wstring EntrySubject(const REGISTRY_PARAMS& entry) {
    return entry.param.empty() ? entry.path : entry.path + L"\\" + entry.param;
}

// Whether the key could be had; a path the plug-in cannot read and a key
// the system refuses are named in the errors.
bool KeyOpened(const REGISTRY_PARAMS& entry, LSTATUS opened, std::wstring& errors) {
    if (opened == ERROR_SUCCESS) return true;
    AddApplyMessage(errors, opened == ERROR_BAD_PATHNAME ? L"REGISTRY_PATH_REFUSED" : L"REGISTRY_KEY_NOT_OPENED",
                    entry.path);
    return false;
}

// Carries out one entry; what could not be done is named in the errors, and
// the other entries are still carried out. A value that does not read in its
// type is written in no other form.
void ApplyRegistryEntry(const REGISTRY_PARAMS& entry, std::wstring& errors) {
    win::RegKey key;
    switch (entry.action) {
    case kRegistrySetValue: {
        std::optional<std::vector<BYTE>> bytes = ParseRegistryValueText(entry.value, entry.type);
        if (!bytes) return AddApplyMessage(errors, L"REGISTRY_VALUE_REFUSED", EntrySubject(entry));
        if (!KeyOpened(entry, OpenRegistryKey(entry.path, RegistryKeyUse::SetValues, key), errors)) return;
        if (key.SetData(entry.param, entry.type, *bytes) != ERROR_SUCCESS)
            AddApplyMessage(errors, L"REGISTRY_VALUE_NOT_WRITTEN", EntrySubject(entry));
        return;
    }
    case kRegistryDeleteValue: {
        // A value (or key) that is not there is as the entry wants it.
        LSTATUS opened = OpenRegistryKey(entry.path, RegistryKeyUse::DeleteValues, key);
        if (opened == ERROR_FILE_NOT_FOUND || !KeyOpened(entry, opened, errors)) return;
        LSTATUS deleted = key.DeleteValue(entry.param);
        if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND)
            AddApplyMessage(errors, L"REGISTRY_VALUE_NOT_DELETED", EntrySubject(entry));
        return;
    }
    default:
        return AddApplyMessage(errors, L"REGISTRY_ACTION_UNKNOWN", EntrySubject(entry));
    }
}

}  // namespace

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}",
    .name = L"Windows registry settings",
    .runsAsSystem = true,
    .order = 389,
    .configOrder = 200,
    .configName = L"Registry",
    .type = kTypeSystem,
    .canApply = true,
    .canDetect = false,
};

CPluginRegistry::CPluginRegistry() : CListPlugin<REGISTRY_PARAMS>(kPluginIdentity) {}

// The result carries only errors: nothing is backed up.
const wchar_t* CPluginRegistry::ApplyConfig(const wchar_t* xml) {
    RegistryEntries entries;
    if (!ReadSettingsXml(xml, entries)) return nullptr;
    std::wstring errors;
    for (const REGISTRY_PARAMS& entry : entries)
        if (entry.enabled != 0) ApplyRegistryEntry(entry, errors);
    if (errors.empty()) return nullptr;
    return BuildApplyResult(errors, L"", L"");
}

std::unique_ptr<CConfigPage> CPluginRegistry::NewPage() { return std::make_unique<CPluginConfigPage>(settings); }

}  // namespace vx
