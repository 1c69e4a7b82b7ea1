/*
 * Locates the browser's preference file on disk: JoinFolder builds each path, ReadPreferenceFile
 * tries operaprefs.ini and then profile\opera6.ini under a profile folder, and
 * GetDefaultProfileFolder derives the default folder from the roaming application data folder.
 */
#include "opera_system.h"

#include <windows.h>
#include <shlobj.h>

namespace vx {

std::wstring JoinFolder(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/') return folder + name;
    return folder + L"\\" + name;
}

bool ReadPreferenceFile(const std::wstring& folder, CIniFile& ini, std::wstring& path) {
    for (const wchar_t* name : {L"operaprefs.ini", L"profile\\opera6.ini"}) {
        path = JoinFolder(folder, name);
        if (ini.Read(path)) return true;
    }
    // Cleared so that a failed search hands back no path rather than the last one tried.
    path.clear();
    return false;
}

std::wstring GetDefaultProfileFolder() {
    wchar_t appData[1024] = {};
    if (!SHGetSpecialFolderPathW(nullptr, appData, CSIDL_APPDATA, FALSE)) return {};
    return JoinFolder(appData, L"Opera\\Opera\\");
}

}  // namespace vx
