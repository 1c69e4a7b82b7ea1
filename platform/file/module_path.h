#pragma once
// Paths of loaded modules, read however long they are.
#include <windows.h>

#include <string>
#include <string_view>

namespace vx {

// The full path of the module's file; the program's own file when module is null.
std::wstring ModuleFileName(HMODULE module);

// The part of a path up to and including its last backslash; empty when it has none.
std::wstring FolderWithSlash(std::wstring_view path);

// The file name after the last backslash, without the part from its last dot.
std::wstring BaseNameOf(std::wstring_view path);

}  // namespace vx
