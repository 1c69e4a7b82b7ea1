#pragma once
// The share folders plug-in's configuration page: the framework's check-box
// list page (check_list_page.h) with one row per share (name, folder, the
// folder icon, the check box telling whether it is applied) and the check box
// "stop sharing other folders"; CShareDlg, the dialog that edits one share,
// and CPermissionsDlg, the dialog that edits one account's rights on it.
#include <windows.h>

#include "plugin_sdk/check_list_page.h"
#include "plugin_sdk/record_dialog.h"
#include "share_folders_resources.h"
#include "share_folders_settings.h"
#include "wtl/list_view.h"

namespace vx {

// What the rights column shows: READ, then ", " and WRITE for write.
std::wstring RightsText(int flags);

// Edits one account's rights: an account typed or chosen (Everyone, Guests)
// and read or read and write. Nothing is checked: an unknown account is taken
// and left out when the share is created.
class CPermissionsDlg : public CRecordDialog {
public:
    explicit CPermissionsDlg(SHARE_PERMISSION& permission);

protected:
    bool OnInitDialog() override;
    bool OnOk() override;

private:
    SHARE_PERMISSION& permission_;
};

// Edits one share: its folder (typed or browsed, which also names the share),
// name, description and the accounts' rights. A new share starts with
// Everyone allowed to read.
class CShareDlg : public CRecordDialog {
public:
    explicit CShareDlg(SHARED_RESOURCE& share);

protected:
    bool OnInitDialog() override;
    bool OnOk() override;
    bool OnMessage(vx::win::Message& m) override;

private:
    void LoadControls();
    void SaveControls();
    void ShowPermission(int row, const SHARE_PERMISSION& permission);
    void UpdateButtons();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnBrowse();
    void TranslateTexts();

    SHARED_RESOURCE& share_;
    vx::win::ListView permissions_;
};

inline constexpr ListPageLayout kSharesPageLayout{IDD_CHECK_LIST_PAGE, IDC_SHARES_EDIT, IDC_SHARES_DELETE, false};

class CPluginConfigPage : public CCheckListPage<SHARED_RESOURCE> {
public:
    CPluginConfigPage(CSettingsArray<SHARED_RESOURCE>& shares, int& stopSharingOther)
        : CCheckListPage(shares, stopSharingOther, L"SHARED_FOLDERS", L"STOP_SHARING_EXISTING", kSharesPageLayout) {}

protected:
    void AddColumns(vx::win::ListView list) override;
    void ShowRecord(int row, const SHARED_RESOURCE& share) override;
    bool EditRecord(HWND owner, SHARED_RESOURCE& share) override;
    void ReadRow(int row, SHARED_RESOURCE& share) override;
};

}  // namespace vx
