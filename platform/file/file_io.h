#pragma once
// Whole-file reads and the one safe way to rewrite a file: the new content is
// written to a temporary file in the same folder, flushed, then moved over the
// original, so a failed write never leaves a truncated file behind.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// The full path of a relative one, resolved against the current folder; the
// path as it is when it cannot be resolved.
std::wstring FullPathOf(const std::wstring& path);

// The file's bytes, or only its first maxBytes.
bool ReadFileBytes(const std::wstring& path, std::string& bytes, size_t maxBytes = SIZE_MAX);

// What came of reading a whole file.
enum class FileReadStatus {
    Read,
    Missing,   // no file (or no folder) of that name
    Folder,    // the path names a folder
    InUse,     // another program holds the file and lets nobody read it
    Denied,    // the file may not be read
    TooLarge,  // larger than the caller takes; nothing was read
    Failed,    // any other failure
};

// The whole file; a file larger than maxBytes is refused before it is read.
FileReadStatus ReadWholeFile(const std::wstring& path, std::string& bytes, uint64_t maxBytes);

// Fails with the last error ERROR_FILE_READ_ONLY, writing nothing, when the
// file is read-only: the user made it so. A file that is replaced keeps its
// attributes and its security.
bool ReplaceFileSafely(const std::wstring& path, std::string_view bytes);

// Renames a file that could not be read to "<name>.unreadable-<date>-<time>"
// beside it, so that nothing written later replaces it. The new path is
// returned; empty when the rename failed.
std::wstring SetFileAside(const std::wstring& path);

}  // namespace vx
