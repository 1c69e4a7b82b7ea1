#pragma once
// Saves what the screen shows of a window as a picture for people to look at:
// a PNG file when the name ends in ".png", else a BMP file.
#include <windows.h>

#include <string>

namespace vx::testing {

// The file goes beside the running test program; false when it could not be written.
bool SaveScreenshot(HWND window, const wchar_t* fileName);

}  // namespace vx::testing
