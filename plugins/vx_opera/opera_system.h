#pragma once
// Where the browser keeps its preference file: operaprefs.ini in the profile
// folder, or profile\opera6.ini there in older installs.
#include <string>

#include "opera_ini.h"

namespace vx {

// The folder joined with a name inside it: one backslash between them, none
// added when the folder ends with a backslash or a slash already.
std::wstring JoinFolder(const std::wstring& folder, const std::wstring& name);

// Reads the preference file of the profile folder, operaprefs.ini or else
// profile\opera6.ini: true, the model and the file's path when one of them
// could be read; false when neither could.
bool ReadPreferenceFile(const std::wstring& folder, CIniFile& ini, std::wstring& path);

// The user's default profile folder: Opera\Opera in the roaming application
// data folder, ending with a backslash; empty when the system names no
// application data folder.
std::wstring GetDefaultProfileFolder();

}  // namespace vx
