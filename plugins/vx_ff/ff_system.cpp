/*
 * Finds the user's first Firefox profile folder by listing the Profiles folder under the
 * application data folder and taking the first subfolder the search returns.
 */
#include "ff_system.h"

#include <windows.h>
#include <shlobj.h>

namespace vx {

std::wstring FirstSubfolder(const std::wstring& folder) {
    std::wstring base = folder;
    if (!base.empty() && base.back() != L'\\') base += L'\\';
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((base + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    std::wstring result;
    do {
        const std::wstring name = found.cFileName;
        // The search also returns files and the "." and ".." entries; only a real subfolder ends
        // it.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..") {
            result = base + name;
            break;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return result;
}

std::wstring FindDefaultProfileFolder() {
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) return {};
    return FirstSubfolder(std::wstring(appData) + L"\\Mozilla\\Firefox\\Profiles");
}

}  // namespace vx
