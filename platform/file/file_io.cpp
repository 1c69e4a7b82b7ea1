/*
 * Wraps the Win32 file calls behind plain results. OpenForReading turns a path into a handle or a
 * FileReadStatus, and ReadInto fills a string in bounded chunks. The public readers combine the
 * two after checking the file's size. Replacing a file goes through FileReplacement, and
 * SetFileAside renames a file to a free, time-stamped name beside it.
 */
#include "file/file_io.h"

#include <windows.h>

#include <algorithm>

#include "file/file_replacement.h"
#include "os/handle.h"

namespace vx {
namespace {

FileReadStatus StatusOfError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return FileReadStatus::Missing;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FileReadStatus::InUse;
        case ERROR_ACCESS_DENIED:
            return FileReadStatus::Denied;
        default:
            return FileReadStatus::Failed;
    }
}

FileReadStatus OpenForReading(const std::wstring& path, win::Handle& file) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Checked first because opening a folder with CreateFileW fails as access denied, which would
    // otherwise read as Denied.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return FileReadStatus::Folder;
    // Shared for deletion too: a writer may replace the file meanwhile.
    file.Reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file ? FileReadStatus::Read : StatusOfError(GetLastError());
}

// Up to count bytes from the file's start; fewer when the file ends first.
FileReadStatus ReadInto(HANDLE file, std::string& bytes, size_t count) {
    bytes.resize(count);
    size_t read = 0;
    while (read < bytes.size()) {
        DWORD done = 0;
        // Each ReadFile takes at most 16 MiB (1 << 24), since its count is a DWORD; a 40 MiB file
        // takes three reads.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - read, 1u << 24));
        if (!ReadFile(file, bytes.data() + read, chunk, &done, nullptr)) {
            const FileReadStatus status = StatusOfError(GetLastError());
            bytes.clear();
            // Missing becomes Failed because the file was already open, so a path error here means
            // the read broke, not that there was no file.
            return status == FileReadStatus::Missing ? FileReadStatus::Failed : status;
        }
        // Zero bytes read means the file ended early, for instance after a writer shrank it, and
        // the string is trimmed to what arrived.
        if (done == 0) break;
        read += done;
    }
    bytes.resize(read);
    return FileReadStatus::Read;
}

}  // namespace

std::wstring FullPathOf(const std::wstring& path) {
    // The first call returns the size needed including the terminator, and the second returns the
    // length without it. A length not below that size means the path grew between the calls.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return full;
}

bool ReadFileBytes(const std::wstring& path, std::string& bytes, size_t maxBytes) {
    win::Handle file;
    if (OpenForReading(path, file) != FileReadStatus::Read) return false;
    LARGE_INTEGER size{};
    // Files over 0x7FFFFFFF bytes are refused outright, and smaller ones are read up to maxBytes.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > 0x7FFFFFFF) return false;
    return ReadInto(file.Get(), bytes, std::min(static_cast<size_t>(size.QuadPart), maxBytes)) == FileReadStatus::Read;
}

FileReadStatus ReadWholeFile(const std::wstring& path, std::string& bytes, uint64_t maxBytes) {
    // Cleared first so that any failure leaves the bytes empty.
    bytes.clear();
    win::Handle file;
    if (FileReadStatus opened = OpenForReading(path, file); opened != FileReadStatus::Read) return opened;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) return FileReadStatus::Failed;
    // The size is judged before anything is read, giving TooLarge for a file over maxBytes or over
    // 0x7FFFFFFF.
    if (static_cast<uint64_t>(size.QuadPart) > maxBytes || size.QuadPart > 0x7FFFFFFF) return FileReadStatus::TooLarge;
    return ReadInto(file.Get(), bytes, static_cast<size_t>(size.QuadPart));
}

bool ReplaceFileSafely(const std::wstring& path, std::string_view bytes) {
    FileReplacement replacement(path);
    // Commit runs only when Write succeeded.
    return replacement.Write(bytes) && replacement.Commit();
}

std::wstring SetFileAside(const std::wstring& path) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t stamp[32];
    wsprintfW(stamp, L".unreadable-%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
              now.wMinute, now.wSecond);
    std::wstring target = path + stamp;
    // When the stamped name is taken, -2, -3 and so on are appended until a free name is found.
    for (int n = 2; GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
        target = path + stamp + L"-" + std::to_wstring(n);
    return MoveFileW(path.c_str(), target.c_str()) ? target : std::wstring();
}

}  // namespace vx
