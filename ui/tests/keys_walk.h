#pragma once
// A user's keys over a dialog's buttons, seen from the helper thread that
// answers a modal dialog: Space on a button, Esc on whatever it opens, and
// after every key the check that the dialog still has the keys.
#include <windows.h>

#include <string>

namespace vx::uitest {

// Whether the thread's keyboard focus is on an enabled, shown window inside
// `dialog`: the dialog's Tab, Enter and Esc then work.
bool KeysInside(DWORD threadId, HWND dialog);
// Waits, up to five seconds, until KeysInside holds.
bool WaitForKeysInside(DWORD threadId, HWND dialog);

// Space on the button that has the keys: pressed, and let go once the button
// shows it pushed; true once it shows it let go, when its click has run (or
// runs the modal loop of what it opened).
bool PressSpace(HWND button);

// Tab from `from` on to every enabled push button inside `area` (a page of
// `dialog`, or `dialog` itself) but OK and Cancel, Space on each in turn, and
// Esc on the dialog, message box or file dialog a button opens; after every
// key a control of `dialog` must have the keys (gtest failures name the
// button). Ends when Tab leaves `area` or reaches OK or Cancel; the captions
// of the buttons pressed, in order.
std::wstring WalkButtonsByKeys(DWORD threadId, HWND dialog, HWND area, HWND from);

}  // namespace vx::uitest
