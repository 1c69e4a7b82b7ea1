#include "profile_file_lock.h"

#include <cstdint>

#include "file/file_io.h"

namespace vx {
namespace {

uint64_t HashOf(const std::wstring& text, uint64_t hash = 14695981039346656037ull) {
    for (wchar_t c : text) {
        hash ^= static_cast<uint16_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

void AppendHex(std::wstring& name, uint64_t value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) name += L"0123456789ABCDEF"[(value >> shift) & 0xF];
}

std::wstring UpperCase(std::wstring text) {
    if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The file's own name as its folder lists it (a short name read as the long
// one); the name as given while there is no such file yet.
std::wstring LongNameOf(const std::wstring& fullPath, const std::wstring& name) {
    if (name.find_first_of(L"*?") != std::wstring::npos) return name;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(fullPath.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return name;
    FindClose(search);
    return found.cFileName;
}

// The mutex of a file, named after the file itself rather than the text of
// its path, so that every spelling of it holds the one lock: relative or
// full, any letter case, another drive letter or a share for the same
// folder, a short name, a junction. The folder is known by its volume and
// file id (which stay, while the file itself is replaced by every save),
// the file by its long name in upper case. A folder that cannot be opened
// leaves only the full path to go by.
std::wstring ProfileFileLockName(const std::wstring& path) {
    const std::wstring full = FullPathOf(path);
    std::wstring name = L"Local\\VX_PROFILE_FILE_";
    const size_t slash = full.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        const win::Handle folder(CreateFileW(full.substr(0, slash + 1).c_str(), 0,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        BY_HANDLE_FILE_INFORMATION identity{};
        if (folder && GetFileInformationByHandle(folder.Get(), &identity)) {
            AppendHex(name, identity.dwVolumeSerialNumber, 8);
            AppendHex(name, (uint64_t{identity.nFileIndexHigh} << 32) | identity.nFileIndexLow, 16);
            name += L'_';
            AppendHex(name, HashOf(UpperCase(LongNameOf(full, full.substr(slash + 1)))), 16);
            return name;
        }
    }
    // A mutex name holds no backslash and is short: the path goes in as its hash.
    AppendHex(name, HashOf(UpperCase(full)), 16);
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
