/*
 * A modal dialog for a group's name: the name field is loaded into the edit box on start, read
 * back on Save, and refused when empty.
 */
#include "dialogs/group_dlg.h"

#include "dialogs/dialog_text.h"
#include "engine/language_table.h"
#include "resources/ui_resources.h"
#include "wtl/data_exchange.h"

namespace vx {

CGroupDlg::CGroupDlg(const CLanguageTable& language) : win::DialogImpl(IDD_GROUP), language_(language) {}

bool CGroupDlg::OnInitDialog() {
    Center();
    // false copies the name field into the edit box; OnSave passes true to read it back.
    win::ExchangeText(Handle(), IDC_GROUP_NAME, name, false);
    SetCaptions(language_, Handle(), {{IDOK, L"SAVE"}, {IDCANCEL, L"CANCEL"}, {IDC_GROUP_NAME_LABEL, L"GROUP_NAME"}},
                L"GROUP");
    // Returning true lets the system give the default control the focus.
    return true;
}

void CGroupDlg::OnSave() {
    win::ExchangeText(Handle(), IDC_GROUP_NAME, name, true);
    if (name.empty()) {
        ShowLanguageMessage(language_, Handle(), L"ERROR_INPUT_GROUP_NAME", L"ERROR", MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}

bool CGroupDlg::ProcessWindowMessage(win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG: return m.Handled(OnInitDialog());
    case WM_COMMAND:
        // Only clicks and accelerator commands (code 0) count; Enter and Esc arrive as IDOK and
        // IDCANCEL with code 0 as well.
        if (m.CommandCode() != 0) break;
        if (m.CommandId() == IDOK) {
            OnSave();
            return m.Handled();
        }
        if (m.CommandId() == IDCANCEL) {
            EndDialog(IDCANCEL);
            return m.Handled();
        }
        break;
    }
    return false;
}

}  // namespace vx
