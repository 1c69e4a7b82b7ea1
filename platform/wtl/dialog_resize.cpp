/*
 * Records each control's rectangle at setup. On WM_SIZE it offsets or stretches each rectangle by
 * how far the client size has moved from the recorded size, placing all controls in one deferred
 * batch. With keepMinimum, the window size at setup becomes the smallest tracking size through
 * WM_GETMINMAXINFO. Until Init runs, dialog_ is null and no message is handled.
 */
#include "dialog_resize.h"

#include <algorithm>

#include "window.h"

namespace vx::win {

bool DialogResize::Init(HWND dialog, const std::vector<ResizeRule>& rules, bool keepMinimum) {
    Window window(dialog);
    dialog_ = dialog;
    RECT client = window.ClientRect();
    // The client rectangle starts at 0,0, so right and bottom are the width and height.
    initialClient_ = {client.right, client.bottom};
    minimum_ = {};
    if (keepMinimum) {
        RECT outer = window.WindowRect();
        minimum_ = {outer.right - outer.left, outer.bottom - outer.top};
    }
    placements_.clear();
    bool allFound = true;
    for (const ResizeRule& rule : rules) {
        Window control = window.Item(rule.controlId);
        if (control.Handle() == nullptr) {
            allFound = false;
            continue;
        }
        placements_.push_back({control.Handle(), rule.anchors, control.RectInParent()});
    }
    return allFound;
}

bool DialogResize::ProcessWindowMessage(Message& m) {
    if (m.window != dialog_) return false;
    if (m.id == WM_SIZE) {
        // The resize is skipped while minimized, so the controls keep their places for the
        // restore.
        if (m.wParam != SIZE_MINIMIZED) Arrange(LOWORD(m.lParam), HIWORD(m.lParam));
        return false;
    }
    if (m.id == WM_GETMINMAXINFO && HasMinimumSize()) {
        m.Param<MINMAXINFO>().ptMinTrackSize = {minimum_.cx, minimum_.cy};
        return m.Handled(0);
    }
    return false;
}

void DialogResize::Arrange(int width, int height) const {
    int dx = width - initialClient_.cx;
    // For example, if the client was 400x300 and is now 500x280, dx is 100 and dy is -20: a kSizeX
    // control spanning 10 to 110 then spans 10 to 210.
    int dy = height - initialClient_.cy;
    HDWP positions = ::BeginDeferWindowPos(static_cast<int>(placements_.size()));
    for (const Placement& placement : placements_) {
        RECT rect = placement.initial;
        if (placement.anchors & kMoveX) ::OffsetRect(&rect, dx, 0);
        if (placement.anchors & kMoveY) ::OffsetRect(&rect, 0, dy);
        // When the dialog is smaller than at setup, max stops the right edge from passing the
        // left, giving zero width rather than a negative one.
        if (placement.anchors & kSizeX) rect.right = std::max(rect.left, rect.right + dx);
        if (placement.anchors & kSizeY) rect.bottom = std::max(rect.top, rect.bottom + dy);
        // If a deferral fails the handle becomes null, and the remaining controls are not moved.
        if (positions == nullptr) continue;
        positions = ::DeferWindowPos(positions, placement.control, nullptr, rect.left, rect.top,
                                     rect.right - rect.left, rect.bottom - rect.top,
                                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (positions != nullptr) ::EndDeferWindowPos(positions);
}

}  // namespace vx::win
