#include "dialog_impl.h"

#include "module.h"

namespace vx::win {
namespace {

// The object whose dialog is being made on this thread; the dialog's first
// message (WM_SETFONT comes before WM_INITDIALOG) ties it to the object.
thread_local DialogImpl* creatingDialog = nullptr;

class CreationScope {
public:
    explicit CreationScope(DialogImpl* dialog) : outer_(creatingDialog) { creatingDialog = dialog; }
    ~CreationScope() { creatingDialog = outer_; }

private:
    DialogImpl* outer_;
};

// The dialog manager sends the click of a push button pressed by the keys
// (Enter on it) to the dialog it runs, even when the button sits in a page
// inside that dialog; the click goes on to the button's own parent, as a
// click of the mouse would. True when it was sent on.
bool SendClickToButtonsParent(HWND dialog, const Message& m) {
    if (m.id != WM_COMMAND || HIWORD(m.wParam) != BN_CLICKED || m.lParam == 0) return false;
    HWND button = reinterpret_cast<HWND>(m.lParam);
    HWND parent = ::GetParent(button);
    if (parent == dialog || !::IsChild(dialog, button)) return false;
    const auto code = ::SendMessageW(button, WM_GETDLGCODE, 0, 0);
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0) return false;
    ::SendMessageW(parent, WM_COMMAND, m.wParam, m.lParam);
    return true;
}

}  // namespace

DialogImpl::~DialogImpl() {
    if (handle_ == nullptr) return;
    HWND window = handle_;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    handle_ = nullptr;
    ::DestroyWindow(window);
}

INT_PTR DialogImpl::DoModal(HWND owner) {
    if (handle_ != nullptr) return -1;
    CreationScope scope(this);
    return ::DialogBoxParamW(ThisModule(), MAKEINTRESOURCEW(resourceId_), owner, Procedure,
                             reinterpret_cast<LPARAM>(this));
}

HWND DialogImpl::Create(HWND parent) {
    if (handle_ != nullptr) return nullptr;
    CreationScope scope(this);
    HWND window = ::CreateDialogParamW(ThisModule(), MAKEINTRESOURCEW(resourceId_), parent, Procedure,
                                       reinterpret_cast<LPARAM>(this));
    return window == nullptr ? nullptr : handle_;
}

INT_PTR CALLBACK DialogImpl::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<DialogImpl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        self = creatingDialog;
        if (self == nullptr) return FALSE;
        creatingDialog = nullptr;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->handle_ = window;
    }

    Message m{window, message, wParam, lParam};
    bool handled = SendClickToButtonsParent(window, m) || self->ProcessWindowMessage(m);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
    }
    // Unhandled, the dialog manager gives the focus to the first control.
    if (!handled) return message == WM_INITDIALOG ? TRUE : FALSE;
    return Answer(window, m);
}

// A dialog procedure returns most answers through DWLP_MSGRESULT; these few
// messages take theirs as the procedure's own return value.
INT_PTR DialogImpl::Answer(HWND window, const Message& m) {
    switch (m.id) {
    case WM_INITDIALOG:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_COMPAREITEM:
    case WM_QUERYDRAGICON:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return m.result;
    default:
        ::SetWindowLongPtrW(window, DWLP_MSGRESULT, m.result);
        return TRUE;
    }
}

}  // namespace vx::win
