#pragma once
// The Run value that starts the program with Windows.
#include <string>

namespace vx {

// Under HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run: with
// startWithWindows the value holds the program's path in double quotes,
// otherwise the value is removed. False when the key could not be opened.
bool UpdateRunKey(bool startWithWindows, const std::wstring& valueName, const std::wstring& programPath);

}  // namespace vx
