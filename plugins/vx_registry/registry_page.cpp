/*
 * Builds the registry plug-in's configuration UI: the list page shows one row per entry, and
 * CRegistryKeyDlg edits one entry in place through a reference to it. The dialog fills its two
 * combo boxes from fixed tables whose item data are the action or registry type, then selects the
 * items that match the entry. It writes the controls back into the entry only on OK. A change of
 * the action's selection shows or hides the type and value controls. The page fills rows through
 * ShowRecord, opens the dialog through EditRecord and reads back only the check box in ReadRow.
 */
#include "registry_page.h"

#include <commctrl.h>

#include <string>

#include "plugin_sdk/dialog_functions.h"
#include "plugin_sdk/plugin_language.h"
#include "registry_resources.h"
#include "wtl/combo_box.h"

namespace vx {
namespace {

using vx::win::ComboBox;

// Pairs the translation key shown as a combo item with the data stored on that item.
struct ComboItem {
    const wchar_t* key;
    LPARAM data;
};

// The item data are RegistryAction values, so SelectedData on the action combo yields the entry's
// action directly.
constexpr ComboItem kActions[] = {
    {L"ADD_VALUE", kRegistrySetValue},
    {L"DELETE_VALUE", kRegistryDeleteValue},
};

// The item data are the REG_ constants stored in the entry's type; the first item, REG_SZ, is the
// one a new entry is offered.
constexpr ComboItem kTypes[] = {
    {L"TYPE_SZ", REG_SZ},
    {L"TYPE_BINARY", REG_BINARY},
    {L"TYPE_DWORD", REG_DWORD},
    {L"TYPE_MULTI_SZ", REG_MULTI_SZ},
    {L"TYPE_EXPAND_SZ", REG_EXPAND_SZ},
};

template <size_t N>
void FillCombo(ComboBox combo, const ComboItem (&items)[N]) {
    for (const ComboItem& item : items) {
        // Items are added in table order; AddString gives a negative index on failure, and such an
        // item gets no data.
        int index = combo.AddString(Translate(item.key));
        if (index >= 0) combo.SetItemData(index, item.data);
    }
    // Selecting item 0 leaves each combo with a selection before OnInitDialog looks for the
    // entry's own item.
    combo.SetCurSel(0);
}

// The selected item's data; the fallback while no item is selected.
LPARAM SelectedData(ComboBox combo, LPARAM fallback = -1) {
    // CurSel is -1 with nothing selected, so OnOk, passing the entry's current field as fallback,
    // keeps the action or type it had.
    return combo.CurSel() < 0 ? fallback : combo.ItemData(combo.CurSel());
}

// Gives the translation key of the action column's text; null for any number outside
// RegistryAction, which ShowRecord shows as an empty cell.
const wchar_t* ActionKey(int action) {
    switch (action) {
    case kRegistrySetValue:
        return L"ADD_VALUE";
    case kRegistryDeleteValue:
        return L"DELETE_VALUE";
    default:
        return nullptr;
    }
}

}  // namespace

CRegistryKeyDlg::CRegistryKeyDlg(REGISTRY_PARAMS& entry) : CRecordDialog(IDD_REGISTRY_KEY), entry_(entry) {}

// Reacts only to a selection change in the action combo, so the value controls follow the action
// as the user picks it; any other message returns false.
bool CRegistryKeyDlg::OnMessage(vx::win::Message& m) {
    if (!m.IsCommand(IDC_KEY_ACTION) || m.CommandCode() != CBN_SELCHANGE) return false;
    ShowValueControls();
    return m.Handled();
}

bool CRegistryKeyDlg::OnInitDialog() {
    ComboBox action(Item(IDC_KEY_ACTION));
    ComboBox type(Item(IDC_KEY_TYPE));
    FillCombo(action, kActions);
    FillCombo(type, kTypes);
    TranslateTexts();

    Item(IDC_KEY_PATH).SetText(entry_.path);
    Item(IDC_KEY_VALUE_NAME).SetText(entry_.param);
    // An action or type the lists have no item for shows none (and stays as
    // it was); a new entry, and one without a type, is offered the first type.
    SelectComboItemByData(action, entry_.action);
    // Example: an entry with type 0 (REG_NONE) matches no item, so REG_SZ, item 0, is selected.
    if (SelectComboItemByData(type, static_cast<LPARAM>(entry_.type)) < 0 && entry_.type == REG_NONE) type.SetCurSel(0);
    // A delete entry's value text is not put in the control even when it holds one; OnOk then
    // leaves that text untouched.
    if (entry_.action == kRegistrySetValue) Item(IDC_KEY_VALUE).SetText(entry_.value);
    // Runs after the action is selected, so the controls match the loaded action before the dialog
    // is shown.
    ShowValueControls();
    return true;
}

void CRegistryKeyDlg::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_KEY_PATH_LABEL, L"PATH"},
        {IDC_KEY_VALUE_NAME_LABEL, L"VALUE_NAME"},
        {IDC_KEY_ACTION_LABEL, L"ACTION"},
        {IDC_KEY_TYPE_LABEL, L"VALUE_TYPE"},
        {IDC_KEY_VALUE_LABEL, L"VALUE"},
        {IDOK, L"OK"},
        {IDCANCEL, L"CANCEL"},
    }, L"PARAMETERS");
}

