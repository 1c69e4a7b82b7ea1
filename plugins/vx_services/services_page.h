#pragma once
// The configuration page of the services plug-in: the framework's list page
// (list_page.h) with one row per entry, its service's display name and its
// action, the check box telling whether the entry is carried out; and
// CServiceDlg, the dialog that picks an entry's service among the installed
// ones and its action.
#include <windows.h>

#include "plugin_sdk/list_page.h"
#include "plugin_sdk/record_dialog.h"
#include "services_settings.h"
#include "services_system.h"

namespace vx {

// Edits one entry's service and action; the entry's enabled flag is left as
// it is. A service the system does not know (an entry from another computer)
// stays listed under its own name, so that changing only the action keeps it.
class CServiceDlg : public CRecordDialog {
public:
    CServiceDlg(SERVICE_CONFIG& entry, const ServiceControl& control);

protected:
    bool OnInitDialog() override;
    bool OnOk() override;

private:
    void FillServices();
    void FillActions();
    void TranslateTexts();
    void ShowEntry();

    SERVICE_CONFIG& entry_;
    const ServiceControl& control_;
    // The services the list offers; each list item's data is its index here.
    ServiceList services_;
};

class CPluginConfigPage : public CListPage<SERVICE_CONFIG> {
public:
    CPluginConfigPage(CSettingsArray<SERVICE_CONFIG>& entries, const ServiceControl& control);

protected:
    void AddColumns(vx::win::ListView list) override;
    void ShowRecord(int row, const SERVICE_CONFIG& entry) override;
    bool EditRecord(HWND owner, SERVICE_CONFIG& entry) override;
    void ReadRow(int row, SERVICE_CONFIG& entry) override;

private:
    const ServiceControl& control_;
};

}  // namespace vx
