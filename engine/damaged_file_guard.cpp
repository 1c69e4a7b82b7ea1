/*
 * Tracks whether the last load failed on a file that exists and renames such a file aside, either
 * on request or just before a save; a failed rename keeps the flag set, so the next save is
 * refused.
 */
#include "damaged_file_guard.h"

#include <windows.h>

#include "file/file_io.h"

namespace vx {

void DamagedFileGuard::NoteLoad(const std::wstring& path, bool read) {
    damaged_ = !read && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool DamagedFileGuard::ClearWayToSave(const std::wstring& path) {
    if (damaged_ && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        std::wstring aside = SetFileAside(path);
        if (aside.empty()) return false;
        setAsideBySave_ = DamagedFile{path, std::move(aside)};
    }
    damaged_ = false;
    return true;
}

std::wstring DamagedFileGuard::SetAsideNow(const std::wstring& path) {
    if (!damaged_) return {};
    std::wstring aside = SetFileAside(path);
    if (!aside.empty()) damaged_ = false;
    return aside;
}

}  // namespace vx
