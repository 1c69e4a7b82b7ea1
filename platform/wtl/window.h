#pragma once
// A window handle with the operations the program's windows use. It does not
// own the window: copying it copies the handle, destroying it leaves the
// window alone.
#include <windows.h>

#include <string>

namespace vx::win {

// True when the calling thread made the window: only that thread can destroy
// it, and changing it from another thread waits for the owner to answer.
inline bool OwnedByThisThread(HWND window) {
    return ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
}

// To be called before a control is disabled or hidden. A disabled or hidden
// window loses the keyboard focus and nothing gives it back, so the dialog's
// keys (Tab, Enter, Esc) would be dead until a click. When the control, or a
// window inside it, holds the focus, the top-level dialog (the one that holds
// the pages) moves it with WM_NEXTDLGCTL, which also gives the default push
// button its look back: to `next` when that can take the focus, else to the
// control after this one in tab order.
void HandFocusOn(HWND leaving, HWND next = nullptr);

class Window {
public:
    Window() = default;
    explicit Window(HWND handle) : handle_(handle) {}

    HWND Handle() const { return handle_; }
    operator HWND() const { return handle_; }
    bool IsWindow() const { return handle_ != nullptr && ::IsWindow(handle_); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(handle_, message, wParam, lParam);
    }
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(handle_, message, wParam, lParam) != FALSE;
    }

    Window Item(int controlId) const { return Window(::GetDlgItem(handle_, controlId)); }
    int ControlId() const { return ::GetDlgCtrlID(handle_); }
    Window Parent() const { return Window(::GetParent(handle_)); }

    std::wstring Text() const;
    bool SetText(const std::wstring& text) const { return ::SetWindowTextW(handle_, text.c_str()) != FALSE; }

    // Hiding (SW_HIDE) or disabling a window that holds the keyboard focus
    // hands the focus on first, to `focusTo` when that can take it
    // (HandFocusOn). Show answers whether the window was visible before,
    // Enable whether it was disabled before.
    bool Show(int command, HWND focusTo = nullptr) const;
    bool IsVisible() const { return ::IsWindowVisible(handle_) != FALSE; }
    bool Enable(bool enable, HWND focusTo = nullptr) const;
    bool IsEnabled() const { return ::IsWindowEnabled(handle_) != FALSE; }
    HWND SetFocus() const { return ::SetFocus(handle_); }

    DWORD Style() const { return static_cast<DWORD>(::GetWindowLongPtrW(handle_, GWL_STYLE)); }
    DWORD ExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(handle_, GWL_EXSTYLE)); }
    void ModifyStyle(DWORD remove, DWORD add) const;
    void ModifyStyleEx(DWORD remove, DWORD add) const;

    RECT ClientRect() const;
    RECT WindowRect() const;
    // The window's rectangle in its parent's client coordinates.
    RECT RectInParent() const;
    bool SetPos(HWND insertAfter, const RECT& rect, UINT flags) const {
        return ::SetWindowPos(handle_, insertAfter, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, flags) != FALSE;
    }
    bool Move(const RECT& rect, bool repaint = true) const {
        return ::MoveWindow(handle_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint) !=
               FALSE;
    }
    // Centres the window over the given window, or when none is given over its
    // owner (its parent, for a child window); over the work area when that
    // window is missing, hidden or minimised.
    bool Center(HWND over = nullptr) const;

    HFONT Font() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }
    void SetFont(HFONT font, bool redraw = true) const { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }

    bool Invalidate(bool erase = true) const { return ::InvalidateRect(handle_, nullptr, erase) != FALSE; }
    bool Update() const { return ::UpdateWindow(handle_) != FALSE; }
    bool IsDialogMessage(MSG& message) const { return ::IsDialogMessageW(handle_, &message) != FALSE; }

protected:
    HWND handle_ = nullptr;
};

}  // namespace vx::win
