#pragma once
// The resident memory of a program under Wine as Linux counts it (VmRSS in
// /proc, read through drive Z:): what the process holds in all, the Wine
// libraries' own memory included, beside the committed private memory that the
// program's heap lives in. The Unix process is found by its command line,
// which Wine sets to the Windows one.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace vx::bench {

namespace detail {

inline std::string ReadSmallFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text(16384, '\0');
    DWORD done = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    CloseHandle(file);
    text.resize(done);
    return text;
}

}  // namespace detail

// The /proc folder (as a Windows path) of the process whose command line
// begins with the text; empty when there is none.
inline std::wstring UnixProcessFolder(const std::string& commandLineStart) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    std::wstring folder;
    do {
        if (found.cFileName[0] < L'0' || found.cFileName[0] > L'9') continue;
        const std::wstring candidate = std::wstring(L"Z:\\proc\\") + found.cFileName + L"\\";
        if (detail::ReadSmallFile(candidate + L"cmdline").rfind(commandLineStart, 0) == 0) folder = candidate;
    } while (folder.empty() && FindNextFileW(search, &found));
    FindClose(search);
    return folder;
}

// VmRSS of the process in bytes; 0 when it cannot be read.
inline SIZE_T UnixResidentBytes(const std::wstring& processFolder) {
    const std::string status = detail::ReadSmallFile(processFolder + L"status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? 0 : static_cast<SIZE_T>(std::strtoul(status.c_str() + at + 6, nullptr, 10)) * 1024;
}

}  // namespace vx::bench
