#pragma once
// Draws a laid-out page with GDI (pictures through GDI+).
#include <windows.h>

#include "html/html_layout.h"

namespace vx::html {

// Paints the boxes that meet the dirty rectangle (document coordinates equal
// the DC's); the canvas is filled first with the page's background.
void PaintPage(HDC dc, const Layout& layout, FontSource& fonts, const ImageSource& images, const RECT& dirty);

}  // namespace vx::html
