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
