/*
 * Finds the control behind a parent's notification or owner-draw message and sends it the
 * reflected message, so the control's own procedure gives the parent's answer.
 */
#include "reflection.h"

namespace vx::win {
namespace {

HWND SendingControl(const Message& m) {
    switch (m.id) {
    case WM_NOTIFY:
        return m.Notify().hwndFrom;
    case WM_DRAWITEM: {
        const auto& item = m.Param<DRAWITEMSTRUCT>();
        return item.CtlType == ODT_MENU ? nullptr : item.hwndItem;
    }
    case WM_MEASUREITEM: {
        const auto& item = m.Param<MEASUREITEMSTRUCT>();
        // MEASUREITEMSTRUCT carries no window handle, so the control is looked up by its id among
        // the parent's children.
        return item.CtlType == ODT_MENU ? nullptr : ::GetDlgItem(m.window, static_cast<int>(item.CtlID));
    }
    case WM_COMPAREITEM:
        return m.Param<COMPAREITEMSTRUCT>().hwndItem;
    case WM_DELETEITEM:
        return m.Param<DELETEITEMSTRUCT>().hwndItem;
    default:
        return nullptr;
    }
}

}  // namespace

bool ReflectNotifications(Message& m) {
    HWND control = SendingControl(m);
    // A handle that no longer names a window is not sent to.
    if (control == nullptr || !::IsWindow(control)) return false;
    return m.Handled(::SendMessageW(control, Reflected(m.id), m.wParam, m.lParam));
}

}  // namespace vx::win
