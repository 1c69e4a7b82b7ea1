#include "profile_file_lock.h"

#include <cstdint>

#include "file/file_io.h"

namespace vx {
namespace {

// The mutex of a file: one name for every spelling of the same path
// (relative or full, any letter case).
std::wstring ProfileFileLockName(const std::wstring& path) {
    std::wstring key = FullPathOf(path);
    if (!key.empty()) CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    // A mutex name holds no backslash and is short: the path goes in as its hash.
    uint64_t hash = 14695981039346656037ull;
    for (wchar_t c : key) {
        hash ^= static_cast<uint16_t>(c);
        hash *= 1099511628211ull;
    }
    std::wstring name = L"Local\\VX_PROFILE_FILE_";
    for (int shift = 60; shift >= 0; shift -= 4) name += L"0123456789ABCDEF"[(hash >> shift) & 0xF];
    return name;
}

}  // namespace

ProfileFileLock::ProfileFileLock(const std::wstring& path, DWORD waitMs)
    : mutex_(CreateMutexW(nullptr, FALSE, ProfileFileLockName(path).c_str())) {
    if (!mutex_) return;
    // An abandoned mutex is held too: its holder ended, and no holder writes
    // the file in place (a new file replaces it).
    const DWORD waited = WaitForSingleObject(mutex_.Get(), waitMs);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    timedOut_ = !held_;
}

ProfileFileLock::~ProfileFileLock() {
    if (held_) ReleaseMutex(mutex_.Get());
}

}  // namespace vx
