#pragma once
// Saves what a window shows as a PNG file, for people to look at.
#include <windows.h>

#include <string>

namespace vx::testing {

// The file goes beside the running test program; false when it could not be written.
// What the screen shows of the window.
bool SaveScreenshot(HWND window, const wchar_t* fileName);
// What the screen shows in a rectangle of it (a window and the pop-ups over it).
bool SaveScreenArea(const RECT& area, const wchar_t* fileName);
// What the window painted in its client area, read from its own surface, so
// that other windows over it do not spoil the picture.
bool SaveWindowPicture(HWND window, const wchar_t* fileName);

}  // namespace vx::testing
