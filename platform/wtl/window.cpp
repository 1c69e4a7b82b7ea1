/*
 * Implements Window's out-of-line operations, plus the focus hand-off that Show and Enable run
 * before a control is hidden or disabled. Through Holds and TakesFocus, HandFocusOn checks that
 * the focus sits inside the leaving window and that the target can accept it. It then asks the
 * root dialog to move the focus there.
 */
#include "window.h"

namespace vx::win {
namespace {

bool Holds(HWND window, HWND focus) { return focus != nullptr && (focus == window || ::IsChild(window, focus)); }

bool TakesFocus(HWND leaving, HWND window) {
    return window != nullptr && ::IsWindowVisible(window) && ::IsWindowEnabled(window) && !Holds(leaving, window);
}

}  // namespace

void HandFocusOn(HWND leaving, HWND next) {
    HWND dialog = ::GetAncestor(leaving, GA_ROOT);
    // There is nothing to do when the window has no root, is itself the root, or neither it nor a
    // window inside it has the focus.
    if (dialog == nullptr || dialog == leaving || !Holds(leaving, ::GetFocus())) return;
    // Falls back to the next tab stop after the leaving window when the given target is null,
    // hidden, disabled or inside the leaving window.
    if (!TakesFocus(leaving, next)) next = ::GetNextDlgTabItem(dialog, leaving, FALSE);
    if (!TakesFocus(leaving, next)) return;
    ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
}

bool Window::Show(int command, HWND focusTo) const {
    // Runs before ShowWindow because a hidden window has already lost the focus, and Holds would
    // then find nothing to hand on.
    if (command == SW_HIDE) HandFocusOn(handle_, focusTo);
    return ::ShowWindow(handle_, command) != FALSE;
}

bool Window::Enable(bool enable, HWND focusTo) const {
    if (!enable) HandFocusOn(handle_, focusTo);
    return ::EnableWindow(handle_, enable) != FALSE;
}

std::wstring Window::Text() const {
    int length = ::GetWindowTextLengthW(handle_);
    if (length <= 0) return {};
    // One slot more for the terminator. The result is cut to what was actually copied, which can
    // be fewer characters than the reported length.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

// Clears remove first and then sets add, so a bit named in both ends up set.
void Window::ModifyStyle(DWORD remove, DWORD add) const {
    ::SetWindowLongPtrW(handle_, GWL_STYLE, static_cast<LONG_PTR>((Style() & ~remove) | add));
}

void Window::ModifyStyleEx(DWORD remove, DWORD add) const {
    ::SetWindowLongPtrW(handle_, GWL_EXSTYLE, static_cast<LONG_PTR>((ExStyle() & ~remove) | add));
}

RECT Window::ClientRect() const {
    RECT rect{};
    ::GetClientRect(handle_, &rect);
    return rect;
}

RECT Window::WindowRect() const {
    RECT rect{};
    ::GetWindowRect(handle_, &rect);
    return rect;
}

RECT Window::RectInParent() const {
    RECT rect = WindowRect();
    ::MapWindowPoints(nullptr, ::GetParent(handle_), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool Window::Center(HWND over) const {
    if (over == nullptr) over = (Style() & WS_CHILD) ? ::GetParent(handle_) : ::GetWindow(handle_, GW_OWNER);
    RECT area{};
    if (over != nullptr && ::IsWindowVisible(over) && !::IsIconic(over)) {
        ::GetWindowRect(over, &area);
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    RECT self = WindowRect();
    int width = self.right - self.left;
    int height = self.bottom - self.top;
    // Example: an area from 0 to 1000 wide and a 200-wide window give x = 0 + (1000 - 200) / 2 =
    // 400.
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    if (Style() & WS_CHILD) {
        // The centred position is in screen coordinates, but a child's position must be given in
        // its parent's client coordinates.
        POINT corner{x, y};
        ::ScreenToClient(::GetParent(handle_), &corner);
        x = corner.x;
        y = corner.y;
    }
    return ::SetWindowPos(handle_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace vx::win
