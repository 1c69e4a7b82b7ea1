/*
 * Routes a record dialog's messages. Init prepares and fills it, IDOK closes only when OnOk
 * succeeds, IDCANCEL always closes, and the rest reach OnMessage.
 */
#include "record_dialog.h"

namespace vx {

bool CRecordDialog::ProcessWindowMessage(vx::win::Message& m) {
    if (m.id == WM_INITDIALOG) {
        ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        Center();
        return m.Handled(OnInitDialog() ? TRUE : FALSE);
    }
    if (m.IsCommand(IDOK)) {
        if (OnOk()) EndDialog(IDOK);
        return m.Handled();
    }
    if (m.IsCommand(IDCANCEL)) {
        EndDialog(IDCANCEL);
        return m.Handled();
    }
    return OnMessage(m);
}

}  // namespace vx
