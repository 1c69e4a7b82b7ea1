// The display tests switch display modes, which Wine does only inside a
// virtual desktop. Started on an ordinary desktop, this program runs itself
// again, with the same command line, on a virtual desktop of its own of
// 1024 x 768 pixels, and answers that run's exit code. Before it ends itself
// it makes sure the desktop's host process has ended and gives the ordinary
// desktop back its own screen: Wine shows the programs there the virtual
// desktop's last screen size until the display mode is set again.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <string>

#include "os/reg_key.h"

namespace {

constexpr wchar_t kDesktopSizes[] = L"Software\\Wine\\Explorer\\Desktops";
constexpr wchar_t kDesktopSize[] = L"1024x768";
constexpr wchar_t kDesktopPrefix[] = L"VeltrixDisplayTest";
constexpr DWORD kDesktopEndTimeoutMs = 10000;

bool OnTestDesktop() {
    wchar_t name[256] = {};
    ::GetUserObjectInformationW(::GetThreadDesktop(::GetCurrentThreadId()), UOI_NAME, name, sizeof name, nullptr);
    return ::wcsncmp(name, kDesktopPrefix, ::wcslen(kDesktopPrefix)) == 0;
}

// The desktop host that Wine started for the run: an explorer.exe whose
// parent is the run's process.
DWORD DesktopHostOf(DWORD runProcessId) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    DWORD host = 0;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && host == 0;
         more = ::Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID == runProcessId && ::lstrcmpiW(entry.szExeFile, L"explorer.exe") == 0)
            host = entry.th32ProcessID;
    }
    ::CloseHandle(snapshot);
    return host;
}

// Wine ends a virtual desktop's host soon after the last program on it has
// ended; one that stays is ended here.
void EndDesktopHost(DWORD hostProcessId) {
    if (hostProcessId == 0) return;
    HANDLE host = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, hostProcessId);
    if (host == nullptr) return;
    if (::WaitForSingleObject(host, kDesktopEndTimeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(host, 1);
        ::WaitForSingleObject(host, kDesktopEndTimeoutMs);
    }
    ::CloseHandle(host);
}

int RunOnVirtualDesktop() {
    std::wstring desktop = kDesktopPrefix;
    desktop += std::to_wstring(::GetCurrentProcessId());
    vx::win::RegKey sizes;
    if (sizes.Create(HKEY_CURRENT_USER, kDesktopSizes) != ERROR_SUCCESS ||
        sizes.SetString(desktop, kDesktopSize) != ERROR_SUCCESS) {
        fprintf(stderr, "cannot set the size of the virtual desktop\n");
        return 2;
    }
    DEVMODEW ordinaryMode{};
    ordinaryMode.dmSize = sizeof ordinaryMode;
    ::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &ordinaryMode);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = const_cast<wchar_t*>(desktop.c_str());
    PROCESS_INFORMATION run{};
    std::wstring commandLine = ::GetCommandLineW();
    DWORD exitCode = 3;
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &run)) {
        ::WaitForSingleObject(run.hProcess, INFINITE);
        ::GetExitCodeProcess(run.hProcess, &exitCode);
        EndDesktopHost(DesktopHostOf(run.dwProcessId));
        // Set anew even though this program still sees it as the mode in use.
        ::ChangeDisplaySettingsExW(nullptr, &ordinaryMode, nullptr, CDS_RESET, nullptr);
        ::CloseHandle(run.hThread);
        ::CloseHandle(run.hProcess);
    } else {
        fprintf(stderr, "cannot start the tests on a virtual desktop (error %lu)\n", ::GetLastError());
    }
    sizes.DeleteValue(desktop);
    return static_cast<int>(exitCode);
}

}  // namespace

int main(int argc, char** argv) {
    if (!OnTestDesktop()) return RunOnVirtualDesktop();
    // Wine starts the desktop's host, which sets up its display modes, with
    // the first window of the desktop.
    ::GetDesktopWindow();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
