/*
 * Window-test helpers built on Win32 enumeration callbacks, which carry their state through the
 * LPARAM: a counter for windows, a WindowSearch for class lookup. Watchdog runs a second thread
 * that waits on a condition variable and, once the time has passed, keeps posting close messages
 * to its creator's windows until the destructor sets done_. KeyboardTakeover moves the pointer
 * away and holds one key down; the key's release shows that a window has taken the keyboard.
 */
#include "ui_probe.h"

#include <commctrl.h>

#include <chrono>

namespace vx::testing {
namespace {

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Skips windows of other processes. EnumChildWindows visits every descendant, not only direct
// children, so a top-level window with two nested controls adds 3.
BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != ::GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<int*>(count);
    ::EnumChildWindows(window, CountChild, count);
    return TRUE;
}

struct WindowSearch {
    const wchar_t* className;
    bool visibleOnly;
    HWND found;
};

// Compares class names case-insensitively, reading at most 63 characters, and returns FALSE at the
// first match to stop the enumeration.
BOOL CALLBACK MatchClass(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<WindowSearch*>(search);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (_wcsicmp(name, wanted->className) != 0) return TRUE;
    if (wanted->visibleOnly && !::IsWindowVisible(window)) return TRUE;
    wanted->found = window;
    return FALSE;
}

// The messages are posted rather than sent, so the watchdog thread never blocks on a thread stuck
// in a modal loop.
BOOL CALLBACK CloseWindow(HWND window, LPARAM) {
    ::PostMessageW(window, WM_CANCELMODE, 0, 0);
    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

constexpr WORD kHeldKey = VK_PAUSE;  // on every keyboard; no command of the program uses it

void SendHeldKey(DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = kHeldKey;
    input.ki.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

}  // namespace

void UseCommonControls() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        return ::InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)registered;
}

int CountProcessWindows() {
    int count = 0;
    ::EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

int CountGdiObjects() {
    DWORD reported = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    // A nonzero answer is used as is; 0 falls through to probing each handle value.
    if (reported != 0) return static_cast<int>(reported);
    int count = 0;
    for (ULONG_PTR index = 1; index < 0x10000; ++index) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
    }
    return count;
}

void PumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

HWND FindThreadWindow(DWORD threadId, const wchar_t* className, bool visibleOnly) {
    WindowSearch search{className, visibleOnly, nullptr};
    ::EnumThreadWindows(threadId, MatchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

Watchdog::Watchdog(DWORD milliseconds) : threadId_(::GetCurrentThreadId()) {
    // If the wait ends with done_ set, the thread returns without firing. Otherwise the close
    // messages repeat every 100 ms, with the lock released during each wait, until the destructor
    // sets done_.
    thread_ = std::thread([this, milliseconds] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (disarmed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return done_; })) return;
        fired_ = true;
        while (!done_) {
            ::EnumThreadWindows(threadId_, CloseWindow, 0);
            disarmed_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
        }
    });
}

Watchdog::~Watchdog() {
    {
        // done_ is set under the mutex so the thread cannot check it and then miss the
        // notification.
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    disarmed_.notify_all();
    thread_.join();
}

void TypeChord(const std::vector<WORD>& keys) {
    std::vector<INPUT> input;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        input.push_back(down);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *it;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        input.push_back(up);
    }
    // A single SendInput call keeps the chord from mixing with other input; {VK_CONTROL, VK_SHIFT,
    // VK_F7} gives Ctrl, Shift, F7 down, then F7, Shift, Ctrl up.
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

KeyboardTakeover::KeyboardTakeover() : pointerClear_(::SetCursorPos(Corner().x, Corner().y) != FALSE) {
    SendHeldKey(0);
}

KeyboardTakeover::~KeyboardTakeover() {
    if (!Done()) SendHeldKey(KEYEVENTF_KEYUP);
}

// The high bit of GetAsyncKeyState is set while the key reads as down.
bool KeyboardTakeover::Done() const { return (::GetAsyncKeyState(kHeldKey) & 0x8000) == 0; }

POINT KeyboardTakeover::Corner() { return {::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1}; }

}  // namespace vx::testing
