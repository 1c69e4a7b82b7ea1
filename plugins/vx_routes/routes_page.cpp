/*
 * Implements the route dialog and the list page of routes. The list page framework calls these
 * overrides: AddColumns sets up the columns, ShowRecord fills a row from a ROUTE, EditRecord opens
 * CRouteDlg on a route, and ReadRow takes the row's check box back into `enabled`. CRouteDlg shows
 * the three addresses in IP address controls, the metric as text and the persistence as a check
 * box. On OK it changes the caller's route only when every field can be read.
 */
#include "routes_page.h"

#include <commctrl.h>

#include <cwchar>
#include <optional>
#include <string>

#include "plugin_sdk/dialog_functions.h"
#include "plugin_sdk/plugin_language.h"
#include "routes_resources.h"

namespace vx {
namespace {

// An IP address control shows the address in network byte order as its own
// host-order number (the first number in the highest byte).
void ShowAddress(vx::win::Window control, const std::wstring& text) {
    std::optional<uint32_t> address = ParseIpv4(text);
    if (!address) {
        // Text that does not parse, such as an empty one, leaves the control blank.
        control.Send(IPM_CLEARADDRESS);
        return;
    }
    uint32_t a = *address;
    control.Send(IPM_SETADDRESS, 0,
                 MAKEIPADDRESS(a & 0xFF, (a >> 8) & 0xFF, (a >> 16) & 0xFF, a >> 24));
}

// The address when all four fields are filled.
std::optional<std::wstring> ReadAddress(vx::win::Window control) {
    DWORD address = 0;
    // IPM_GETADDRESS returns the number of non-blank fields, so anything other than 4 means the
    // address is only partly filled.
    if (control.Send(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)) != 4) return std::nullopt;
    return std::to_wstring(FIRST_IPADDRESS(address)) + L'.' + std::to_wstring(SECOND_IPADDRESS(address)) + L'.' +
           std::to_wstring(THIRD_IPADDRESS(address)) + L'.' + std::to_wstring(FOURTH_IPADDRESS(address));
}

std::optional<uint32_t> ReadUnsigned(const std::wstring& text) {
    // Ten digits always fit in an unsigned long long, so the sum cannot overflow before the range
    // check. "4294967296" passes the length check but is refused below, while a sign or a space is
    // refused in the loop.
    if (text.empty() || text.size() > 10) return std::nullopt;
    unsigned long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    if (value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<uint32_t>(value);
}

}  // namespace

CRouteDlg::CRouteDlg(ROUTE& route) : CRecordDialog(IDD_ROUTE), route_(route) {
    // The address fields are IP address controls.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_INTERNET_CLASSES};
    // This must run before the dialog is created, or its IP address controls cannot be made.
    InitCommonControlsEx(&controls);
}

bool CRouteDlg::OnInitDialog() {
    ShowAddress(Item(IDC_ROUTE_DESTINATION), route_.destination);
    ShowAddress(Item(IDC_ROUTE_MASK), route_.mask);
    ShowAddress(Item(IDC_ROUTE_GATEWAY), route_.gateway);
    Item(IDC_ROUTE_METRIC).SetText(std::to_wstring(route_.metric));
    // The check box states 0, 1 and 2 are unchecked, checked and indeterminate; any other stored
    // value shows as unchecked.
    bool known = route_.persistent >= 0 && route_.persistent <= 2;
    Item(IDC_ROUTE_PERSISTENT).Send(BM_SETCHECK, known ? route_.persistent : BST_UNCHECKED);
    TranslateTexts();
    return true;
}

void CRouteDlg::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_ROUTE_DESTINATION_LABEL, L"DESTINATION"},
        {IDC_ROUTE_MASK_LABEL, L"MASK"},
        {IDC_ROUTE_GATEWAY_LABEL, L"GATEWAY"},
        {IDC_ROUTE_METRIC_LABEL, L"METRIC"},
        {IDC_ROUTE_PERSISTENT, L"PERSISTENT"},
        {IDOK, L"OK"},
        {IDCANCEL, L"CANCEL"},
    }, L"ROUTE");
}

bool CRouteDlg::OnOk() {
    // Works on a copy, so a refusal partway through leaves route_ untouched.
    ROUTE taken = route_;
    auto refuse = [this](int id) {
        ::MessageBeep(MB_ICONWARNING);
        Item(id).SetFocus();
        return false;
    };
    std::optional<std::wstring> destination = ReadAddress(Item(IDC_ROUTE_DESTINATION));
    if (!destination) return refuse(IDC_ROUTE_DESTINATION);
    std::optional<std::wstring> mask = ReadAddress(Item(IDC_ROUTE_MASK));
    if (!mask) return refuse(IDC_ROUTE_MASK);
    std::optional<std::wstring> gateway = ReadAddress(Item(IDC_ROUTE_GATEWAY));
    if (!gateway) return refuse(IDC_ROUTE_GATEWAY);
    std::optional<uint32_t> metric = ReadUnsigned(GetDlgItemString(Handle(), IDC_ROUTE_METRIC));
    if (!metric) return refuse(IDC_ROUTE_METRIC);
    taken.destination = *destination;
    taken.mask = *mask;
    taken.gateway = *gateway;
    taken.metric = *metric;
    // An indeterminate box reads as 0, so a route stored with 2 is saved as 0 after OK.
    taken.persistent = Item(IDC_ROUTE_PERSISTENT).Send(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    route_ = std::move(taken);
    return true;
}

void CPluginConfigPage::AddColumns(vx::win::ListView list) {
    // Four text columns behind the row's check box; the names are keys for the language texts.
    AddCheckedColumns(list, {L"DESTINATION", L"MASK", L"GATEWAY", L"METRIC"});
}

void CPluginConfigPage::ShowRecord(int row, const ROUTE& route) {
    List().SetItemText(row, 0, route.destination);
    List().SetItemText(row, 1, route.mask);
    List().SetItemText(row, 2, route.gateway);
    List().SetItemText(row, 3, std::to_wstring(route.metric));
    // Any non-zero `enabled` checks the box.
    List().SetCheckState(row, route.enabled != 0);
}

bool CPluginConfigPage::EditRecord(HWND owner, ROUTE& route) {
    return EditInDialog<CRouteDlg>(owner, route);
}

// Only `enabled` is read back from the row; the other fields change only through the dialog.
void CPluginConfigPage::ReadRow(int row, ROUTE& route) { route.enabled = List().CheckState(row) ? 1 : 0; }

}  // namespace vx
