/*
 * Base for the network page's adapter tabs. Each tab resizes its controls by the rules it is
 * given, stores itself on IDOK and hands other commands to OnCommand. When made to exchange on
 * show, it fills from its record as it appears and stores as it is hidden. Messages it leaves
 * unhandled go to the resizer, then are reflected to child controls.
 */
#include "network_tabs.h"

#include "wtl/reflection.h"

namespace vx {

CAdapterTab::CAdapterTab(UINT dialogId, std::vector<vx::win::ResizeRule> resizeRules, bool exchangesOnShow)
    : DialogImpl(dialogId), resizeRules_(std::move(resizeRules)), exchangesOnShow_(exchangesOnShow) {}

bool CAdapterTab::ProcessWindowMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG:
        // The resizer is set up before the subclass's OnInitDialog runs.
        resize_.Init(Handle(), resizeRules_, false);
        OnInitDialog();
        return m.Handled(FALSE);
    case WM_COMMAND:
        if (m.CommandId() == IDOK) return m.Handled(DoDataExchange(1));
        if (OnCommand(static_cast<int>(m.CommandId()))) return m.Handled();
        break;
    case WM_WINDOWPOSCHANGED:
        // Goes on to the dialog's own handling, which sizes the tab.
        if (exchangesOnShow_) {
            // The flags tell whether this position change shows or hides the tab.
            UINT flags = m.Param<WINDOWPOS>().flags;
            if (flags & SWP_SHOWWINDOW) {
                DoDataExchange(0);
            } else if (flags & SWP_HIDEWINDOW) {
                DoDataExchange(1);
            }
        }
        break;
    }
    if (resize_.ProcessWindowMessage(m)) return true;
    return vx::win::ReflectNotifications(m);
}

void CAdapterTab::EnableControls(bool enable) const {
    // Only direct children are walked, so controls inside a child window keep their state.
    for (HWND child = ::GetWindow(Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        vx::win::Window(child).Enable(enable);
}

}  // namespace vx
