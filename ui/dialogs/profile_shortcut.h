#pragma once
// The main window's "Create profile shortcut": a profile shortcut file
// (*.vxp, see engine/profile_shortcut_file.h) saved where the user chooses.
#include <windows.h>

#include <string>

namespace vx {

class CLanguageTable;

enum class ShortcutWriteResult {
    Written,
    NameTooLong,  // the line would be longer than a shortcut holds: nothing written
    NotWritten,   // the file could not be written
};

// Writes the file through a temporary one moved over it, so an old file is
// replaced whole or kept.
ShortcutWriteResult WriteProfileShortcut(const std::wstring& path, const std::wstring& profileName);

// Asks where, writes the shortcut and tells the user when it could not be made.
void CreateProfileShortcut(HWND owner, const CLanguageTable& language, const std::wstring& profileName);

}  // namespace vx
