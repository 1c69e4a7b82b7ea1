/*
 * Keeps a tab's server addresses only in its list box: Entries reads them back in order and
 * ShowEntries replaces them, so the list itself is the state that the buttons edit. OnCommand
 * routes the list's notifications and the five buttons to Add, Edit, Delete and the two moves, and
 * UpdateButtons greys Edit, Delete, Up and Down while nothing is selected. The DNS and WINS tabs
 * supply a layout and resize rules, then move their record fields to and from the controls in
 * DoDataExchange, the server list through Entries and ShowEntries.
 */
#include "network_input_ip_dialog.h"
#include "network_resources.h"
#include "network_tabs.h"
#include "plugin_sdk/plugin_language.h"
#include "wtl/data_exchange.h"

namespace vx {
namespace {

using vx::win::kMoveX;
using vx::win::kSizeX;
using vx::win::Window;

// Sizes the buffer from LB_GETTEXTLEN plus one for the terminator, then trims it to the count
// LB_GETTEXT reports; an empty or out-of-range entry (LB_ERR is negative) gives an empty string.
std::wstring ListEntryText(Window list, int index) {
    auto length = static_cast<int>(list.Send(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    if (length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    auto copied = static_cast<int>(list.Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
    return text;
}

// LB_ERR (-1) when nothing is selected, which every caller tests as below zero.
int SelectedEntry(Window list) { return static_cast<int>(list.Send(LB_GETCURSEL)); }

// Index -1 appends at the end; LB_INSERTSTRING places the text at the index without sorting, so
// the order stays the user's.
void InsertEntry(Window list, int index, const std::wstring& text) {
    list.Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
}

void DeleteEntry(Window list, int index) { list.Send(LB_DELETESTRING, static_cast<WPARAM>(index)); }

void SelectEntry(Window list, int index) { list.Send(LB_SETCURSEL, static_cast<WPARAM>(index)); }

}  // namespace

CServerListTab::CServerListTab(const Layout& layout, std::vector<vx::win::ResizeRule> resizeRules, bool exchangesOnShow)
    : CAdapterTab(layout.dialogId, std::move(resizeRules), exchangesOnShow), layout_(layout) {}

// list_ must be taken before DoDataExchange(0), because loading fills it through ShowEntries.
void CServerListTab::OnInitDialog() {
    list_ = Item(layout_.listId);
    DoDataExchange(0);
    std::wstring tip = Translate(layout_.orderTipKey);
    up_.Attach(Item(IDC_SERVER_UP), IDB_FLAT_UP, tip);
    down_.Attach(Item(IDC_SERVER_DOWN), IDB_FLAT_DOWN, tip);
    SetControlTextsByKey(Handle(), {
        {IDC_SERVER_ADD, L"ADD"},
        {IDC_SERVER_EDIT, L"EDIT"},
        {IDC_SERVER_DELETE, L"DELETE"},
    });
    // Needed as well because DoDataExchange returns before ShowEntries when there is no record.
    UpdateButtons();
}

std::vector<std::wstring> CServerListTab::Entries() const {
    std::vector<std::wstring> entries;
    auto count = static_cast<int>(list_.Send(LB_GETCOUNT));
    for (int i = 0; i < count; ++i) entries.push_back(ListEntryText(list_, i));
    return entries;
}

void CServerListTab::ShowEntries(const std::vector<std::wstring>& entries) const {
    list_.Send(LB_RESETCONTENT);
    for (const std::wstring& entry : entries) InsertEntry(list_, -1, entry);
    UpdateButtons();
}

void CServerListTab::UpdateButtons() const {
    const bool selected = SelectedEntry(list_) >= 0;
    // A button that goes grey with the focus hands it to the list while it has entries.
    HWND focusTo = list_.Send(LB_GETCOUNT) > 0 ? list_.Handle() : nullptr;
    // Up and Down are enabled with any selection, even at either end; Move ignores a step past the
    // end.
    for (int id : {IDC_SERVER_EDIT, IDC_SERVER_DELETE, IDC_SERVER_UP, IDC_SERVER_DOWN}) Item(id).Enable(selected, focusTo);
}

bool CServerListTab::OnCommand(int id) {
    // Any notification from the list, such as a change of selection, comes as a command with the
    // list's id and only refreshes the buttons.
    if (id == layout_.listId) {
        UpdateButtons();
        return true;
    }
    switch (id) {
    case IDC_SERVER_ADD: OnAdd(); return true;
    case IDC_SERVER_EDIT: OnEdit(); return true;
    case IDC_SERVER_DELETE: OnDelete(); return true;
    case IDC_SERVER_UP: Move(-1); return true;
    case IDC_SERVER_DOWN: Move(1); return true;
    default: return false;
    }
}

bool CServerListTab::AskAddress(std::wstring& address) const {
    // The prompt is modal to whichever window is active; its caption and label come from the
    // layout's translation keys.
    CInputIPDlg dialog(Translate(layout_.dialogCaptionKey), Translate(layout_.dialogLabelKey));
    if (dialog.DoModal(::GetActiveWindow()) != IDOK) return false;
    address = dialog.Address();
    return true;
}

void CServerListTab::OnAdd() const {
    std::wstring address;
    if (!AskAddress(address)) return;
    // A new address goes last and becomes selected, even when the list already holds the same
    // address.
    InsertEntry(list_, -1, address);
    SelectEntry(list_, static_cast<int>(list_.Send(LB_GETCOUNT)) - 1);
    UpdateButtons();
}

void CServerListTab::OnEdit() const {
    int selected = SelectedEntry(list_);
    std::wstring address;
    if (selected < 0 || !AskAddress(address)) return;
    // Replaces the entry in place by deleting it and inserting at the same index, so it keeps its
    // position and selection.
    DeleteEntry(list_, selected);
    InsertEntry(list_, selected, address);
    SelectEntry(list_, selected);
}

void CServerListTab::OnDelete() const {
    int selected = SelectedEntry(list_);
    if (selected < 0) return;
    DeleteEntry(list_, selected);
    const auto count = static_cast<int>(list_.Send(LB_GETCOUNT));
    // The selection stays on the same index, which now holds the next entry, or falls back to the
    // last: deleting index 2 of 3 leaves 2 entries and selects index 1.
    if (count > 0) SelectEntry(list_, selected < count ? selected : count - 1);
    UpdateButtons();
}

void CServerListTab::Move(int offset) const {
    int selected = SelectedEntry(list_);
    int target = selected + offset;
    // With A, B, C and B selected, Move(-1) gives target 0 and Move(1) gives target 2; from A,
    // Move(-1) gives -1 and nothing happens.
    if (selected < 0 || target < 0 || target >= static_cast<int>(list_.Send(LB_GETCOUNT))) return;
    // Moves by removing the entry and reinserting it at target: with A, B, C and B selected,
    // Move(-1) gives B, A, C with B at index 0 selected.
    std::wstring entry = ListEntryText(list_, selected);
    DeleteEntry(list_, selected);
    InsertEntry(list_, target, entry);
    SelectEntry(list_, target);
}

CNetworkConfigDNSPage::CNetworkConfigDNSPage()
    : CServerListTab({IDD_DNS_TAB, IDC_DNS_LIST, L"CHANGE_DNS_ORDER", L"DNS", L"DNS_SERVER"},
                     {{IDC_DNS_LIST, kSizeX},
                      {IDC_DNS_GROUP, kSizeX},
                      {IDC_DNS_SUFFIX, kSizeX},
                      {IDC_SERVER_UP, kMoveX},
                      {IDC_SERVER_DOWN, kMoveX}},
                     true) {}

void CNetworkConfigDNSPage::OnInitDialog() {
    // WS_EX_CONTROLPARENT lets the parent dialog's Tab and mnemonic navigation reach into this
    // tab's controls.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    CServerListTab::OnInitDialog();
    SetControlTextsByKey(Handle(), {
        {IDC_DNS_GROUP, L"DNS_SERVER_IN_ORDER"},
        {IDC_DNS_SUFFIX_LABEL, L"DNS_SUFFIX"},
        {IDC_REGISTER_IN_DNS, L"REGISTER_IN_DNS"},
        {IDC_SUFFIX_IN_REGISTRATION, L"USE_SUFFIX_IN_REGISTRATION"},
    });
}

bool CNetworkConfigDNSPage::OnCommand(int id) {
    // Only the registration checkbox is handled here; every other id goes on to the list's
    // buttons.
    if (id != IDC_REGISTER_IN_DNS) return CServerListTab::OnCommand(id);
    EnableSuffixRegistration();
    return true;
}

void CNetworkConfigDNSPage::EnableSuffixRegistration() const {
    // The suffix option only has meaning while registration in DNS is on.
    Item(IDC_SUFFIX_IN_REGISTRATION).Enable(IsChecked(IDC_REGISTER_IN_DNS));
}

int CNetworkConfigDNSPage::DoDataExchange(int save) {
    if (record_ == nullptr) return 0;
    NETWORK_ADAPTER_CONFIG& record = *record_;
    if (save != 0) {
        record.register_in_dns = IsChecked(IDC_REGISTER_IN_DNS) ? 1 : 0;
        record.full_dns_registration = IsChecked(IDC_SUFFIX_IN_REGISTRATION) ? 1 : 0;
        vx::win::ExchangeText(Handle(), IDC_DNS_SUFFIX, record.dns_suffix, true);
        record.dns_servers = Entries();
    } else {
        Check(IDC_REGISTER_IN_DNS, record.register_in_dns != 0);
        Check(IDC_SUFFIX_IN_REGISTRATION, record.full_dns_registration != 0);
        vx::win::ExchangeText(Handle(), IDC_DNS_SUFFIX, record.dns_suffix, false);
        ShowEntries(record.dns_servers);
    }
    // Runs in both directions, so the suffix option follows the checkbox after loading and after
    // storing alike.
    EnableSuffixRegistration();
    return 1;
}

CNetworkConfigWINSPage::CNetworkConfigWINSPage()
    : CServerListTab({IDD_WINS_TAB, IDC_WINS_LIST, L"CHANGE_WINS_ORDER", L"WINS", L"WINS_SERVER"},
                     {{IDC_WINS_LIST, kSizeX},
                      {IDC_WINS_GROUP, kSizeX},
                      {IDC_NETBIOS_GROUP, kSizeX},
                      {IDC_NETBIOS_DESCRIPTION, kSizeX},
                      {IDC_SERVER_UP, kMoveX},
                      {IDC_SERVER_DOWN, kMoveX}},
                     false) {}

void CNetworkConfigWINSPage::OnInitDialog() {
    CServerListTab::OnInitDialog();
    SetControlTextsByKey(Handle(), {
        {IDC_WINS_GROUP, L"WINS_SERVER_IN_ORDER"},
        {IDC_NETBIOS_GROUP, L"NETBIOS_SETTINGS"},
        {IDC_NETBIOS_DEFAULT, L"NETBIOS_DEFAULT"},
        {IDC_NETBIOS_DESCRIPTION, L"DEFAULT_DESCR"},
        {IDC_NETBIOS_ENABLE, L"NETBIOS_ENABLE"},
        {IDC_NETBIOS_DISABLE, L"NETBIOS_DISABLE"},
    });
}

int CNetworkConfigWINSPage::DoDataExchange(int save) {
    if (record_ == nullptr) return 0;
    NETWORK_ADAPTER_CONFIG& record = *record_;
    if (save != 0) {
        record.wins_servers = Entries();
        // An option no button stands for shows none checked and stays as it was.
        if (IsChecked(IDC_NETBIOS_DEFAULT)) record.netbios_options = 0;
        if (IsChecked(IDC_NETBIOS_ENABLE)) record.netbios_options = 1;
        if (IsChecked(IDC_NETBIOS_DISABLE)) record.netbios_options = 2;
        return 1;
    }
    // A netbios_options value other than 0, 1 or 2 leaves all three buttons unchecked.
    ShowEntries(record.wins_servers);
    Check(IDC_NETBIOS_DEFAULT, record.netbios_options == 0);
    Check(IDC_NETBIOS_ENABLE, record.netbios_options == 1);
    Check(IDC_NETBIOS_DISABLE, record.netbios_options == 2);
    return 1;
}

}  // namespace vx
