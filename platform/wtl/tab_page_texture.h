#pragma once
// The background of a page that sits on a tab control.
#include <windows.h>

namespace vx::win {

// Gives the page the themed background of the tab control where the system
// has visual styles (uxtheme's EnableThemeDialogTexture, looked up by name);
// nothing happens without them.
void EnableTabPageTexture(HWND page);

}  // namespace vx::win
