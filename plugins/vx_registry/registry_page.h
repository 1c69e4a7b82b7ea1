#pragma once
// The registry plug-in's configuration page: its entries on the list page,
// one row per entry (key path, value name, value text, action), the row's
// check box switching the entry on; and CRegistryKeyDlg, the dialog that edits
// one entry.
#include <windows.h>

#include "plugin_sdk/list_page.h"
#include "plugin_sdk/record_dialog.h"
#include "registry_settings.h"

namespace vx {

// Edits one entry: its key path, value name and action and, for an entry that
// sets a value, the value's type and text. Nothing is checked: what the user
// typed is what the entry holds.
class CRegistryKeyDlg : public CRecordDialog {
public:
    explicit CRegistryKeyDlg(REGISTRY_PARAMS& entry);

protected:
    bool OnInitDialog() override;
    bool OnOk() override;
    bool OnMessage(vx::win::Message& m) override;

private:
    void TranslateTexts();
    // The type and value controls are shown while the action sets a value.
    void ShowValueControls();

    REGISTRY_PARAMS& entry_;
};

class CPluginConfigPage : public CListPage<REGISTRY_PARAMS> {
public:
    explicit CPluginConfigPage(CSettingsArray<REGISTRY_PARAMS>& entries) : CListPage(entries, L"REGISTRY_KEYS") {}

protected:
    void AddColumns(vx::win::ListView list) override;
    void ShowRecord(int row, const REGISTRY_PARAMS& entry) override;
    bool EditRecord(HWND owner, REGISTRY_PARAMS& entry) override;
    void ReadRow(int row, REGISTRY_PARAMS& entry) override;
};

}  // namespace vx
