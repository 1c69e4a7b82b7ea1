#pragma once
// Notification reflection: a parent hands a control's notification back to
// the control that sent it, so that the control's own class handles its
// drawing and its notifications. The control receives Reflected(message)
// with the same parameters.
#include "message.h"

namespace vx::win {

// Reflects WM_NOTIFY and the owner-draw messages WM_DRAWITEM, WM_MEASUREITEM,
// WM_COMPAREITEM and WM_DELETEITEM that come from a control (menus' owner-draw
// messages stay with the parent). Handled, with the control's answer, when
// the sending control exists; every other message is left alone.
bool ReflectNotifications(Message& m);

}  // namespace vx::win
