#include "hosts_system.h"

#include <windows.h>
#include <shlobj.h>

#include "os/handle.h"

namespace vx {

std::wstring SystemHostsFilePath() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_SYSTEM, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    return std::wstring(folder) + L"\\drivers\\etc\\hosts";
}

// The read-only attribute is looked at first: it is how a user protects the
// file, and not every file system enforces it for every account.
RewriteAccess CheckRewriteAccess(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return RewriteAccess::kMissing;
    if (attributes & FILE_ATTRIBUTE_READONLY) return RewriteAccess::kRefused;
    const win::Handle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file ? RewriteAccess::kAllowed : RewriteAccess::kRefused;
}

}  // namespace vx
