/*
 * Converts icon paths between full paths and paths relative to the program folder.
 */
#include "dialogs/icon_path.h"

#include <windows.h>
#include <shlwapi.h>

namespace vx {

std::wstring MakeIconPathRelative(const std::wstring& path, const std::wstring& programFolder) {
    // The path must be strictly longer than the folder, so the folder itself is never reduced to
    // an empty path.
    if (programFolder.empty() || path.size() <= programFolder.size()) return path;
    if (CompareStringOrdinal(path.c_str(), static_cast<int>(programFolder.size()), programFolder.c_str(),
                             static_cast<int>(programFolder.size()), TRUE) != CSTR_EQUAL)
        return path;
    // For example, with the folder "C:\Prog\", the path "c:\prog\icons\a.ico" gives "icons\a.ico".
    return path.substr(programFolder.size());
}

std::wstring ResolveIconPath(const std::wstring& path, const std::wstring& programFolder) {
    // An empty path stays empty instead of becoming the folder.
    if (path.empty() || !PathIsRelativeW(path.c_str())) return path;
    return programFolder + path;
}

}  // namespace vx
