#pragma once
// The safe rewrite of one file, with the new content handed over in pieces:
// the pieces go to a temporary file in the same folder, which Commit flushes
// and moves over the original. A replacement that fails, or is dropped before
// Commit, leaves the original as it was and no temporary file behind.
#include <cstdint>
#include <string>
#include <string_view>

#include "os/handle.h"

namespace vx {

class FileReplacement {
public:
    // Nothing can be written, and the last error is ERROR_FILE_READ_ONLY,
    // when the file is read-only: the user made it so. Content that would
    // pass maxBytes is not written: the write fails with ERROR_FILE_TOO_LARGE
    // and the file stays as it was (for a file whose reader refuses more).
    explicit FileReplacement(const std::wstring& path, uint64_t maxBytes = UINT64_MAX);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once any write has failed; nothing is written after that. After
    // a failure (here or in Commit) the last error tells why.
    bool Write(std::string_view bytes);
    // The file replaced, keeping its attributes and its security.
    bool Commit();

private:
    void Abandon();

    std::wstring path_;
    uint64_t maxBytes_;
    uint64_t written_ = 0;
    DWORD originalAttributes_ = INVALID_FILE_ATTRIBUTES;
    std::wstring tempPath_;
    win::Handle temp_;
    bool failed_ = false;
};

}  // namespace vx
