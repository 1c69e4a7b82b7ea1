#include "windows_version_run.h"

namespace vx::testing {

std::optional<DWORD> RunUnderWindowsVersion(const std::wstring& program, const std::wstring& arguments,
                                            const wchar_t* version, DWORD timeoutMs) {
    // The key takes the file name after the last slash or backslash; a name with neither is used
    // whole.
    const std::wstring key = L"Software\\Wine\\AppDefaults\\" + program.substr(program.find_last_of(L"\\/") + 1);
    HKEY settings = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &settings, nullptr) !=
        ERROR_SUCCESS)
        return std::nullopt;
    const LSTATUS set = ::RegSetValueExW(settings, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                                         static_cast<DWORD>((::wcslen(version) + 1) * sizeof(wchar_t)));
    ::RegCloseKey(settings);
    std::optional<DWORD> exitCode;
    if (set == ERROR_SUCCESS) {
        std::wstring commandLine = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process)) {
            DWORD code = 0;
            // An exit code is returned only when the process ended within the timeout; a failed
            // start or a timeout leaves the result empty.
            if (::WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0 &&
                ::GetExitCodeProcess(process.hProcess, &code))
                exitCode = code;
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
        }
    }
    ::RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
    return exitCode;
}

}  // namespace vx::testing
