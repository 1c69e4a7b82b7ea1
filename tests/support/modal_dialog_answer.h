#pragma once
// Answering, from a helper thread, the modal dialog that a test's thread is
// about to show: the test's thread sits in the dialog's modal loop while the
// helper finds the dialog, fills it as a user would and presses a button.
#include <windows.h>

#include <functional>
#include <thread>

#include "wtl/window.h"

namespace vx::testing {

constexpr DWORD kModalDialogTimeout = 10000;

// The common file dialogs' file name field and their list of file types.
constexpr int kFileNameBox = 0x47C;
constexpr int kFileTypeBox = 0x470;

// A visible dialog (#32770) of the thread other than `except`, waited for;
// an empty Window when none shows in time.
vx::win::Window WaitForDialog(DWORD threadId, HWND except = nullptr, DWORD timeout = kModalDialogTimeout);
// Whether the window is destroyed in time.
bool WaitUntilClosed(const vx::win::Window& window, DWORD timeout = kModalDialogTimeout);
// Presses a button of a dialog shown by another thread.
void ClickDialogButton(const vx::win::Window& dialog, int id);
// Presses a button of the dialog that opens another dialog over it (a file
// dialog, say) and waits for that one.
vx::win::Window OpenDialogOver(const vx::win::Window& dialog, int button, DWORD timeout = kModalDialogTimeout);

// Answers the next dialog that the constructing thread shows: a helper thread
// waits for it, lets `answer` read and fill it (and open and answer dialogs
// over it), presses `button` and waits until the dialog has closed.
class ModalDialogAnswer {
public:
    explicit ModalDialogAnswer(std::function<void(vx::win::Window)> answer, int button = IDOK,
                               DWORD timeout = kModalDialogTimeout);
    ~ModalDialogAnswer();
    ModalDialogAnswer(const ModalDialogAnswer&) = delete;
    ModalDialogAnswer& operator=(const ModalDialogAnswer&) = delete;

    // Whether the dialog showed and was answered and closed; waits for the helper.
    bool Answered();

private:
    bool answered_ = false;
    std::thread worker_;
};

}  // namespace vx::testing
