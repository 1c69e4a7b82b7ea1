#pragma once
// The interactive window station "WinSta0" and its desktop "Default" made the
// process's window station and the calling thread's desktop for the object's
// lifetime, so that plug-ins run where the user sees their windows. The
// previous ones are set back before the handles are closed (a window station
// or desktop in use cannot be closed).
#include <windows.h>

namespace vx {

class CInteractiveDesktop {
public:
    CInteractiveDesktop();
    ~CInteractiveDesktop() { Restore(); }
    CInteractiveDesktop(const CInteractiveDesktop&) = delete;
    CInteractiveDesktop& operator=(const CInteractiveDesktop&) = delete;

    // True while the thread runs on the interactive desktop.
    bool IsActive() const { return desktop_ != nullptr; }
    // Sets the previous window station and desktop back and closes ours; true
    // when everything was set back and closed (or nothing was switched).
    bool Restore();

private:
    HWINSTA previousStation_ = nullptr;
    HDESK previousDesktop_ = nullptr;
    HWINSTA station_ = nullptr;
    HDESK desktop_ = nullptr;
};

}  // namespace vx
