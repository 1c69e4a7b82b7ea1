#include "dialog_impl.h"

#include <utility>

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

// The first window inside `parent` that carries the id, in the order the
// dialog manager looks for the default button: the windows in their order,
// each before the windows inside it.
HWND FirstWindowWithId(HWND parent, int id) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id) return child;
        if (HWND inner = FirstWindowWithId(child, id)) return inner;
    }
    return nullptr;
}

// Without a default button the dialog manager answers Enter with a plain IDOK
// command from the dialog's own OK button.
bool IsPlainOk(HWND dialog, const Message& m) {
    return m.id == WM_COMMAND && m.wParam == IDOK && m.lParam == reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK));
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

    // The dialog manager's own answer to DM_GETDEFID, asked by AnswerDefaultId.
    if (message == DM_GETDEFID && self->askingDefaultId_) return FALSE;

    Message m{window, message, wParam, lParam};
    // Enter's click follows the answer to DM_GETDEFID at once: no later message is it.
    const int enterDefaultId = std::exchange(self->enterDefaultId_, 0);
    if (message == DM_GETDEFID && self->AnswerDefaultId(m)) return Answer(window, m);
    if (enterDefaultId != 0 && IsPlainOk(window, m) && !TakeEnterAsClick(window, enterDefaultId, m))
        return Answer(window, m);
    bool handled = SendClickToButtonsParent(window, m) || self->ProcessWindowMessage(m);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
    }
    // Unhandled, the dialog manager gives the focus to the first control.
    if (!handled) return message == WM_INITDIALOG ? TRUE : FALSE;
    return Answer(window, m);
}

// The dialog manager looks for the default button by its id anywhere in the
// dialog, inside its pages too, and takes the first window that carries it: a
// page's control with the dialog's default id (an IP address field numbers
// its four edit boxes 1, which is IDOK) would take Enter in place of the
// dialog's own button, or drop it while that control is disabled. So when a
// window inside a page comes first, the dialog answers that it has no default
// button, and takes the dialog manager's plain IDOK that follows as a click of
// its own default button (TakeEnterAsClick).
bool DialogImpl::AnswerDefaultId(Message& m) {
    askingDefaultId_ = true;
    const LRESULT answer = ::DefDlgProcW(m.window, DM_GETDEFID, 0, 0);
    askingDefaultId_ = false;
    if (HIWORD(answer) != DC_HASDEFID) return false;
    const int id = LOWORD(answer);
    HWND own = ::GetDlgItem(m.window, id);
    if (own == nullptr || FirstWindowWithId(m.window, id) == own) return false;
    enterDefaultId_ = id;
    return m.Handled(0);
}

// Turns the dialog manager's plain IDOK for Enter into a click of the dialog's
// own default button; false, and the command dropped, while that button is
// disabled (as Enter does then without pages).
bool DialogImpl::TakeEnterAsClick(HWND dialog, int defaultId, Message& m) {
    HWND button = ::GetDlgItem(dialog, defaultId);
    if (!::IsWindowEnabled(button)) {
        m.Handled(0);
        return false;
    }
    m.wParam = MAKEWPARAM(defaultId, BN_CLICKED);
    m.lParam = reinterpret_cast<LPARAM>(button);
    return true;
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
