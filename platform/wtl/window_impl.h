#pragma once
// A window whose messages reach a C++ object. The object's address is kept in
// the window's user data; one window procedure finds it there and calls
// ProcessWindowMessage, and whatever that leaves unhandled goes on to the
// procedure the window would have had without the object: the control's own
// (subclassing), the base class's (a superclass) or DefWindowProcW.
//
// Two ways to tie an object to a window:
// - Create() with the class that GetWindowClass() names: a class of its own,
//   or a superclass of a system control class, so that even the first
//   messages (WM_NCCREATE, WM_CREATE) reach the object;
// - SubclassWindow() on an existing window, such as a dialog's control.
// The object lets go of the window at WM_NCDESTROY, so it may outlive it; an
// object destroyed first hands the window back (and destroys it when it
// created it).
#include <windows.h>

#include "message.h"
#include "window.h"
#include "window_class.h"

namespace vx::win {

class WindowImpl : public Window, public MessageHandler {
public:
    WindowImpl() = default;
    WindowImpl(const WindowImpl&) = delete;
    WindowImpl& operator=(const WindowImpl&) = delete;
    virtual ~WindowImpl();

    // Null when the window could not be made (or the object has a window already).
    HWND Create(HWND parent, const RECT& rect, DWORD style, DWORD exStyle = 0, UINT controlId = 0,
                const wchar_t* title = L"");

    // False when the object has a window already, the window does not exist or
    // another object is tied to it.
    virtual bool SubclassWindow(HWND window);
    // Gives the window back its own procedure; null when the object has no
    // subclassed window or another procedure was put over this one since.
    HWND UnsubclassWindow();

    // No message is handled unless a derived class says otherwise.
    bool ProcessWindowMessage(Message&) override { return false; }

protected:
    // The class Create() makes the window of; a class of its own by default.
    virtual WindowClass GetWindowClass() const { return WindowClass{L"VxWindow"}; }

    // Runs the procedure that unhandled messages go to, for a handler that does
    // its own work after (or before) the control's.
    LRESULT DefaultProcedure(const Message& m) const {
        return ::CallWindowProcW(defaultProcedure_, m.window, m.id, m.wParam, m.lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Bind(HWND window, WNDPROC defaultProcedure);
    void Release();

    WNDPROC defaultProcedure_ = nullptr;
    WNDPROC pendingDefault_ = nullptr;
    bool created_ = false;
};

}  // namespace vx::win
