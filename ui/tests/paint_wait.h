#pragma once
// Pictures of windows run by another thread: wait until they have painted.
#include <windows.h>

namespace vx::uitest {

// Whether the window and all its children have no part left to paint, within five seconds.
bool WaitUntilPainted(HWND window);

}  // namespace vx::uitest
