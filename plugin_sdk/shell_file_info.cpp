/*
 * Fetches the shell's small and large system image lists, and icon indexes for paths, through
 * SHGetFileInfoW with SHGFI_SYSICONINDEX. Init fills both list handles and then the folder and
 * drive icons. GetIconIndex runs Init lazily while the small list handle is still null, so it
 * tries again on every call if the shell never gives a list.
 */
#include "shell_file_info.h"

#include <shellapi.h>

#include <vector>

namespace vx {
namespace {

constexpr wchar_t kSystemDrive[] = L"C:\\";

// With SHGFI_SYSICONINDEX the call's return value is the image list handle itself, or null on
// failure; any existing path yields the list, and the drive root is used here.
HIMAGELIST SystemImageList(UINT sizeFlag) {
    SHFILEINFOW info{};
    return reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(kSystemDrive, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | sizeFlag));
}

int SystemIconIndex(const wchar_t* path) {
    SHFILEINFOW info{};
    // A zero return means the shell gave nothing for this path, so there is no index either; a
    // missing path ends here with -1.
    if (::SHGetFileInfoW(path, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON) == 0) return -1;
    return info.iIcon;
}

}  // namespace

CShellFileInfo::~CShellFileInfo() {
    smallImages_ = nullptr;
    largeImages_ = nullptr;
}

void CShellFileInfo::Init() {
    smallImages_ = SystemImageList(SHGFI_SMALLICON);
    largeImages_ = SystemImageList(SHGFI_LARGEICON);
    LoadStandardIcons();
}

void CShellFileInfo::LoadStandardIcons() {
    std::vector<wchar_t> windows(1024, L'\0');
    UINT length = ::GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
    // Zero is a failure, and a length at or past the buffer size is the size the call needs, so
    // the buffer holds no path; in either case the folder icon stays -1.
    folderIcon_ = length == 0 || length >= windows.size() ? -1 : SystemIconIndex(windows.data());
    driveIcon_ = SystemIconIndex(kSystemDrive);
}

int CShellFileInfo::GetIconIndex(const std::wstring& path) {
    if (smallImages_ == nullptr) Init();
    return SystemIconIndex(path.c_str());
}

}  // namespace vx
