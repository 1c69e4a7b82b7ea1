/*
 * Gives a folder a second drive letter: on Windows through DefineDosDeviceW, under Wine through a
 * dosdevices symlink made by the host's ln. The destructor undoes whichever was made; Root stays
 * empty unless the new letter reaches the folder.
 */
#include "drive_alias.h"

#include <windows.h>

namespace vx::testing {
namespace {

using UnixNameOf = char*(__cdecl*)(const wchar_t*);

// Starts a program of the Unix host, which Wine starts like a Windows one;
// the handle it gives back tells nothing of the program's end.
bool StartHostProgram(const std::wstring& program, std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::wstring Widen(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    // The size counts the terminating null; e.g. "abc" gives 4, so the string holds 3 characters.
    std::wstring wide(size > 0 ? size - 1 : 0, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    return wide;
}

bool Reaches(const std::wstring& root) { return GetFileAttributesW(root.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

DriveAlias::DriveAlias(const std::wstring& folder) {
    const DWORD used = GetLogicalDrives();
    wchar_t letter = L'P';
    while (letter <= L'Y' && (used & (1u << (letter - L'A')))) ++letter;
    if (letter > L'Y') return;
    const std::wstring device{letter, L':'};
    const std::wstring root = device + L"\\";
    std::wstring target = folder;
    while (target.size() > 3 && target.back() == L'\\') target.pop_back();
    const auto unixNameOf =
        reinterpret_cast<UnixNameOf>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    // Without the wine_get_unix_file_name export the process runs on Windows, where a defined DOS
    // device reaches the folder's files.
    if (!unixNameOf) {
        if (DefineDosDeviceW(0, device.c_str(), target.c_str()) && Reaches(root)) root_ = root;
        return;
    }
    wchar_t prefix[MAX_PATH] = L"";
    if (!GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH)) return;
    char* unixFolder = unixNameOf(target.c_str());
    if (!unixFolder) return;
    const std::wstring unixTarget = Widen(unixFolder);
    // The Unix name is freed from the process heap once it has been widened.
    HeapFree(GetProcessHeap(), 0, unixFolder);
    const wchar_t lower = static_cast<wchar_t>(letter - L'A' + L'a');
    const std::wstring link = std::wstring(prefix) + L"/dosdevices/" + lower + L":";
    if (!StartHostProgram(L"Z:\\bin\\ln", L"ln -sfn \"" + unixTarget + L"\" \"" + link + L"\"")) return;
    // link_ is set before the wait, so the destructor removes the link even when the drive never
    // reaches the folder.
    link_ = link;
    // The link is there once the drive reaches the folder.
    for (const ULONGLONG end = GetTickCount64() + 10000; GetTickCount64() < end; Sleep(10))
        if (Reaches(root)) {
            root_ = root;
            return;
        }
}

DriveAlias::~DriveAlias() {
    if (!link_.empty()) StartHostProgram(L"Z:\\bin\\rm", L"rm -f \"" + link_ + L"\"");
    else if (!root_.empty()) DefineDosDeviceW(DDD_REMOVE_DEFINITION, root_.substr(0, 2).c_str(), nullptr);
}

}  // namespace vx::testing
