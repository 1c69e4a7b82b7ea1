/*
 * A base dialog that routes WM_INITDIALOG to the derived OnInitDialog and ends on OK or Cancel.
 */
#include "dialogs/html_page_dlg.h"

namespace vx {

bool CHTMLPageDlg::ProcessWindowMessage(win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG: return m.Handled(OnInitDialog());
    case WM_COMMAND:
        if (m.CommandId() == IDOK || m.CommandId() == IDCANCEL) {
            // The dialog's result is the ID of the command that closed it.
            EndDialog(m.CommandId());
            return m.Handled();
        }
        break;
    }
    return false;
}

}  // namespace vx
