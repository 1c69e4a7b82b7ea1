#include "file/file_replacement.h"

#include <algorithm>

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

FileReplacement::FileReplacement(const std::wstring& path, uint64_t maxBytes)
    : path_(path), maxBytes_(maxBytes), originalAttributes_(GetFileAttributesW(path.c_str())) {
    if (originalAttributes_ != INVALID_FILE_ATTRIBUTES && (originalAttributes_ & FILE_ATTRIBUTE_READONLY)) {
        failed_ = true;
        SetLastError(ERROR_FILE_READ_ONLY);
        return;
    }
    wchar_t tempPath[MAX_PATH + 1] = {};
    if (!GetTempFileNameW(FolderOf(path).c_str(), L"vx~", 0, tempPath)) {
        failed_ = true;
        return;
    }
    tempPath_ = tempPath;
    temp_.Reset(CreateFileW(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!temp_) Abandon();
}

FileReplacement::~FileReplacement() {
    if (!tempPath_.empty()) Abandon();
}

bool FileReplacement::Write(std::string_view bytes) {
    if (failed_) return false;
    if (bytes.size() > maxBytes_ - written_) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        Abandon();
        return false;
    }
    written_ += bytes.size();
    if (!WriteAll(temp_.Get(), bytes)) Abandon();
    return !failed_;
}

bool FileReplacement::Commit() {
    if (failed_) return false;
    bool ok = FlushFileBuffers(temp_.Get()) != FALSE;
    ok = temp_.Close() && ok;
    if (!ok || !MoveOver(tempPath_.c_str(), path_, originalAttributes_)) {
        Abandon();
        return false;
    }
    tempPath_.clear();
    return true;
}

void FileReplacement::Abandon() {
    // The caller tells the user why the write failed: the clean-up keeps that error.
    const DWORD error = GetLastError();
    failed_ = true;
    temp_.Close();
    if (!tempPath_.empty()) DeleteFileW(tempPath_.c_str());
    tempPath_.clear();
    SetLastError(error);
}

}  // namespace vx
