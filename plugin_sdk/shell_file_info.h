#pragma once
// CShellFileInfo: the shell's system image lists and the indexes of paths'
// icons in them, for list views that show a file's, a folder's or a drive's
// icon in each row. The image lists belong to the shell and are shared by the
// whole process: this object never destroys them, and a list view that shows
// them needs LVS_SHAREIMAGELISTS.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace vx {

class CShellFileInfo {
public:
    CShellFileInfo() = default;
    CShellFileInfo(const CShellFileInfo&) = delete;
    CShellFileInfo& operator=(const CShellFileInfo&) = delete;
    // Forgets the lists (they stay the shell's).
    virtual ~CShellFileInfo();

    // Asks the shell for its small and large system image lists (through the
    // path "C:\"; a list the shell does not give stays null) and looks up the
    // icons of the Windows folder and of "C:\".
    void Init();
    // The index of the path's icon in the system image list; -1 when the shell
    // has none (a path that does not exist). Runs Init first while the small
    // list is missing.
    int GetIconIndex(const std::wstring& path);

    HIMAGELIST SmallImages() const { return smallImages_; }
    HIMAGELIST LargeImages() const { return largeImages_; }
    // -1 when the lookup failed.
    int FolderIconIndex() const { return folderIcon_; }
    int DriveIconIndex() const { return driveIcon_; }

private:
    void LoadStandardIcons();

    int folderIcon_ = -1;
    int driveIcon_ = -1;
    HIMAGELIST smallImages_ = nullptr;
    HIMAGELIST largeImages_ = nullptr;
};

}  // namespace vx
