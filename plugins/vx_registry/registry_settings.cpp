/*
 * Maps registry entries to and from their configuration XML through one field table, so reading
 * and writing use the same element names. Reading fills the entries from the item elements and
 * then drops every item whose path is empty; writing emits the same elements for each entry.
 */
#include "registry_settings.h"

#include "plugin_sdk/record_fields.h"

namespace vx {
namespace {

const RecordFields<REGISTRY_PARAMS> kEntryFields{
    {
        CDataField(L"path", &REGISTRY_PARAMS::path),
        CDataField(L"param", &REGISTRY_PARAMS::param),
        CDataField(L"value", &REGISTRY_PARAMS::value),
        NumberField(L"action", &REGISTRY_PARAMS::action),
        NumberField(L"type", &REGISTRY_PARAMS::type),
        NumberField(L"enabled", &REGISTRY_PARAMS::enabled),
    },
    MissingNumbers::kZero,
};

}  // namespace

bool ReadSettingsXml(const wchar_t* xml, RegistryEntries& entries) {
    if (!ReadRecordList(xml, L"registry", L"item", kEntryFields, entries)) return false;
    // An entry without a path has no key to open, so it is removed here and is neither listed on
    // the page nor applied.
    std::erase_if(entries, [](const REGISTRY_PARAMS& entry) { return entry.path.empty(); });
    return true;
}

std::wstring WriteSettingsXml(const RegistryEntries& entries) {
    return WriteRecordList(L"registry", L"item", kEntryFields, entries);
}

}  // namespace vx
