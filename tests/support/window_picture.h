#pragma once
// Saves what a window painted in its client area as a PNG file, for people
// to look at. The pixels come from the window's own surface, so other
// windows over it do not spoil the picture.
#include <windows.h>

namespace vx::testing {

// The file goes beside the running test program; false when it could not be written.
bool SaveWindowPicture(HWND window, const wchar_t* fileName);

}  // namespace vx::testing
