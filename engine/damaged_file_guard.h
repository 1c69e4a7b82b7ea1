#pragma once
// Keeps a store from saving over a file it could not read: the unreadable
// file is set aside (renamed beside it) before the first save replaces it.
#include <string>

namespace vx {

class DamagedFileGuard {
public:
    // After each load: whether the file was read. A missing file is not damaged.
    void NoteLoad(const std::wstring& path, bool read);
    // Before each save: false when a damaged file is still in the way.
    bool ClearWayToSave(const std::wstring& path);

private:
    bool damaged_ = false;
};

}  // namespace vx
