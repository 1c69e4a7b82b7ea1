#pragma once
// Where the main program finds its own folders and keeps its data files.
// Every folder ends with a backslash.
#include <string>

namespace vx {

std::wstring GetProgramFolder();
std::wstring GetPluginsFolder();
std::wstring GetLanguagesFolder();
std::wstring GetSkinsFolder();
// The shell folder of the CSIDL plus a backslash; empty where there is none.
std::wstring GetSpecialFolder(int csidl);
// The application-data folder plus the maker's name, created when missing.
std::wstring GetUserDataFolder();

// Portable mode: the folder holds an entry named "portable" or a folder named "config".
bool IsPortableFolder(const std::wstring& folder);
int IsPortable();

}  // namespace vx
