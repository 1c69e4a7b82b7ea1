#pragma once
// Registry keys named by an entry's path: a root key name, "\", the sub-key
// path ("HKEY_CURRENT_USER\Software\Vendor"). The root names are the four
// long ones, in any letter case; short forms (HKCU, HKLM) are not known.
#include <windows.h>

#include <string_view>

#include "os/reg_key.h"

namespace vx {

// HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_USERS or HKEY_CLASSES_ROOT; null
// for any other name.
HKEY RootKeyFromName(std::wstring_view name);

enum class RegistryKeyUse {
    SetValues,     // the key and the keys above it are created when missing
    DeleteValues,  // a missing key stays missing
};

// The key of the path, opened for the use (or created), into `key`:
// ERROR_SUCCESS, ERROR_BAD_PATHNAME when the path has no "\" or its root is
// unknown, else the system's error (ERROR_FILE_NOT_FOUND for a missing key
// that the use does not create).
LSTATUS OpenRegistryKey(std::wstring_view path, RegistryKeyUse use, win::RegKey& key);

}  // namespace vx
