/*
 * Shows the hosts entries in the framework's list page and edits one entry at a time in a dialog
 * whose address field is a Windows IP-address control. Each row is filled from a record by
 * ShowRecord, and ReadRow reads back only its check box. EditRecord registers the IP-address
 * control class and then opens CHostParametersDlg, which works on the record it is given by
 * reference. Import appends a file's entries as rows and as records in the same order. Export
 * builds entries from the rows themselves and writes them with an empty header.
 */
#include "hosts_page.h"

#include <commctrl.h>

#include <cwchar>

#include "hosts_address.h"
#include "hosts_file.h"
#include "hosts_resources.h"
#include "plugin_sdk/plugin_language.h"
#include "wtl/data_exchange.h"
#include "wtl/file_dialog.h"

namespace vx {
namespace {

using vx::win::ListView;
using vx::win::Window;

// Room the two columns leave at the list's right.
constexpr int kColumnMargin = 48;

// "All files (*.*)|*.*|" in the plug-in's language.
vx::win::FileDialogOptions HostsFileDialogOptions(DWORD flags) {
    vx::win::FileDialogOptions options;
    // The trailing "|" ends the last description and pattern pair; only the description is
    // translated.
    options.filter = Translate(L"ALL_FILES") + L" (*.*)|*.*|";
    options.flags = flags;
    return options;
}

// Shows a dotted IPv4 address in the control; false when the text is none.
bool ShowIpv4Address(Window control, const std::wstring& address) {
    if (!IsIpv4Address(address)) return false;
    unsigned parts[4] = {};
    if (swscanf(address.c_str(), L"%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) != 4) return false;
    control.Send(IPM_SETADDRESS, 0, MAKEIPADDRESS(parts[0], parts[1], parts[2], parts[3]));
    return true;
}

// The control's address as dotted text (a blank field reads 0); empty while
// every field is blank.
std::wstring ReadIpv4Address(Window control) {
    DWORD address = 0;
    // IPM_GETADDRESS returns the number of fields that are not blank, so zero means every field is
    // blank.
    if (control.Send(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)) == 0) return {};
    return std::to_wstring(FIRST_IPADDRESS(address)) + L'.' + std::to_wstring(SECOND_IPADDRESS(address)) + L'.' +
           std::to_wstring(THIRD_IPADDRESS(address)) + L'.' + std::to_wstring(FOURTH_IPADDRESS(address));
}

}  // namespace

CHostParametersDlg::CHostParametersDlg(HOST_PARAMS& host) : CRecordDialog(IDD_HOST_PARAMETERS), host_(host) {}

bool CHostParametersDlg::OnInitDialog() {
    vx::win::ExchangeText(Handle(), IDC_HOST_NAME, host_.name, false);
    // An empty address counts as shown and leaves the control blank; an address the control cannot
    // take leaves addressShown false.
    bool addressShown = host_.ip.empty() || ShowIpv4Address(Item(IDC_HOST_ADDRESS), host_.ip);
    SetControlTextsByKey(Handle(), {
        {IDC_HOST_NAME_LABEL, L"HOST"},
        {IDC_HOST_ADDRESS_LABEL, L"IP_ADDRESS"},
        {IDOK, L"OK"},
        {IDCANCEL, L"CANCEL"},
    }, L"HOST");
    // Returning false says the focus is already placed, here on the address control, with a beep
    // as the only sign.
    if (addressShown) return true;
    ::MessageBeep(MB_OK);
    Item(IDC_HOST_ADDRESS).SetFocus();
    return false;
}

bool CHostParametersDlg::OnOk() {
    vx::win::ExchangeText(Handle(), IDC_HOST_NAME, host_.name, true);
    std::wstring address = ReadIpv4Address(Item(IDC_HOST_ADDRESS));
    // A blank control keeps the old host_.ip, so an IPv6 address that could not be shown survives
    // OK unchanged.
    if (!address.empty()) host_.ip = address;
    return true;
}

CPluginConfigPage::CPluginConfigPage(CSettingsArray<HOST_PARAMS>& hosts)
    : CListPage(hosts, L"HOSTS", ListPageLayout{IDD_LIST_PAGE, IDC_LIST_EDIT, IDC_LIST_DELETE, false}) {}

bool CPluginConfigPage::ProcessWindowMessage(vx::win::Message& m) {
    if (m.IsCommand(IDC_HOSTS_IMPORT)) return OnImport(), m.Handled();
    if (m.IsCommand(IDC_HOSTS_EXPORT)) return OnExport(), m.Handled();
    return CListPage::ProcessWindowMessage(m);
}

void CPluginConfigPage::UpdateButtons() {
    CListPage::UpdateButtons();
    // Export is enabled only while the list has at least one row.
    Item(IDC_HOSTS_EXPORT).Enable(List().ItemCount() > 0, ListWhileItHasRows());
}

void CPluginConfigPage::AddColumns(ListView list) {
    AddCheckedColumns(list, {L"HOST", L"IP_ADDRESS"}, kColumnMargin);
}

void CPluginConfigPage::ShowRecord(int row, const HOST_PARAMS& host) {
    List().SetItemText(row, 0, host.name);
    List().SetItemText(row, 1, host.ip);
    // Any nonzero enabled ticks the box, and ReadRow turns the tick back into 1 or 0.
    List().SetCheckState(row, host.enabled != 0);
}

bool CPluginConfigPage::EditRecord(HWND owner, HOST_PARAMS& host) {
    // The IP-address control's window class has to be registered before the dialog that holds it
    // is created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_INTERNET_CLASSES};
    ::InitCommonControlsEx(&controls);
    return EditInDialog<CHostParametersDlg>(owner, host);
}

// Only the check state comes back from the row; the name and address change only through the
// dialog.
void CPluginConfigPage::ReadRow(int row, HOST_PARAMS& host) { host.enabled = List().CheckState(row) ? 1 : 0; }

void CPluginConfigPage::TranslateTexts() {
    CListPage::TranslateTexts();
    SetControlTextsByKey(Handle(), {{IDC_HOSTS_IMPORT, L"IMPORT"}, {IDC_HOSTS_EXPORT, L"EXPORT"}});
}

std::vector<vx::win::ResizeRule> CPluginConfigPage::ResizeRules() const {
    std::vector<vx::win::ResizeRule> rules = CListPage::ResizeRules();
    rules.push_back({IDC_HOSTS_IMPORT, vx::win::kMoveX | vx::win::kMoveY});
    rules.push_back({IDC_HOSTS_EXPORT, vx::win::kMoveX | vx::win::kMoveY});
    return rules;
}

void CPluginConfigPage::OnImport() {
    std::wstring path;
    if (!vx::win::ChooseFileToOpen(::GetActiveWindow(), HostsFileDialogOptions(OFN_FILEMUSTEXIST), path)) return;
    HostList hosts;
    // A file that cannot be read or holds no entry adds nothing.
    if (!ReadHostsFile(path, hosts)) return;
    for (HOST_PARAMS& host : hosts) {
        // The row is appended before the host is moved into Records(), so row i keeps matching
        // record i.
        AppendRow(host);
        Records().Add(std::move(host));
    }
    UpdateButtons();
}

// The rows are written as they stand, check boxes included; an entry that is
// not a valid hosts line is left out of the file, as when the hosts file itself
// is written.
void CPluginConfigPage::OnExport() {
    std::wstring path;
    if (!vx::win::ChooseFileToSave(::GetActiveWindow(), HostsFileDialogOptions(OFN_OVERWRITEPROMPT), path)) return;
    // The file starts directly with the entry lines, in the default ANSI encoding.
    WriteHostsFile(path, L"", RowEntries());
}

HostList CPluginConfigPage::RowEntries() const {
    HostList hosts;
    ListView list = List();
    for (int row = 0; row < list.ItemCount(); ++row)
        hosts.push_back({list.ItemText(row, 0), list.ItemText(row, 1), list.CheckState(row) ? 1 : 0});
    return hosts;
}

}  // namespace vx
