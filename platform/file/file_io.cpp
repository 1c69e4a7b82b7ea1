#include "file/file_io.h"

#include <windows.h>

#include <algorithm>

#include "os/handle.h"

namespace vx {
namespace {

std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - written, 1u << 24));
        DWORD done = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &done, nullptr) || done == 0) return false;
        written += done;
    }
    return true;
}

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
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - read, 1u << 24));
        if (!ReadFile(file, bytes.data() + read, chunk, &done, nullptr)) {
            const FileReadStatus status = StatusOfError(GetLastError());
            bytes.clear();
            return status == FileReadStatus::Missing ? FileReadStatus::Failed : status;
        }
        if (done == 0) break;
        read += done;
    }
    bytes.resize(read);
    return FileReadStatus::Read;
}

// The attributes a replaced file keeps; the others are the file system's own.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Moves the written temporary file over the original. An existing original
// is replaced by the platform's replace-file call, which keeps its security
// and attributes; the attributes are set again where that call does not.
bool MoveOver(const wchar_t* tempPath, const std::wstring& path, DWORD originalAttributes) {
    if (originalAttributes != INVALID_FILE_ATTRIBUTES) {
        // Whether another program holds the original is asked first: a replace
        // that fails part way may leave a copy of the original beside it.
        win::Handle original(CreateFileW(path.c_str(), DELETE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
        if (!original && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
        const bool exists = static_cast<bool>(original);
        original.Close();
        if (exists) {
            if (!ReplaceFileW(path.c_str(), tempPath, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
                return false;
            const DWORD now = GetFileAttributesW(path.c_str());
            const DWORD kept = originalAttributes & kKeptAttributes;
            if (now != INVALID_FILE_ATTRIBUTES && (now & kKeptAttributes) != kept) {
                const DWORD wanted = (now & ~kKeptAttributes & ~FILE_ATTRIBUTE_NORMAL) | kept;
                SetFileAttributesW(path.c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
            }
            return true;
        }
    }
    // No original (any more): the new file simply takes its place.
    return MoveFileExW(tempPath, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace

std::wstring FullPathOf(const std::wstring& path) {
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
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > 0x7FFFFFFF) return false;
    return ReadInto(file.Get(), bytes, std::min(static_cast<size_t>(size.QuadPart), maxBytes)) == FileReadStatus::Read;
}

FileReadStatus ReadWholeFile(const std::wstring& path, std::string& bytes, uint64_t maxBytes) {
    bytes.clear();
    win::Handle file;
    if (FileReadStatus opened = OpenForReading(path, file); opened != FileReadStatus::Read) return opened;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) return FileReadStatus::Failed;
    if (static_cast<uint64_t>(size.QuadPart) > maxBytes || size.QuadPart > 0x7FFFFFFF) return FileReadStatus::TooLarge;
    return ReadInto(file.Get(), bytes, static_cast<size_t>(size.QuadPart));
}

bool ReplaceFileSafely(const std::wstring& path, std::string_view bytes) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_FILE_READ_ONLY);
        return false;
    }
    wchar_t tempPath[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(FolderOf(path).c_str(), L"vx~", 0, tempPath)) return false;

    win::Handle temp(CreateFileW(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    bool ok = temp && WriteAll(temp.Get(), bytes) && FlushFileBuffers(temp.Get());
    ok = temp.Close() && ok;
    ok = ok && MoveOver(tempPath, path, attributes);
    if (!ok) DeleteFileW(tempPath);
    return ok;
}

std::wstring SetFileAside(const std::wstring& path) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t stamp[32];
    wsprintfW(stamp, L".unreadable-%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
              now.wMinute, now.wSecond);
    std::wstring target = path + stamp;
    for (int n = 2; GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES; ++n)
        target = path + stamp + L"-" + std::to_wstring(n);
    return MoveFileW(path.c_str(), target.c_str()) ? target : std::wstring();
}

}  // namespace vx
