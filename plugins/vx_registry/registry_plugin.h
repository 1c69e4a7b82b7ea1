#pragma once
// CPluginRegistry: the registry plug-in. A profile sets or deletes registry
// values, entry by entry in list order. It runs as SYSTEM (the service applies
// it, so HKEY_CURRENT_USER is the hive of the account that applies it). It
// detects nothing and gives no summary, and its apply returns no result, so a
// restore brings nothing back for it.
#include "plugin_base.h"
#include "registry_settings.h"

namespace vx {

class CPluginRegistry : public CPlugin, public RegistryEntries {
public:
    CPluginRegistry();

    HWND CreateConfigWindow(HWND parent, DWORD languageId, const wchar_t* xml, HMODULE module) override;
    // Carries out the enabled entries of the configuration; always null. The
    // settings held for the page are left as they are.
    const wchar_t* ApplyConfig(const wchar_t* xml) override;
    int LoadSettings(const wchar_t* xml) override;
    int BuildConfigXml(std::wstring& xml) override;
};

}  // namespace vx
