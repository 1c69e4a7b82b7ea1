/*
 * Implements the server-address dialog. It centres itself, shows the address it holds, and uses
 * the caller's caption and label. It closes with OK only once the address control holds a full,
 * nonzero address.
 */
#include "network_input_ip_dialog.h"

#include <commctrl.h>

#include "network_address_field.h"
#include "network_resources.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {

CInputIPDlg::CInputIPDlg(std::wstring caption, std::wstring label)
    : DialogImpl(IDD_INPUT_IP), caption_(std::move(caption)), label_(std::move(label)) {}

bool CInputIPDlg::ProcessWindowMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG:
        OnInitDialog();
        return m.Handled(TRUE);
    case WM_COMMAND:
        if (m.CommandId() == IDOK) return OnOK(), m.Handled();
        if (m.CommandId() == IDCANCEL) return EndDialog(IDCANCEL), m.Handled();
        break;
    }
    return false;
}

void CInputIPDlg::OnInitDialog() {
    Center();
    ShowAddress(Item(IDC_INPUT_ADDRESS), address_);
    SetText(caption_);
    Item(IDC_INPUT_LABEL).SetText(label_);
    SetControlTextsByKey(Handle(), {{IDOK, L"OK"}, {IDCANCEL, L"CANCEL"}});
}

void CInputIPDlg::OnOK() {
    vx::win::Window field = Item(IDC_INPUT_ADDRESS);
    std::wstring address = ReadAddress(field);
    if (FilledAddressFields(field) != 4 || !IsAddressSet(address)) {
        ::MessageBeep(MB_OK);
        field.Send(IPM_SETFOCUS, 0);
        return;
    }
    address_ = std::move(address);
    EndDialog(IDOK);
}

}  // namespace vx
