#pragma once
// The safe rewrite of one file, with the new content handed over in pieces:
// the pieces go to a temporary file in the same folder, which Commit flushes
// and moves over the original. A replacement that fails, or is dropped before
// Commit, leaves the original as it was and no temporary file behind.
#include <string>
#include <string_view>

#include "os/handle.h"

namespace vx {

class FileReplacement {
public:
    // Nothing can be written, and the last error is ERROR_FILE_READ_ONLY,
    // when the file is read-only: the user made it so.
    explicit FileReplacement(const std::wstring& path);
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
    DWORD originalAttributes_ = INVALID_FILE_ATTRIBUTES;
    std::wstring tempPath_;
    win::Handle temp_;
    bool failed_ = false;
};

}  // namespace vx
