/*
 * Ties a WindowImpl object to a window through GWLP_USERDATA and routes messages through the
 * static Procedure. Procedure calls ProcessWindowMessage and passes unhandled messages to the
 * saved default procedure. Create stores the class's default in pendingDefault_ and sets the
 * thread-local creatingWindow, so the first message binds the object inside CreateWindowExW.
 * SubclassWindow instead swaps an existing window's procedure and saves the old one in a window
 * property. Release and the WM_NCDESTROY branch both clear the user data and the object's fields,
 * so either the object or the window may go first.
 */
#include "window_impl.h"

#include "module.h"

namespace vx::win {
namespace {

// The object whose window CreateWindowExW is making on this thread: the new
// window's first message ties it to the object, before WM_NCCREATE.
thread_local WindowImpl* creatingWindow = nullptr;

// A subclassed window keeps its own procedure here too, for the messages that
// reach this module's procedure after the object has let go while another
// procedure was put over it.
constexpr wchar_t kOwnProcedure[] = L"VxOwnProcedure";

WindowImpl* BoundObject(HWND window) {
    return reinterpret_cast<WindowImpl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Serves messages for windows with no bound object: a released window still under another
// procedure uses the property saved at subclassing; any other window uses the default recorded for
// its class name.
LRESULT Unbound(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto procedure = reinterpret_cast<WNDPROC>(::GetPropW(window, kOwnProcedure));
    if (procedure == nullptr) {
        wchar_t className[256] = {};
        ::GetClassNameW(window, className, 256);
        procedure = DefaultProcedureOf(className);
    }
    if (message == WM_NCDESTROY) ::RemovePropW(window, kOwnProcedure);
    return ::CallWindowProcW(procedure, window, message, wParam, lParam);
}

}  // namespace

WindowImpl::~WindowImpl() {
    if (handle_ == nullptr) return;
    HWND window = handle_;
    // created_ is read before Release clears it: only a window this object made is destroyed, and
    // a subclassed one is just handed back.
    bool created = created_;
    Release();
    if (created) ::DestroyWindow(window);
}

HWND WindowImpl::Create(HWND parent, const RECT& rect, DWORD style, DWORD exStyle, UINT controlId,
                        const wchar_t* title) {
    if (handle_ != nullptr) return nullptr;
    WindowClass windowClass = GetWindowClass();
    pendingDefault_ = RegisterWindowClass(windowClass, Procedure);
    if (pendingDefault_ == nullptr) return nullptr;

    // Saving and restoring the outer value lets a window created during another window's creation
    // bind to its own object.
    WindowImpl* outer = creatingWindow;
    creatingWindow = this;
    HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId)) : nullptr;
    HWND window = ::CreateWindowExW(exStyle, windowClass.name, title, style, rect.left, rect.top,
                                    rect.right - rect.left, rect.bottom - rect.top, parent, menuOrId, ThisModule(),
                                    nullptr);
    creatingWindow = outer;
    if (window == nullptr) return nullptr;
    created_ = true;
    // handle_ rather than window is returned, because Bind set it from inside CreateWindowExW's
    // first message.
    return handle_;
}

bool WindowImpl::SubclassWindow(HWND window) {
    if (handle_ != nullptr || !::IsWindow(window) || BoundObject(window) != nullptr) return false;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowImpl::Procedure)));
    ::SetPropW(window, kOwnProcedure, reinterpret_cast<HANDLE>(previous));
    Bind(window, previous);
    return true;
}

HWND WindowImpl::UnsubclassWindow() {
    if (handle_ == nullptr || created_) return nullptr;
    auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(handle_, GWLP_WNDPROC));
    // Another procedure put over this one may still call it; restoring the old procedure would cut
    // that one out, so the object keeps the window.
    if (current != &WindowImpl::Procedure) return nullptr;
    HWND window = handle_;
    Release();
    return window;
}

void WindowImpl::Bind(HWND window, WNDPROC defaultProcedure) {
    handle_ = window;
    defaultProcedure_ = defaultProcedure;
}

// Lets go of a window that still exists: later messages take the window's
// own course without this object.
void WindowImpl::Release() {
    auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(handle_, GWLP_WNDPROC));
    // The old procedure goes back only while this one is on top; otherwise the property stays, for
    // the messages that reach Unbound through the other procedure's chain.
    if (current == &WindowImpl::Procedure) {
        ::SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(defaultProcedure_));
        ::RemovePropW(handle_, kOwnProcedure);
    }
    ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    handle_ = nullptr;
    defaultProcedure_ = nullptr;
    created_ = false;
}

LRESULT CALLBACK WindowImpl::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowImpl* self = BoundObject(window);
    if (self == nullptr) {
        self = creatingWindow;
        if (self == nullptr) return Unbound(window, message, wParam, lParam);
        // Cleared at once, so only the first window to send a message during Create binds to the
        // object.
        creatingWindow = nullptr;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->Bind(window, self->pendingDefault_);
    }

    Message m{window, message, wParam, lParam};
    bool handled = self->ProcessWindowMessage(m);
    if (message != WM_NCDESTROY) return handled ? m.result : self->DefaultProcedure(m);

    // At WM_NCDESTROY the default procedure runs before the fields are cleared, since
    // DefaultProcedure reads defaultProcedure_.
    LRESULT result = handled ? m.result : self->DefaultProcedure(m);
    ::RemovePropW(window, kOwnProcedure);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
    self->defaultProcedure_ = nullptr;
    self->created_ = false;
    return result;
}

}  // namespace vx::win