void CRegistryKeyDlg::ShowValueControls() {
    // With no action selected SelectedData gives -1, which is neither action, so the controls are
    // hidden.
    bool setsValue = SelectedData(ComboBox(Item(IDC_KEY_ACTION))) == kRegistrySetValue;
    for (int id : {IDC_KEY_VALUE_LABEL, IDC_KEY_TYPE_LABEL, IDC_KEY_VALUE, IDC_KEY_TYPE})
        Item(id).Show(setsValue ? SW_SHOW : SW_HIDE);
}

bool CRegistryKeyDlg::OnOk() {
    // Path and value name are stored as typed, empty text included.
    entry_.path = GetDlgItemString(Handle(), IDC_KEY_PATH);
    entry_.param = GetDlgItemString(Handle(), IDC_KEY_VALUE_NAME);
    // The fallback keeps the previous action while the combo has no selection.
    entry_.action = static_cast<int>(SelectedData(ComboBox(Item(IDC_KEY_ACTION)), entry_.action));
    // An entry that deletes keeps the type and value it had.
    if (entry_.action != kRegistrySetValue) return true;
    // Reached only for a set entry; the type keeps its old value while no type item is selected.
    entry_.type = static_cast<DWORD>(SelectedData(ComboBox(Item(IDC_KEY_TYPE)), static_cast<LPARAM>(entry_.type)));
    entry_.value = GetDlgItemString(Handle(), IDC_KEY_VALUE);
    return true;
}

void CPluginConfigPage::AddColumns(vx::win::ListView list) {
    AddCheckedColumns(list, {L"PATH", L"VALUE_NAME", L"VALUE", L"ACTION"});
}

void CPluginConfigPage::ShowRecord(int row, const REGISTRY_PARAMS& entry) {
    const wchar_t* action = ActionKey(entry.action);
    List().SetItemText(row, 0, entry.path);
    List().SetItemText(row, 1, entry.param);
    // A delete entry shows an empty value cell, whatever value text it kept.
    List().SetItemText(row, 2, entry.action == kRegistrySetValue ? entry.value : std::wstring());
    List().SetItemText(row, 3, action ? Translate(action) : std::wstring());
    List().SetCheckState(row, entry.enabled != 0);
}

bool CPluginConfigPage::EditRecord(HWND owner, REGISTRY_PARAMS& entry) {
    return EditInDialog<CRegistryKeyDlg>(owner, entry);
}

// Only the enabled flag comes back from a row; every other field changes only through the dialog.
void CPluginConfigPage::ReadRow(int row, REGISTRY_PARAMS& entry) { entry.enabled = List().CheckState(row) ? 1 : 0; }

}  // namespace vx
