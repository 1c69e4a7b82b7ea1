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

    UINT resourceId_;
};

}  // namespace vx::win
