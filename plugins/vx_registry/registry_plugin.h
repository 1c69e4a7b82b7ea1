#pragma once
// CPluginRegistry: the registry plug-in. A profile sets or deletes registry
// values, entry by entry in list order. It runs as SYSTEM (the service applies
// it, so HKEY_CURRENT_USER is the hive of the account that applies it). It
// detects nothing and gives no summary, and its apply backs nothing up, so a
// restore brings nothing back for it. Its page lists the entries
// (registry_page.h).
#include <memory>

#include "plugin_sdk/list_plugin.h"
#include "registry_settings.h"

namespace vx {

class CPluginRegistry : public CListPlugin<REGISTRY_PARAMS> {
public:
    CPluginRegistry();

    // Carries out the enabled entries of the configuration. Null when every
    // one was carried out; else a result whose errors name each entry that
    // was not (a path or value text that does not read, an unknown action, a
    // key or value the system refused), without a backup. The settings held
    // for the page are left as they are.
    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool ReadRecords(const wchar_t* xml, RegistryEntries& entries) override { return ReadSettingsXml(xml, entries); }
    std::wstring WriteRecords(const RegistryEntries& entries) const override { return WriteSettingsXml(entries); }
};

}  // namespace vx
