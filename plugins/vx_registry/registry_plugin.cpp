#include "registry_plugin.h"

#include "registry_page.h"
#include "registry_system.h"
#include "registry_value_text.h"

namespace vx {
namespace {

// Failed calls are skipped: the other entries are still carried out.
void ApplyRegistryEntry(const REGISTRY_PARAMS& entry) {
    switch (entry.action) {
    case kRegistrySetValue: {
        win::RegKey key = OpenRegistryKey(entry.path, RegistryKeyUse::SetValues);
        if (!key.IsOpen()) return;
        if (auto bytes = ParseRegistryValueText(entry.value, entry.type)) key.SetData(entry.param, entry.type, *bytes);
        return;
    }
    case kRegistryDeleteValue: {
        win::RegKey key = OpenRegistryKey(entry.path, RegistryKeyUse::DeleteValues);
        if (key.IsOpen()) key.DeleteValue(entry.param);
        return;
    }
    default:
        return;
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

const wchar_t* CPluginRegistry::ApplyConfig(const wchar_t* xml) {
    RegistryEntries entries;
    if (!ReadSettingsXml(xml, entries)) return nullptr;
    for (const REGISTRY_PARAMS& entry : entries)
        if (entry.enabled != 0) ApplyRegistryEntry(entry);
    return nullptr;
}

std::unique_ptr<CConfigPage> CPluginRegistry::NewPage() { return std::make_unique<CPluginConfigPage>(settings); }

}  // namespace vx
