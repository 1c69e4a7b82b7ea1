/*
 * Works out the program's folders from the executable's own path, the current user's shell folders
 * and a per-user data folder named after the maker. It also tells portable mode from marker
 * entries in the program folder. Every program sub-folder is built on the program folder, which is
 * computed once, and each folder ends with a backslash. On Windows 9x the shell folders are empty,
 * and user data stays in the program folder.
 */
#include "folders.h"

#include <windows.h>
#include <shlobj.h>

#include "file/module_path.h"
#include "resource_ids.h"
#include "os/os_version.h"

namespace vx {
namespace {

std::wstring MakerName() {
    wchar_t buffer[128] = {};
    // The maker's name from the executable's string table, cut to 127 characters by the buffer.
    LoadStringW(GetModuleHandleW(nullptr), IDS_MAKER_NAME, buffer, 128);
    return buffer;
}

}  // namespace

std::wstring GetProgramFolder() {
    // A function-local static: the path is computed on the first call only.
    static const std::wstring folder = FolderWithSlash(ModuleFileName(nullptr));
    return folder;
}

std::wstring GetPluginsFolder() { return GetProgramFolder() + L"plugins\\"; }
std::wstring GetLanguagesFolder() { return GetProgramFolder() + L"lang\\"; }
std::wstring GetSkinsFolder() { return GetProgramFolder() + L"Skins\\"; }

std::wstring GetSpecialFolder(int csidl) {
    if (IsWindows9x()) return {};
    wchar_t path[MAX_PATH + 1] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return std::wstring(path) + L"\\";
}

std::wstring GetUserDataFolder() {
    if (IsWindows9x()) return GetProgramFolder();
    std::wstring folder = GetSpecialFolder(CSIDL_APPDATA) + MakerName() + L"\\";
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

bool IsPortableFolder(const std::wstring& folder) {
    if (GetFileAttributesW((folder + L"portable").c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    DWORD config = GetFileAttributesW((folder + L"config").c_str());
    // A file named config does not count here, while "portable" may be a file or a folder.
    return config != INVALID_FILE_ATTRIBUTES && (config & FILE_ATTRIBUTE_DIRECTORY);
}

int IsPortable() { return IsPortableFolder(GetProgramFolder()) ? 1 : 0; }

}  // namespace vx
