#pragma once
// The taskbar button's progress state while an apply runs. Systems without
// taskbar progress answer false and the program runs on. The shell's object
// is made in the calling thread's COM apartment: the main window calls it on
// its own thread only.
#include <windows.h>

namespace vx {

class ITaskbarButton {
public:
    virtual ~ITaskbarButton() = default;
    virtual bool SetProgressIndeterminate(HWND window) = 0;
    virtual bool ClearProgress(HWND window) = 0;
};

// The shell's taskbar list; each call creates the object it needs.
class CTaskbarButton : public ITaskbarButton {
public:
    bool SetProgressIndeterminate(HWND window) override;
    bool ClearProgress(HWND window) override;
};

}  // namespace vx
