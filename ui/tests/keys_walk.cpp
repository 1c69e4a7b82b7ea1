/*
 * Helps tests drive a dialog's push buttons with real keyboard input from another thread.
 * WalkButtonsByKeys tabs through the dialog, presses each push button not yet visited with Space,
 * closes any dialog that press opened with Esc, and checks that the focus stays inside. Before
 * looking for new dialogs it waits until the dialog's thread takes a posted marker message, which
 * a WH_GETMESSAGE hook sees. SeeMarker sets markerTaken and WaitForMessageLoop resets and polls
 * it. Open dialogs are found by listing the thread's windows of the system dialog class.
 */
#include "keys_walk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "modal_dialog_answer.h"
#include "page_layout_probe.h"
#include "ui_probe.h"
#include "ui_test_support.h"

namespace vx::uitest {
namespace {

template <class Condition>
bool WaitUpTo(DWORD milliseconds, Condition condition) {
    const DWORD end = GetTickCount() + milliseconds;
    while (!condition()) {
        // The signed difference keeps the timeout correct when GetTickCount wraps.
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
        Sleep(10);
    }
    return true;
}

void TypeKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

bool Pushed(HWND button) {
    DWORD_PTR state = 0;
    // The timeout stops a busy button thread from blocking the caller; if the call fails, state
    // stays 0 and the button reads as not pushed.
    SendMessageTimeoutW(button, BM_GETSTATE, 0, 0, SMTO_NORMAL, 5000, &state);
    return (state & BST_PUSHED) != 0;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool IsPushButton(HWND window) {
    if (ClassOf(window) != L"Button") return false;
    const LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

std::wstring Caption(HWND window) {
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    // Buttons without text are named by their control id, for example "#1".
    return text[0] ? text : L"#" + std::to_wstring(GetDlgCtrlID(window));
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM found) {
    if (ClassOf(window) == L"#32770") reinterpret_cast<std::set<HWND>*>(found)->insert(window);
    return TRUE;
}

std::set<HWND> OpenDialogs(DWORD threadId) {
    std::set<HWND> found;
    EnumThreadWindows(threadId, CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A dialog of the thread made since `before` was taken, or null.
HWND DialogOpenedSince(DWORD threadId, const std::set<HWND>& before) {
    for (HWND dialog : OpenDialogs(threadId))
        if (!before.count(dialog)) return dialog;
    return nullptr;
}

const UINT kMarker = RegisterWindowMessageW(L"VxKeysWalkMarker");
std::atomic<bool> markerTaken{false};

LRESULT CALLBACK SeeMarker(int code, WPARAM removed, LPARAM message) {
    // Only a message removed from the queue counts; a peek that leaves it there does not prove the
    // loop has taken it.
    if (code == HC_ACTION && removed == PM_REMOVE && reinterpret_cast<const MSG*>(message)->message == kMarker)
        markerTaken = true;
    return CallNextHookEx(nullptr, code, removed, message);
}

// Waits until the thread takes a message posted to the window from its
// queue: it is back in a message loop, its own or that of a dialog it opened
// (a thread answers messages sent from other threads also while it waits
// inside a call, so a sent message proves nothing).
bool WaitForMessageLoop(DWORD threadId, HWND window) {
    // The flag is reset before the hook is installed, so a marker taken in an earlier wait cannot
    // count for this one.
    markerTaken = false;
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, SeeMarker, nullptr, threadId);
    if (hook == nullptr) return false;
    PostMessageW(window, kMarker, 0, 0);
    const bool taken = WaitUpTo(5000, [] { return markerTaken.load(); });
    UnhookWindowsHookEx(hook);
    return taken;
}

}  // namespace

bool KeysInside(DWORD threadId, HWND dialog) {
    HWND focus = FocusOf(threadId);
    return focus != nullptr && (focus == dialog || IsChild(dialog, focus)) && IsWindowVisible(focus) &&
           IsWindowEnabled(focus);
}

bool WaitForKeysInside(DWORD threadId, HWND dialog) {
    return WaitUpTo(5000, [&] { return KeysInside(threadId, dialog); });
}

bool PressSpace(HWND button) {
    TypeKey(VK_SPACE, false);
    // Space is held until the button shows its pushed state, so the release lands on a pushed
    // button.
    const bool down = WaitUpTo(5000, [&] { return Pushed(button); });
    TypeKey(VK_SPACE, true);
    // After the release the button may already be destroyed, for example if its command closed the
    // dialog.
    return down && WaitUpTo(5000, [&] { return !IsWindow(button) || !Pushed(button); });
}

std::wstring WalkButtonsByKeys(DWORD threadId, HWND dialog, HWND area, HWND from) {
    std::set<HWND> pressed;
    std::wstring order;
    HWND focus = from;
    // At most 40 Tab steps are taken. The walk ends when the focus leaves area or reaches area's
    // own OK or Cancel button, which would close the dialog.
    for (int stop = 0; stop < 40; ++stop) {
        focus = TypeAndWaitForFocusMove(threadId, focus, VK_TAB);
        EXPECT_TRUE(KeysInside(threadId, dialog)) << "Tab keeps the keys in the dialog, after: " << Narrow(order);
        if (focus == nullptr || !(focus == area || IsChild(area, focus))) break;
        const int id = GetDlgCtrlID(focus);
        if (IsPushButton(focus) && GetParent(focus) == area && (id == IDOK || id == IDCANCEL)) break;
        // Buttons already pressed are skipped, so focus coming round again does not press them
        // twice.
        if (!IsPushButton(focus) || pressed.count(focus)) continue;
        pressed.insert(focus);
        const std::wstring name = Caption(focus);
        order += name + L" ";
        SCOPED_TRACE(Narrow(name));
        // The set of open dialogs is taken before the press, so DialogOpenedSince finds only what
        // the press opened.
        const std::set<HWND> before = OpenDialogs(threadId);
        EXPECT_TRUE(PressSpace(focus)) << "Space presses the button";
        // Whatever the click opens is made before the thread takes messages again.
        EXPECT_TRUE(WaitForMessageLoop(threadId, dialog));
        if (HWND opened = DialogOpenedSince(threadId, before)) {
            EXPECT_TRUE(WaitUpTo(5000, [&] { return IsWindowVisible(opened) && GetForegroundWindow() == opened; }));
            testing::TypeChord({VK_ESCAPE});
            EXPECT_TRUE(testing::WaitUntilClosed(win::Window(opened), 5000)) << "Esc closes what the button opened";
        }
        EXPECT_TRUE(WaitForKeysInside(threadId, dialog))
            << "the dialog keeps the keys after Space on it; they are on: " << Narrow(Describe(FocusOf(threadId)));
        focus = FocusOf(threadId);
    }
    // The captions come back in the order they were pressed, each followed by a space.
    return order;
}

}  // namespace vx::uitest
