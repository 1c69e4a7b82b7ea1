#pragma once
// The hosts plug-in's configuration page: the entries in a list, one row per
// entry (host names, address, and a check box ticked for an active line),
// edited one at a time in the entry dialog, imported from and exported to
// files in hosts format.
#include <windows.h>

#include <string>
#include <vector>

#include "hosts_settings.h"
#include "plugin_sdk/list_page.h"
#include "plugin_sdk/record_dialog.h"

namespace vx {

// The entry dialog: the host names in an edit, the address in an IP-address
// control. The control shows IPv4 addresses only; an entry with another
// address (IPv6) keeps it while the control is left blank. The enabled flag
// passes through unchanged.
class CHostParametersDlg : public CRecordDialog {
public:
    explicit CHostParametersDlg(HOST_PARAMS& host);

protected:
    // False when the focus was given to a control (the address it refused).
    bool OnInitDialog() override;
    bool OnOk() override;

private:

    HOST_PARAMS& host_;
};

class CPluginConfigPage : public CListPage<HOST_PARAMS> {
public:
    explicit CPluginConfigPage(CSettingsArray<HOST_PARAMS>& hosts);

    // Edit and Delete while a row is selected, Export while there is a row.
    void UpdateButtons() override;
    // Appends the entries of a file the user chooses, after the others.
    void OnImport();
    // Writes the rows into a file the user chooses, in hosts format.
    void OnExport();

    bool ProcessWindowMessage(vx::win::Message& m) override;

protected:
    void AddColumns(vx::win::ListView list) override;
    void ShowRecord(int row, const HOST_PARAMS& host) override;
    bool EditRecord(HWND owner, HOST_PARAMS& host) override;
    void ReadRow(int row, HOST_PARAMS& host) override;
    void TranslateTexts() override;
    std::vector<vx::win::ResizeRule> ResizeRules() const override;

private:
    // The entries as the rows show them, check boxes included.
    HostList RowEntries() const;
};

}  // namespace vx
