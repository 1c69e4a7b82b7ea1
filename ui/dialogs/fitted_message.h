#pragma once
// A message box that fits the screen it shows on: a run of characters
// without a space that is wider than the box may grow (a long path, a
// plug-in's message of one word) is broken into lines, since the box would
// otherwise grow past the screen's edge to show it on one; and a text of more
// lines than the screen's height holds is cut, its last line an ellipsis, so
// that the box's caption and buttons stay on the screen.
#include <windows.h>

#include <string>

namespace vx {

// The text with a line break put into every run of characters without a
// space or line break that is wider than maxWidth pixels in that font.
std::wstring BreakWideRuns(const std::wstring& text, HDC dc, int maxWidth);

// The text as it stands when, wrapped at maxWidth in that font, it is no
// taller than maxHeight pixels; else its beginning, cut after its last whole
// line that fits (within a line, only when not even one fits), then a line
// holding an ellipsis.
std::wstring CutToHeight(const std::wstring& text, HDC dc, int maxWidth, int maxHeight);

// The widest and the tallest a message box's text may be on the monitor of
// that window (the primary one without a window), in pixels.
int MessageTextWidthLimit(HWND owner);
int MessageTextHeightLimit(HWND owner, HDC dc);
// Where a message box may wrap its text's lines, in the font of that DC: no
// wider than widthLimit. Its height is measured there, as the box never
// shows the text taller.
int MessageTextWrapWidth(HDC dc, int widthLimit);

int ShowFittedMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);

}  // namespace vx
