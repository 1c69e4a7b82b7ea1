/*
 * Implements the dialog that edits one drive mapping and the map drive configuration page.
 * CMapDriveDlg copies a DRIVE_MAPPINGS into its controls on init and back on OK, and it writes
 * through a reference into the caller's record. Its letter list leaves out letters already taken,
 * except the mapping's own. The page shows each mapping as a row with letter column text, path,
 * drive icon and check box. It opens the dialog with the letters in use among logical drives and
 * records, and reads only the check box back from a row.
 */
#include "map_drive_page.h"

#include <algorithm>

#include "plugin_sdk/dialog_functions.h"
#include "map_drive_resources.h"
#include "plugin_sdk/plugin_language.h"
#include "wtl/combo_box.h"

namespace vx {

using vx::win::ComboBox;

// taken is moved in, and mapping is held by reference, so OnOk and OnBrowse change the caller's
// record directly.
CMapDriveDlg::CMapDriveDlg(DRIVE_MAPPINGS& mapping, std::vector<std::wstring> taken)
    : CRecordDialog(IDD_MAP_DRIVE), taken_(std::move(taken)), mapping_(mapping) {}

bool CMapDriveDlg::OnMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_COMMAND:
        switch (m.CommandId()) {
        // Either radio button can change which of the letter list and the order list is enabled.
        case IDC_MAP_FIXED_LETTER:
        case IDC_MAP_AUTO_LETTER:
            UpdateLetterControls();
            return m.Handled();
        case IDC_MAP_USE_LOGIN:
            UpdateLoginControls();
            return m.Handled();
        case IDC_MAP_BROWSE:
            OnBrowse();
            return m.Handled();
        }
        break;
    }
    // Returning false marks the message as not handled here.
    return false;
}

bool CMapDriveDlg::OnInitDialog() {
    // The combos are filled before LoadControls because it selects items in them.
    FillCombos();
    LoadControls();
    UpdateLoginControls();
    TranslateTexts();
    return true;
}

bool CMapDriveDlg::OnOk() {
    SaveControls();
    return true;
}

void CMapDriveDlg::FillCombos() {
    ComboBox letters(Item(IDC_MAP_LETTER));
    // A letter is offered when no drive or record holds it, or when it is the mapping's own
    // letter, so an edited mapping keeps its current letter listed.
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        std::wstring text{letter, L':'};
        if (text == mapping_.letter || std::find(taken_.begin(), taken_.end(), text) == taken_.end())
            letters.AddString(text);
    }
    // The first listed letter is the default; when all 26 are taken and the mapping has no letter
    // of its own, the list is empty and nothing is selected.
    letters.SetCurSel(0);
    ComboBox order(Item(IDC_MAP_ORDER));
    // LoadControls selects mode minus one and SaveControls stores selection plus one, so these two
    // items must stay in the order of the automatic modes.
    order.AddString(Translate(L"FROM_A_TO_Z"));
    order.AddString(Translate(L"FROM_Z_TO_A"));
    order.SetCurSel(0);
}

void CMapDriveDlg::LoadControls() {
    Item(IDC_MAP_PATH).SetText(mapping_.path);
    Item(IDC_MAP_USE_LOGIN).Send(BM_SETCHECK, mapping_.use_login != 0 ? BST_CHECKED : BST_UNCHECKED);
    Item(IDC_MAP_LOGIN).SetText(mapping_.login);
    Item(IDC_MAP_PASSWORD).SetText(mapping_.password);
    // Both radio buttons are cleared first, so a mode that neither button stands for leaves both
    // unchecked.
    Item(IDC_MAP_FIXED_LETTER).Send(BM_SETCHECK, BST_UNCHECKED);
    Item(IDC_MAP_AUTO_LETTER).Send(BM_SETCHECK, BST_UNCHECKED);
    if (mapping_.letter_choose_mode == kFixedLetter) {
        Item(IDC_MAP_FIXED_LETTER).Send(BM_SETCHECK, BST_CHECKED);
        // A letter the list has no item for shows no choice (a new mapping
        // is offered the first letter).
        ComboBox letters(Item(IDC_MAP_LETTER));
        if (!mapping_.letter.empty()) letters.SetCurSel(letters.FindStringExact(-1, mapping_.letter));
    } else if (mapping_.letter_choose_mode == kFirstFreeFromA || mapping_.letter_choose_mode == kFirstFreeFromZ) {
        Item(IDC_MAP_AUTO_LETTER).Send(BM_SETCHECK, BST_CHECKED);
        // The order item is the mode minus one; for example, the Z-to-A mode selects the second
        // item.
        ComboBox(Item(IDC_MAP_ORDER)).SetCurSel(mapping_.letter_choose_mode - 1);
    }
    // Enables the letter list or the order list to match the radio buttons just set.
    UpdateLetterControls();
}

