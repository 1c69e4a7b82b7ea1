#pragma once
// Profile icon paths: a picture inside the program folder is stored relative
// to it, so a portable copy finds it wherever the folder goes.
#include <string>

namespace vx {

// The path relative to programFolder (which ends with a backslash) when it
// lies inside it, letter case of the folder ignored; otherwise the path as given.
std::wstring MakeIconPathRelative(const std::wstring& path, const std::wstring& programFolder);

// A stored relative path under programFolder; full paths (drive or UNC) as they are.
std::wstring ResolveIconPath(const std::wstring& path, const std::wstring& programFolder);

}  // namespace vx
