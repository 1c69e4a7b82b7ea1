#pragma once
// Whole-file reads and the one safe way to rewrite a file: the new content is
// written to a temporary file in the same folder, flushed, then moved over the
// original, so a failed write never leaves a truncated file behind.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// The file's bytes, or only its first maxBytes.
bool ReadFileBytes(const std::wstring& path, std::string& bytes, size_t maxBytes = SIZE_MAX);
bool ReplaceFileSafely(const std::wstring& path, std::string_view bytes);

// Renames a file that could not be read to "<name>.unreadable-<date>-<time>"
// beside it, so that nothing written later replaces it. The new path is
// returned; empty when the rename failed.
std::wstring SetFileAside(const std::wstring& path);

}  // namespace vx
