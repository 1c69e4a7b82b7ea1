#pragma once
// Profile shortcut files (*.vxp): one line, -apply "<profile name>" (quoted
// so that the command line reads the name back exactly), that
// applies the profile when the file is opened with the program.
#include <windows.h>

#include <string>

namespace vx {

class CLanguageTable;

// The file's bytes: the command line in the ANSI code page (in UTF-8 after a
// byte-order mark when the name has characters that code page lacks), at most
// 1023 bytes, no line end.
std::string ProfileShortcutText(const std::wstring& profileName);

// Writes the file, creating or emptying it; false when it could not be written.
bool WriteProfileShortcut(const std::wstring& path, const std::wstring& profileName);

// The save dialog over the owner, starting on the user's desktop; false when cancelled.
bool ChooseProfileShortcutFile(HWND owner, const CLanguageTable& language, std::wstring& path);

}  // namespace vx
