#pragma once
// Profile shortcut files (*.vxp): one line, -apply "<profile name>" (quoted
// so that the command line reads the name back exactly), that applies the
// profile when the file is opened with the program.
#include <string>
#include <string_view>

namespace vx {

// The longest line a shortcut file holds: a name is written whole or not at all.
constexpr size_t kMaxShortcutBytes = 1024 * 1024;

// The file's bytes: the command line in the ANSI code page (in UTF-8 after a
// byte-order mark when the name has characters that code page lacks), no
// line end; empty when they would be longer than kMaxShortcutBytes.
std::string ProfileShortcutText(const std::wstring& profileName);

// The command line of a shortcut file's first line, in any form the writer
// and text editors save it: the ANSI code page, UTF-8 with or without its
// byte-order mark, UTF-16 of either byte order with or without its mark.
// False when the bytes hold no such line: empty, not text, longer than
// kMaxShortcutBytes, without an -apply switch, or with a quote left open (a
// line cut short).
bool ReadShortcutLine(std::string_view bytes, std::wstring& line);

}  // namespace vx
