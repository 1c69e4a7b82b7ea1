/*
 * Implements the share folders plug-in's dialogs and page hooks: a permission dialog that edits
 * one user and rights pair, a share dialog that edits a folder share and its permission list, and
 * the page callbacks that show, edit and read back share rows. Each dialog works on a reference to
 * the record it was constructed with. The share dialog keeps its list rows aligned with
 * share_.permissions index for index, so each add, edit and delete changes both. The list check
 * boxes hold the enabled flags, and they are read back on OK or when the page reads a row.
 */
#include "share_folders_page.h"

#include "plugin_sdk/dialog_functions.h"
#include "plugin_sdk/plugin_language.h"
#include "share_folders_security.h"
#include "wtl/combo_box.h"
#include "wtl/list_view.h"

namespace vx {

using vx::win::ComboBox;

// Builds "READ" or "READ, WRITE" from the translated keys. Write without read gives a text that
// starts with ", ", and no flags give an empty text.
std::wstring RightsText(int flags) {
    std::wstring text;
    if (flags & kShareRead) text = Translate(L"READ");
    if (flags & kShareWrite) text += L", " + Translate(L"WRITE");
    return text;
}

CPermissionsDlg::CPermissionsDlg(SHARE_PERMISSION& permission)
    : CRecordDialog(IDD_PERMISSION), permission_(permission) {}

bool CPermissionsDlg::OnInitDialog() {
    ComboBox rights(Item(IDC_PERMISSION_RIGHTS));
    // Each item's data holds its flag value, so OnOk reads the rights from the chosen item, not
    // from its text.
    rights.SetItemData(rights.AddString(Translate(L"READ")), kShareRead);
    rights.SetItemData(rights.AddString(Translate(L"READ") + L", " + Translate(L"WRITE")), kShareRead | kShareWrite);
    rights.SetCurSel(0);
    ComboBox users(Item(IDC_PERMISSION_USER));
    users.ResetContent();
    // The account names come from the system and empty ones are left out, so the list may hold
    // fewer than two users.
    for (const std::wstring& name : {EveryoneAccountName(), GuestsAccountName()})
        if (!name.empty()) users.AddString(name);
    if (users.Count() > 0) users.SetCurSel(0);
    // The record's user is written into the combo after the defaults; if that fails, a beep sounds
    // and focus goes to the field.
    if (!users.SetText(permission_.user)) {
        ::MessageBeep(MB_ICONWARNING);
        users.SetFocus();
    }
    // When the record's flags match an item's data, that item replaces the first-item default.
    SelectComboItemByData(rights, permission_.flags);
    SetControlTextsByKey(Handle(), {
        {IDC_PERMISSION_USER_LABEL, L"USER_NAME"},
        {IDC_PERMISSION_RIGHTS_LABEL, L"PERMISSIONS"},
        {IDOK, L"OK"},
        {IDCANCEL, L"CANCEL"},
    }, L"PERMISSIONS");
    return true;
}

bool CPermissionsDlg::OnOk() {
    // The user is read as typed, so a name not in the list is kept as well.
    permission_.user = GetDlgItemString(Handle(), IDC_PERMISSION_USER);
    ComboBox rights(Item(IDC_PERMISSION_RIGHTS));
    // With no rights item selected, the flags keep their earlier value.
    if (rights.CurSel() >= 0) permission_.flags = static_cast<int>(rights.ItemData(rights.CurSel()));
    return true;
}

CShareDlg::CShareDlg(SHARED_RESOURCE& share) : CRecordDialog(IDD_SHARE), share_(share) {}

bool CShareDlg::OnMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_COMMAND:
        switch (m.CommandId()) {
        case IDC_SHARE_PERMISSION_ADD:
            OnAdd();
            return m.Handled();
        case IDC_SHARE_PERMISSION_EDIT:
            OnEdit();
            return m.Handled();
        case IDC_SHARE_PERMISSION_DELETE:
            OnDelete();
            return m.Handled();
        case IDC_SHARE_BROWSE:
            OnBrowse();
            return m.Handled();
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
        // A selection change in the permission list updates the Edit and Delete buttons, and a
        // double click edits the row.
        if (header->idFrom == IDC_SHARE_PERMISSIONS && vx::win::IsSelectionChange(*header)) UpdateButtons();
        if (header->idFrom == IDC_SHARE_PERMISSIONS && header->code == NM_DBLCLK) OnEdit();
        break;
    }
    }
    return false;
}

bool CShareDlg::OnInitDialog() {
    permissions_ = vx::win::ListView(Item(IDC_SHARE_PERMISSIONS));
    permissions_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    RECT client = permissions_.ClientRect();
    // Two equal columns share the client width minus 50 pixels; for example, 350 pixels gives 150
    // each.
    int width = (client.right - client.left - 50) / 2;
    permissions_.InsertColumn(0, Translate(L"USER_NAME"), width);
    permissions_.InsertColumn(1, Translate(L"PERMISSIONS"), width);
    // A new share: everyone may read.
    if (share_.path.empty() && share_.name.empty() && share_.permissions.empty()) {
        std::wstring everyone = EveryoneAccountName();
        if (!everyone.empty()) share_.permissions.push_back({1, everyone, kShareRead});
    }
    // The fields and rows are filled from share_ before the texts are translated.
    LoadControls();
    TranslateTexts();
    return true;
}

bool CShareDlg::OnOk() {
    SaveControls();
    return true;
}

void CShareDlg::LoadControls() {
    Item(IDC_SHARE_PATH).SetText(share_.path);
    Item(IDC_SHARE_NAME).SetText(share_.name);
    Item(IDC_SHARE_DESCRIPTION).SetText(share_.descr);
    // The rows are rebuilt from share_.permissions, row i showing permission i.
    permissions_.DeleteAllItems();
    for (const SHARE_PERMISSION& permission : share_.permissions)
        ShowPermission(permissions_.InsertItem(permissions_.ItemCount(), L""), permission);
    UpdateButtons();
}

