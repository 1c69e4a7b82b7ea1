#pragma once
// The taskbar button's progress state while an apply runs. Systems without
// taskbar progress answer false and the program runs on.
#include <windows.h>

namespace vx {

class CTaskbarButton {
public:
    static bool SetProgressIndeterminate(HWND window);
    static bool ClearProgress(HWND window);
};

}  // namespace vx
