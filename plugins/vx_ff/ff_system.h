#pragma once
// Where the user's Firefox profiles are.
#include <string>

namespace vx {

// The first folder (other than "." and "..") in the given folder, in the order
// the file system lists them, as a full path without a trailing backslash;
// empty when there is none.
std::wstring FirstSubfolder(const std::wstring& folder);

// The first Firefox profile folder of the user: the first folder in
// <application data>\Mozilla\Firefox\Profiles; empty when there is none.
std::wstring FindDefaultProfileFolder();

}  // namespace vx
