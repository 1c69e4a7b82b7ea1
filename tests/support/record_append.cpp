#include "record_append.h"

#include <windows.h>

namespace vx::testing {
namespace {

// The record lock: one byte far beyond any log's end, so that locking it keeps
// no reader from the file's contents.
constexpr DWORD kLockOffsetLow = 0xFFFFFFFF;

}  // namespace

bool AppendRecord(const std::wstring& path, std::string_view bytes) {
    // Reading rights as well, which a byte-range lock needs.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED lock{};
    lock.Offset = kLockOffsetLow;
    bool written = false;
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lock)) {
        DWORD count = 0;
        written = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
                  count == bytes.size();
        UnlockFileEx(file, 0, 1, 0, &lock);
    }
    CloseHandle(file);
    return written;
}

}  // namespace vx::testing
