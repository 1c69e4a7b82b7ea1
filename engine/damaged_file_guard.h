#pragma once
// Keeps a store from saving over a file it could not read: the unreadable
// file is set aside (renamed beside it) before the first save replaces it.
#include <optional>
#include <string>
#include <utility>

namespace vx {

// A file that could not be read at start, and where it went.
struct DamagedFile {
    std::wstring path;
    std::wstring setAsideAs;  // empty: it could not be renamed, and nothing is saved over it
};

class DamagedFileGuard {
public:
    // After each load: whether the file was read. A missing file is not damaged.
    void NoteLoad(const std::wstring& path, bool read);
    // Before each save: false when a damaged file is still in the way. A file
    // set aside here (left in place when the user was told of it, or spoiled
    // by another program since) is kept to be told: TakeSetAsideBySave.
    bool ClearWayToSave(const std::wstring& path);
    // The file a save set aside and its new name, once; none when no save did.
    std::optional<DamagedFile> TakeSetAsideBySave() { return std::exchange(setAsideBySave_, std::nullopt); }
    // Sets a damaged file aside now, so that the user can be told where it
    // went before anything is saved: its new path; empty when the file was
    // not damaged or could not be renamed (it is then set aside at the save).
    std::wstring SetAsideNow(const std::wstring& path);
    bool Damaged() const { return damaged_; }

private:
    bool damaged_ = false;
    std::optional<DamagedFile> setAsideBySave_;
};

}  // namespace vx
