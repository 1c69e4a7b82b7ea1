#pragma once
// Saves what the screen shows of a window as a PNG file, for people to look at.
#include <windows.h>

#include <string>

namespace vx::testing {

// The file goes beside the running test program; false when it could not be written.
bool SaveScreenshot(HWND window, const wchar_t* fileName);

}  // namespace vx::testing
