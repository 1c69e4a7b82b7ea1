/*
 * Switches the process to the interactive window station and the calling thread to its Default
 * desktop, remembering the previous ones. Restore undoes both and closes the handles it opened.
 * The constructor calls Restore itself when the desktop cannot be set, so a half-done switch is
 * never kept.
 */
#include "interactive_desktop.h"

namespace vx {

CInteractiveDesktop::CInteractiveDesktop()
    : previousStation_(GetProcessWindowStation()), previousDesktop_(GetThreadDesktop(GetCurrentThreadId())) {
    // MAXIMUM_ALLOWED asks for whatever access the caller's token grants.
    station_ = OpenWindowStationW(L"WinSta0", FALSE, MAXIMUM_ALLOWED);
    if (!station_) return;
    if (SetProcessWindowStation(station_)) {
        desktop_ = OpenDesktopW(L"Default", 0, FALSE, MAXIMUM_ALLOWED);
        if (desktop_ && !SetThreadDesktop(desktop_)) {
            CloseDesktop(desktop_);
            desktop_ = nullptr;
        }
    }
    if (!desktop_) Restore();
}

bool CInteractiveDesktop::Restore() {
    bool restored = true;
    // The window station first: the thread's old desktop belongs to it.
    if (station_ && previousStation_) restored = SetProcessWindowStation(previousStation_) && restored;
    if (desktop_ && previousDesktop_) restored = SetThreadDesktop(previousDesktop_) && restored;
    // Our handles are closed only after the switch back, then cleared, so a second Restore, such
    // as the destructor's, does nothing.
    if (desktop_) restored = CloseDesktop(desktop_) && restored;
    if (station_) restored = CloseWindowStation(station_) && restored;
    desktop_ = nullptr;
    station_ = nullptr;
    return restored;
}

}  // namespace vx
