#pragma once
// Runs a program of the build under the Windows version that Wine is to report
// to it (its per-program setting HKCU\Software\Wine\AppDefaults\<file name>\Version:
// "winxp", "vista", "win7", ...), for the code that chooses by the version.
#include <windows.h>

#include <optional>
#include <string>

namespace vx::testing {

// Starts the program with the arguments after its quoted path, waits up to
// the time-out for it to end and removes the setting again; its exit code,
// none when it could not be started or did not end in time.
std::optional<DWORD> RunUnderWindowsVersion(const std::wstring& program, const std::wstring& arguments,
                                            const wchar_t* version, DWORD timeoutMs = 20000);

}  // namespace vx::testing
