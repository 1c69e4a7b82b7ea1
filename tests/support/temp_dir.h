#pragma once
// A fresh folder under the Windows temporary folder, removed with everything
// in it when the object goes away.
#include <string>
#include <string_view>
#include <vector>

namespace vx::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending with a backslash.
    const std::wstring& Path() const { return path_; }
    std::wstring File(std::wstring_view name) const { return path_ + std::wstring(name); }

private:
    std::wstring path_;
};

bool WriteBytes(const std::wstring& path, std::string_view bytes);
// A new file of that many zero bytes, which takes no room on the disk (sparse).
bool WriteZeroFile(const std::wstring& path, unsigned long long size);
// The file's bytes (empty when it cannot be opened); others may write or
// replace the file while it is read.
std::string ReadBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
// Names of the files that match a wildcard pattern such as L"C:\\dir\\*.xml".
std::vector<std::wstring> FindFiles(const std::wstring& pattern);

// The Unicode text as UTF-16LE bytes, without a byte-order mark.
std::string Utf16Bytes(std::wstring_view text);

}  // namespace vx::testing
