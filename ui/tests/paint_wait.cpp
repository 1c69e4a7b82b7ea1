/*
 * Polls a window and its visible children until none has an update region left, giving up after
 * five seconds.
 */
#include "paint_wait.h"

namespace vx::uitest {
namespace {

BOOL CALLBACK FindUnpainted(HWND window, LPARAM found) {
    // Hidden children are skipped; returning FALSE ends the enumeration at the first child still
    // waiting to paint.
    if (!IsWindowVisible(window) || !GetUpdateRect(window, nullptr, FALSE)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

bool HasUnpaintedPart(HWND window) {
    bool found = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    if (!found) EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

bool WaitUntilPainted(HWND window) {
    const DWORD end = GetTickCount() + 5000;
    while (HasUnpaintedPart(window)) {
        // The signed difference keeps the deadline right when the tick count wraps.
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
        Sleep(10);
    }
    return true;
}

}  // namespace vx::uitest
