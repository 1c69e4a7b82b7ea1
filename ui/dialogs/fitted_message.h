#pragma once
// A message box whose text fits the screen it shows on: a run of characters
// without a space that is wider than the box may grow (a long path, a
// plug-in's message of one word) is broken into lines, since the box would
// otherwise grow past the screen's edge to show it on one.
#include <windows.h>

#include <string>

namespace vx {

// The text with a line break put into every run of characters without a
// space or line break that is wider than maxWidth pixels in that font.
std::wstring BreakWideRuns(const std::wstring& text, HDC dc, int maxWidth);

// The widest a message box's text may be on the monitor of that window (the
// primary one without a window), in pixels.
int MessageTextWidthLimit(HWND owner);

int ShowFittedMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);

}  // namespace vx
