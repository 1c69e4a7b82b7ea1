/*
 * Finds and answers a thread's dialogs by polling its windows every 20 ms. WaitForDialog
 * enumerates the thread's windows for a visible dialog-class window, and ClickDialogButton posts
 * the click. ModalDialogAnswer runs these on a helper thread against the constructing thread while
 * that thread shows the dialog. Answered and the destructor join the helper before answered_ is
 * read.
 */
#include "modal_dialog_answer.h"

#include <string>
#include <utility>

namespace vx::testing {
namespace {

using vx::win::Window;

constexpr DWORD kPollInterval = 20;

struct DialogSearch {
    HWND except;
    HWND found = nullptr;
};

BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM search) {
    auto* s = reinterpret_cast<DialogSearch*>(search);
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    // Only the standard dialog class counts, and the excepted window is skipped, so a dialog
    // opened over it is found instead.
    if (window == s->except || !::IsWindowVisible(window) || std::wstring(className) != L"#32770") return TRUE;
    s->found = window;
    return FALSE;
}

}  // namespace

Window WaitForDialog(DWORD threadId, HWND except, DWORD timeout) {
    for (DWORD waited = 0; waited < timeout; waited += kPollInterval) {
        DialogSearch search{except};
        ::EnumThreadWindows(threadId, FindVisibleDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) return Window(search.found);
        ::Sleep(kPollInterval);
    }
    return Window();
}

bool WaitUntilClosed(const Window& window, DWORD timeout) {
    for (DWORD waited = 0; waited < timeout; waited += kPollInterval) {
        if (!window.IsWindow()) return true;
        ::Sleep(kPollInterval);
    }
    return !window.IsWindow();
}

// The click is posted, not sent, so the caller never blocks on the dialog thread's modal loop.
void ClickDialogButton(const Window& dialog, int id) { dialog.Post(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

Window OpenDialogOver(const Window& dialog, int button, DWORD timeout) {
    ClickDialogButton(dialog, button);
    return WaitForDialog(::GetWindowThreadProcessId(dialog.Handle(), nullptr), dialog.Handle(), timeout);
}

ModalDialogAnswer::ModalDialogAnswer(std::function<void(Window)> answer, int button, DWORD timeout) {
    DWORD threadId = ::GetCurrentThreadId();
    // The thread id is taken here because the dialog belongs to the constructing thread, not the
    // helper.
    worker_ = std::thread([this, threadId, answer = std::move(answer), button, timeout] {
        Window dialog = WaitForDialog(threadId, nullptr, timeout);
        if (!dialog.IsWindow()) return;
        if (answer) answer(dialog);
        ClickDialogButton(dialog, button);
        answered_ = WaitUntilClosed(dialog, timeout);
    });
}

ModalDialogAnswer::~ModalDialogAnswer() {
    if (worker_.joinable()) worker_.join();
}

bool ModalDialogAnswer::Answered() {
    if (worker_.joinable()) worker_.join();
    return answered_;
}

}  // namespace vx::testing
