#pragma once
// CPluginServices: starts, stops and restarts Windows services when a profile
// is applied, and returns the reverse of every start and stop it carried out
// as its backup. Detect lists every Win32 service with its running state.
#include "plugin_base.h"
#include "services_settings.h"
#include "services_system.h"
#include "settings_array.h"

namespace vx {

class CPluginServices : public CPlugin, public CSettingsArray<SERVICE_CONFIG> {
public:
    explicit CPluginServices(const ServiceControl& control);

    HWND CreateConfigWindow(HWND parent, DWORD languageId, const wchar_t* xml, HMODULE module) override;
    const wchar_t* ApplyConfig(const wchar_t* xml) override;
    const wchar_t* DetectConfig() override;
    const wchar_t* GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) override;
    int LoadSettings(const wchar_t* xml) override;
    int BuildConfigXml(std::wstring& xml) override;

private:
    ServiceList Entries() const;
    void SetEntries(const ServiceList& entries);
    // Carries out one enabled entry, appending the entries that undo it.
    void ApplyEntry(const SERVICE_CONFIG& entry, ServiceList& backup) const;

    const ServiceControl& control_;
};

}  // namespace vx
