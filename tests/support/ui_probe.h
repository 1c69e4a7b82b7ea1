#pragma once
// What the window tests need around the windows they open: counts of the
// process's windows and GDI objects, a watchdog that ends any modal loop a
// failing test would hang in, and message pumping.
#include <windows.h>

#include <vector>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vx::testing {

// Registers the common control classes (once).
void UseCommonControls();

// Windows of this process: top-level ones with all their descendants.
int CountProcessWindows();
// GDI objects of this process. GetGuiResources answers 0 under Wine; there,
// every handle index of the process's GDI table is asked for its object type.
int CountGdiObjects();

// Dispatches the messages waiting for this thread.
void PumpMessages();

// Presses the keys in order with SendInput and lets them go in the opposite
// order: one chord (Ctrl+Shift+F7) or one key.
void TypeChord(const std::vector<WORD>& keys);

// The first top-level window of the thread with the class name (among the
// visible ones only, when asked), or null.
HWND FindThreadWindow(DWORD threadId, const wchar_t* className, bool visibleOnly = true);

// Wine sets every key to what the display reports as held whenever one of its
// windows takes the keyboard or has the pointer enter it, in the program that
// owns that window, when it next reads its display's events: Shift, Ctrl or
// Alt typed (with SendInput, which the display never sees) before then are let
// go under the typist. A window that takes the keyboard does so once it is
// already the foreground one and has answered a message; a key held down (as
// far as the programs know) from before the window opens is let go by that
// same step, so once it reads as up, the step is behind the window, and so is
// every event the display reported before it.
//
// A window that opens under the pointer does the same step once more: the
// program's own window when the pointer is where it opens, or the tray's
// window, which Wine shows in the screen's top-left corner when the program
// adds its icon. Either could come between a chord's keys, and Wine tells the
// window the pointer entered as a mouse move, which could come after a key
// typed into a menu. So the pointer waits in the bottom-right corner, where
// no window opens but a menu opened at the pointer, and the held key is let
// go only by the keyboard's own step.
class KeyboardTakeover {
public:
    // Moves the pointer to the corner and holds the key down.
    KeyboardTakeover();
    // Lets the key go, if no window has.
    ~KeyboardTakeover();
    KeyboardTakeover(const KeyboardTakeover&) = delete;
    KeyboardTakeover& operator=(const KeyboardTakeover&) = delete;

    // The pointer is in the corner.
    bool PointerClear() const { return pointerClear_; }
    // A window has taken the keyboard since.
    bool Done() const;
    // Where the pointer waits.
    static POINT Corner();

private:
    const bool pointerClear_;
};

// Once the time is up, cancels menus and sends IDCANCEL and WM_CLOSE to every
// window of the thread that made it, again and again until it is destroyed,
// so that a modal loop left open by a failing test ends.
class Watchdog {
public:
    explicit Watchdog(DWORD milliseconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    bool Fired() const { return fired_; }

private:
    DWORD threadId_;
    std::mutex mutex_;
    std::condition_variable disarmed_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

}  // namespace vx::testing
