#pragma once
// A dialog from the module's resources whose messages reach a C++ object, the
// same way as WindowImpl's: the object's address is in the window's user
// data, the dialog procedure calls ProcessWindowMessage, and what that leaves
// unhandled takes the dialog manager's default course.
//
// The same object runs as a modal dialog (DoModal), a modeless one or a child
// dialog used as a page (Create: the resource's style decides which).
#include <windows.h>

#include "message.h"
#include "window.h"

namespace vx::win {

class DialogImpl : public Window, public MessageHandler {
public:
    explicit DialogImpl(UINT resourceId) : resourceId_(resourceId) {}
    DialogImpl(const DialogImpl&) = delete;
    DialogImpl& operator=(const DialogImpl&) = delete;
    // Destroys a modeless or child dialog that still exists.
    virtual ~DialogImpl();

    UINT ResourceId() const { return resourceId_; }

    // The value given to EndDialog, or -1 when the dialog could not be made.
    INT_PTR DoModal(HWND owner);
    // Null when the dialog could not be made (or the object has a window already).
    HWND Create(HWND parent);
    // Ends a modal dialog.
    bool EndDialog(INT_PTR result) const { return ::EndDialog(handle_, result) != FALSE; }

    bool ProcessWindowMessage(Message&) override { return false; }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR Answer(HWND window, const Message& m);
    // Enter reaches the dialog's own default button, never a page's control
    // that carries the same id (dialog_impl.cpp tells how).
    bool AnswerDefaultId(Message& m);
    static bool TakeEnterAsClick(HWND dialog, int defaultId, Message& m);

    UINT resourceId_;
    bool askingDefaultId_ = false;
    // The default button that the dialog manager's next command, a plain IDOK, clicks.
    int enterDefaultId_ = 0;
};

}  // namespace vx::win