void CShareDlg::SaveControls() {
    share_.path = GetDlgItemString(Handle(), IDC_SHARE_PATH);
    share_.name = GetDlgItemString(Handle(), IDC_SHARE_NAME);
    share_.descr = GetDlgItemString(Handle(), IDC_SHARE_DESCRIPTION);
    // Only the check boxes are read back, because user and rights already live in
    // share_.permissions. The loop stops at the shorter of rows and records.
    for (size_t i = 0; i < share_.permissions.size() && static_cast<int>(i) < permissions_.ItemCount(); ++i)
        share_.permissions[i].enabled = permissions_.CheckState(static_cast<int>(i)) ? 1 : 0;
}

void CShareDlg::ShowPermission(int row, const SHARE_PERMISSION& permission) {
    // A negative row comes from a failed insert and is ignored.
    if (row < 0) return;
    permissions_.SetItemText(row, 0, permission.user);
    permissions_.SetItemText(row, 1, RightsText(permission.flags));
    permissions_.SetCheckState(row, permission.enabled != 0);
}

void CShareDlg::UpdateButtons() {
    // Edit and Delete need a selected row.
    bool selected = permissions_.SelectedIndex() >= 0;
    // A button that goes grey with the focus hands it to the list while it has entries.
    HWND focusTo = permissions_.ItemCount() > 0 ? permissions_.Handle() : nullptr;
    Item(IDC_SHARE_PERMISSION_EDIT).Enable(selected, focusTo);
    Item(IDC_SHARE_PERMISSION_DELETE).Enable(selected, focusTo);
}

void CShareDlg::OnAdd() {
    // A new permission is shown as the last row and appended only after OK, so rows and records
    // stay in the same order.
    SHARE_PERMISSION permission{1, L"", 0};
    CPermissionsDlg dialog(permission);
    if (dialog.DoModal(::GetActiveWindow()) != IDOK) return;
    ShowPermission(permissions_.InsertItem(permissions_.ItemCount(), L""), permission);
    share_.permissions.push_back(std::move(permission));
}

void CShareDlg::OnEdit() {
    int row = permissions_.SelectedIndex();
    if (row < 0 || static_cast<size_t>(row) >= share_.permissions.size()) return;
    // The dialog edits a copy that carries the row's current check state. Cancel leaves the record
    // untouched, and OK keeps the tick as it was shown.
    SHARE_PERMISSION permission = share_.permissions[static_cast<size_t>(row)];
    permission.enabled = permissions_.CheckState(row) ? 1 : 0;
    CPermissionsDlg dialog(permission);
    if (dialog.DoModal(::GetActiveWindow()) != IDOK) return;
    ShowPermission(row, permission);
    // The edited row is selected again after it is redrawn.
    permissions_.SelectItem(row);
    share_.permissions[static_cast<size_t>(row)] = std::move(permission);
}

void CShareDlg::OnDelete() {
    int row = permissions_.SelectedIndex();
    if (row < 0 || static_cast<size_t>(row) >= share_.permissions.size()) return;
    permissions_.DeleteItem(row);
    // The row and the record are removed at the same index, so the two stay aligned.
    share_.permissions.erase(share_.permissions.begin() + row);
    UpdateButtons();
}

void CShareDlg::OnBrowse() {
    std::wstring folder;
    if (!BrowseForFolder(Handle(), folder, Translate(L"BROWSE_FOR_FOLDER"))) return;
    // What was typed and ticked stays.
    SaveControls();
    share_.path = folder;
    // When ShareNameOfFolder gives a name, it replaces the typed one; otherwise the typed name
    // stays.
    if (std::optional<std::wstring> name = ShareNameOfFolder(folder)) share_.name = *name;
    // Everything, rows included, is then redrawn from share_.
    LoadControls();
}

void CShareDlg::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_SHARE_PATH_LABEL, L"PATH"},
        {IDC_SHARE_NAME_LABEL, L"SHARE_NAME"},
        {IDC_SHARE_DESCRIPTION_LABEL, L"DESCRIPTION"},
        {IDC_SHARE_PERMISSIONS_GROUP, L"PERMISSIONS"},
        {IDC_SHARE_PERMISSION_ADD, L"ADD"},
        {IDC_SHARE_PERMISSION_EDIT, L"EDIT"},
        {IDC_SHARE_PERMISSION_DELETE, L"DELETE"},
        {IDOK, L"OK"},
        {IDCANCEL, L"CANCEL"},
    }, L"FOLDER_TO_SHARE");
}

// The page list has a check box column followed by the share name and path.
void CPluginConfigPage::AddColumns(vx::win::ListView list) { AddCheckedColumns(list, {L"SHARE_NAME", L"PATH"}); }

void CPluginConfigPage::ShowRecord(int row, const SHARED_RESOURCE& share) {
    List().SetItemText(row, 0, share.name);
    List().SetItemText(row, 1, share.path);
    // Every row shows the same folder icon.
    List().SetItemImage(row, Icons().FolderIconIndex());
    List().SetCheckState(row, share.enabled != 0);
}

bool CPluginConfigPage::EditRecord(HWND owner, SHARED_RESOURCE& share) {
    return EditInDialog<CShareDlg>(owner, share);
}

// Only enabled is read back from a row; the other fields stay in the record and are redrawn by
// ShowRecord.
void CPluginConfigPage::ReadRow(int row, SHARED_RESOURCE& share) { share.enabled = List().CheckState(row) ? 1 : 0; }

}  // namespace vx
