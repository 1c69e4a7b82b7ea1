/*
 * Implements the services plug-in's list page and the dialog that edits one entry. The page shows
 * each entry's display name and translated action, with the row's box as the entry's enabled flag;
 * ReadRow copies the box back and the Edit button opens CServiceDlg on the entry. On init the
 * dialog fills the service list from the ServiceControl's enumeration and the action list,
 * translates its texts and then selects the entry's current service and action. OnOk writes the
 * chosen service's name and display name and the chosen action into the entry, which is changed
 * only there.
 */
#include "services_page.h"

#include <commctrl.h>

#include <cwchar>
#include <string>

#include "plugin_sdk/dialog_functions.h"
#include "plugin_sdk/plugin_language.h"
#include "services_resources.h"
#include "wtl/combo_box.h"

namespace vx {
namespace {

using vx::win::ComboBox;

// The translation key of an action's name; null for a number that is no action.
const wchar_t* ActionKey(int action) {
    // A null result shows as an empty action column in ShowRecord; FillActions passes only the
    // three known actions.
    switch (action) {
    case kActionStart: return L"START";
    case kActionStop: return L"STOP";
    case kActionRestart: return L"RESTART";
    default: return nullptr;
    }
}

}  // namespace

CServiceDlg::CServiceDlg(SERVICE_CONFIG& entry, const ServiceControl& control)
    : CRecordDialog(IDD_SERVICE), entry_(entry), control_(control) {}

bool CServiceDlg::OnInitDialog() {
    FillServices();
    FillActions();
    TranslateTexts();
    ShowEntry();
    return true;
}

void CServiceDlg::FillServices() {
    control_.EnumerateServices(control_.OpenManager().Get(), services_);
    // An entry naming a service this system lacks keeps it on offer.
    bool known = entry_.name.empty();
    for (const SERVICE_CONFIG& service : services_)
        if (_wcsicmp(service.name.c_str(), entry_.name.c_str()) == 0) known = true;
    // The entry's own service is appended last, after every service the system listed.
    if (!known) services_.push_back(entry_);

    ComboBox list(Item(IDC_SERVICE_LIST));
    for (size_t i = 0; i < services_.size(); ++i) {
        const SERVICE_CONFIG& service = services_[i];
        // Shows the display name, or the name when there is none; the item data is the index into
        // services_, whatever position the combo box gives the item.
        int item = list.AddString(service.display.empty() ? service.name : service.display);
        // A negative AddString result means no item was added, so no data is set.
        if (item >= 0) list.SetItemData(item, static_cast<LPARAM>(i));
    }
    // Item 0 is selected first; ShowEntry then moves the selection to the entry's service when one
    // matches.
    list.SetCurSel(0);
}

void CServiceDlg::FillActions() {
    ComboBox actions(Item(IDC_SERVICE_ACTION));
    for (int action : {kActionStart, kActionStop, kActionRestart}) {
        int item = actions.AddString(Translate(ActionKey(action)));
        if (item >= 0) actions.SetItemData(item, action);
    }
    actions.SetCurSel(0);
}

void CServiceDlg::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_SERVICE_LABEL, L"SERVICE"},
        {IDC_SERVICE_ACTION_LABEL, L"ACTION"},
        {IDOK, L"OK"},
        {IDCANCEL, L"CANCEL"},
    }, L"SERVICE");
}

void CServiceDlg::ShowEntry() {
    for (size_t i = 0; i < services_.size(); ++i) {
        // Names are compared without case and the first match is selected; with no match the
        // selection stays on item 0.
        if (_wcsicmp(services_[i].name.c_str(), entry_.name.c_str()) == 0) {
            SelectComboItemByData(Item(IDC_SERVICE_LIST), static_cast<LPARAM>(i));
            break;
        }
    }
    SelectComboItemByData(Item(IDC_SERVICE_ACTION), entry_.state);
}

bool CServiceDlg::OnOk() {
    ComboBox list(Item(IDC_SERVICE_LIST));
    int item = list.CurSel();
    if (item >= 0) {
        // The index is checked against the list's size before use, so a bad item data changes
        // nothing.
        auto index = static_cast<size_t>(list.ItemData(item));
        if (index < services_.size()) {
            entry_.name = services_[index].name;
            entry_.display = services_[index].display;
        }
    }
    ComboBox actions(Item(IDC_SERVICE_ACTION));
    int action = actions.CurSel();
    // Only the service and the action are written; the enabled flag stays as the row's box left
    // it.
    if (action >= 0) entry_.state = static_cast<int>(actions.ItemData(action));
    return true;
}

CPluginConfigPage::CPluginConfigPage(CSettingsArray<SERVICE_CONFIG>& entries, const ServiceControl& control)
    : CListPage(entries, L"SERVICES"), control_(control) {}

void CPluginConfigPage::AddColumns(vx::win::ListView list) {
    AddCheckedColumns(list, {L"SERVICE", L"ACTION"});
}

void CPluginConfigPage::ShowRecord(int row, const SERVICE_CONFIG& entry) {
    const wchar_t* action = ActionKey(entry.state);
    List().SetItemText(row, 0, entry.display);
    // An unknown action number leaves the column empty instead of a raw number.
    List().SetItemText(row, 1, action ? Translate(action) : std::wstring());
    List().SetCheckState(row, entry.enabled != 0);
}

bool CPluginConfigPage::EditRecord(HWND owner, SERVICE_CONFIG& entry) {
    return EditInDialog<CServiceDlg>(owner, entry, control_);
}

// Only the enabled flag comes from the row; every other field keeps what the dialog wrote.
void CPluginConfigPage::ReadRow(int row, SERVICE_CONFIG& entry) { entry.enabled = List().CheckState(row) ? 1 : 0; }

}  // namespace vx
