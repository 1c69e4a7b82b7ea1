#pragma once
// CInputIPDlg: the small modal dialog that asks for one DNS or WINS server
// address. Its caption and label are the caller's; OK accepts only a whole
// IPv4 address (all four fields filled, not 0.0.0.0): anything else beeps and
// leaves the dialog open with the focus in the address.
//
//   CInputIPDlg dialog(Translate(L"DNS"), Translate(L"DNS_SERVER"));
//   if (dialog.DoModal(::GetActiveWindow()) == IDOK) use(dialog.Address());
#include <string>

#include "wtl/dialog_impl.h"

namespace vx {

class CInputIPDlg : public vx::win::DialogImpl {
public:
    CInputIPDlg(std::wstring caption, std::wstring label);

    // Empty until the dialog closes with OK; then the dotted address.
    const std::wstring& Address() const { return address_; }

    bool ProcessWindowMessage(vx::win::Message& m) override;

private:
    void OnInitDialog();
    void OnOK();

    std::wstring caption_;
    std::wstring label_;
    std::wstring address_;
};

}  // namespace vx
