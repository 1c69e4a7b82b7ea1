#include "program_folder.h"

#include <windows.h>

namespace vx::testing {
namespace {

std::wstring WindowsPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path.push_back(*p == '/' ? L'\\' : static_cast<wchar_t>(*p));
    return path;
}

}  // namespace

ProgramFolder::ProgramFolder() {
    CopyFileW(WindowsPath(VELTRIX_EXE).c_str(), dir_.File(L"Veltrix.exe").c_str(), FALSE);
    WriteBytes(dir_.File(L"portable"), "");
    CreateDirectoryW(PluginsFolder().c_str(), nullptr);
    CreateDirectoryW(dir_.File(L"Skins").c_str(), nullptr);
    CreateDirectoryW(dir_.File(L"Skins\\Default").c_str(), nullptr);
    WriteBytes(dir_.File(L"Skins\\Default\\skin.xml"), "<?xml version=\"1.0\"?><skin><title>Default</title></skin>");
}

int ProgramFolder::RunVeltrix(const std::wstring& arguments, unsigned timeoutMs) const {
    std::wstring commandLine = L"\"" + dir_.File(L"Veltrix.exe") + L"\" " + arguments;
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, dir_.Path().c_str(), &startup,
                        &process))
        return -1;
    DWORD exitCode = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &exitCode);
    else TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

}  // namespace vx::testing
