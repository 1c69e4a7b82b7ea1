#pragma once
// CPluginServices: starts, stops and restarts Windows services when a profile
// is applied, and returns the reverse of every start and stop it carried out
// as its backup; each entry it could not carry out is named in the result's
// errors. Detect lists every Win32 service with its running state, and gives
// no configuration when the system refuses the listing.
// Its page is the framework's list page (services_page.h).
#include "plugin_sdk/list_plugin.h"
#include "services_settings.h"
#include "services_system.h"

namespace vx {

class CPluginServices : public CListPlugin<SERVICE_CONFIG> {
public:
    explicit CPluginServices(const ServiceControl& control);

    const wchar_t* ApplyConfig(const wchar_t* xml) override;

protected:
    std::unique_ptr<CConfigPage> NewPage() override;
    bool ReadRecords(const wchar_t* xml, ServiceList& entries) override { return ReadSettingsXml(xml, entries); }
    std::wstring WriteRecords(const ServiceList& entries) const override { return WriteSettingsXml(entries); }
    bool DetectRecords(ServiceList& services) override;
    std::wstring SummaryRow(const SERVICE_CONFIG& entry) const override;

private:
    // Carries out one enabled entry, appending the entries that undo it; a
    // service that is not there or does not start or stop, and an unknown
    // action, are named in the errors. True when it started or stopped a service.
    bool ApplyEntry(SC_HANDLE manager, const InstalledServiceNames& installed, const SERVICE_CONFIG& entry,
                    ServiceList& backup, std::wstring& errors) const;

    const ServiceControl& control_;
};

}  // namespace vx