void CMapDriveDlg::SaveControls() {
    mapping_.path = GetDlgItemString(Handle(), IDC_MAP_PATH);
    // Stored as 1 or 0 rather than as the raw check state.
    mapping_.use_login = Item(IDC_MAP_USE_LOGIN).Send(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    mapping_.login = GetDlgItemString(Handle(), IDC_MAP_LOGIN);
    mapping_.password = GetDlgItemString(Handle(), IDC_MAP_PASSWORD);
    // What the dialog has no choice for (a letter not listed, a way of
    // choosing one that neither button stands for) stays as it was.
    if (Item(IDC_MAP_FIXED_LETTER).Send(BM_GETCHECK) == BST_CHECKED) {
        ComboBox letters(Item(IDC_MAP_LETTER));
        // A letter kept from another mode is cleared, so a mapping that switches to fixed with no
        // letter selected gets an empty letter, while one that is already fixed keeps its letter.
        if (mapping_.letter_choose_mode != kFixedLetter) mapping_.letter.clear();
        mapping_.letter_choose_mode = kFixedLetter;
        if (letters.CurSel() >= 0) mapping_.letter = letters.ItemText(letters.CurSel());
    } else if (Item(IDC_MAP_AUTO_LETTER).Send(BM_GETCHECK) == BST_CHECKED) {
        mapping_.letter.clear();
        // An automatic mapping has no letter of its own, and its mode is the order selection plus
        // one.
        mapping_.letter_choose_mode = ComboBox(Item(IDC_MAP_ORDER)).CurSel() + 1;
    }
}

void CMapDriveDlg::UpdateLetterControls() {
    // With neither button checked, fixed is false and the order list is the one enabled.
    bool fixed = Item(IDC_MAP_FIXED_LETTER).Send(BM_GETCHECK) == BST_CHECKED;
    Item(IDC_MAP_LETTER).Enable(fixed);
    Item(IDC_MAP_ORDER).Enable(!fixed);
}

void CMapDriveDlg::UpdateLoginControls() {
    bool useLogin = Item(IDC_MAP_USE_LOGIN).Send(BM_GETCHECK) == BST_CHECKED;
    Item(IDC_MAP_LOGIN).Enable(useLogin);
    Item(IDC_MAP_PASSWORD).Enable(useLogin);
}

void CMapDriveDlg::OnBrowse() {
    std::wstring folder;
    // A cancelled browse changes nothing.
    if (!BrowseForFolder(Handle(), folder, Translate(L"NETWORK_FOLDER_PATH"), BrowseRoot::kNetwork)) return;
    // What was typed elsewhere stays.
    SaveControls();
    // The folder is set after saving so that it replaces the typed path, and LoadControls then
    // shows it together with the choices just saved.
    mapping_.path = folder;
    LoadControls();
}

void CMapDriveDlg::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_MAP_LETTER_GROUP, L"DRIVE_LETTER"},
        {IDC_MAP_FIXED_LETTER, L"FIXED_LETTER"},
        {IDC_MAP_AUTO_LETTER, L"AUTO_CHOOSE_LETTER"},
        {IDC_MAP_PATH_GROUP, L"NETWORK_PATH"},
        {IDC_MAP_EXAMPLE, L"EXAMPLE"},
        {IDC_MAP_LOGIN_GROUP, L"USE_LOGIN_PASSWORD"},
        {IDC_MAP_USE_LOGIN, L"USE_USER_LOGIN_PASSWORD"},
        {IDC_MAP_LOGIN_LABEL, L"LOGIN"},
        {IDC_MAP_PASSWORD_LABEL, L"PASSWORD"},
        {IDOK, L"OK"},
        {IDCANCEL, L"CANCEL"},
    }, L"MAP_DRIVE");
}

std::wstring LetterColumnText(const DRIVE_MAPPINGS& mapping) {
    // An automatic mapping shows the same translated words as the dialog's order list, and any
    // other mode shows its letter, which may be empty.
    if (mapping.letter_choose_mode == kFirstFreeFromA) return Translate(L"FROM_A_TO_Z");
    if (mapping.letter_choose_mode == kFirstFreeFromZ) return Translate(L"FROM_Z_TO_A");
    return mapping.letter;
}

// Two text columns, which ShowRecord fills with the letter text (column 0) and the path (column
// 1).
void CPluginConfigPage::AddColumns(vx::win::ListView list) { AddCheckedColumns(list, {L"DRIVE_LETTER", L"NETWORK_PATH"}); }

void CPluginConfigPage::ShowRecord(int row, const DRIVE_MAPPINGS& mapping) {
    List().SetItemText(row, 0, LetterColumnText(mapping));
    List().SetItemText(row, 1, mapping.path);
    List().SetItemImage(row, Icons().DriveIconIndex());
    List().SetCheckState(row, mapping.enabled != 0);
}

bool CPluginConfigPage::EditRecord(HWND owner, DRIVE_MAPPINGS& mapping) {
    // The taken letters are the logical drives plus every record's letter, the edited one's
    // included, and the dialog still lists the mapping's own letter.
    return EditInDialog<CMapDriveDlg>(owner, mapping, LettersInUse(drives_.LogicalDrives(), Records().Records()));
}

// Only the enabled flag is read back from a row; the other fields change only through the dialog.
void CPluginConfigPage::ReadRow(int row, DRIVE_MAPPINGS& mapping) { mapping.enabled = List().CheckState(row) ? 1 : 0; }

}  // namespace vx
