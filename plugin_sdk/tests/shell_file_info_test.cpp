// The shell's system image lists and icon indexes as the pages see them.
#include <gtest/gtest.h>

#include <windows.h>

#include "plugin_sdk/shell_file_info.h"

namespace {

// The lists and indexes stay null and -1 until Init runs; GetIconIndex runs it, even for a missing
// path that returns -1.
TEST(ShellFileInfo, HandsOutTheShellsSharedListsAndIndexes) {
    vx::CShellFileInfo first;
    EXPECT_EQ(first.SmallImages(), nullptr);
    EXPECT_EQ(first.FolderIconIndex(), -1);
    EXPECT_EQ(first.GetIconIndex(L"C:\\no\\such\\program.exe"), -1);
    ASSERT_NE(first.SmallImages(), nullptr) << "the lookup ran Init";
    EXPECT_NE(first.LargeImages(), nullptr);
    EXPECT_GE(first.FolderIconIndex(), 0);
    EXPECT_GE(first.DriveIconIndex(), 0);

    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    // The Windows directory is an ordinary folder, so it gets the shared folder icon.
    EXPECT_EQ(first.GetIconIndex(windows), first.FolderIconIndex());

    HIMAGELIST small = first.SmallImages();
    {
        // A second instance, with Init run twice, gets the same list handle, and its end must not
        // free that list.
        vx::CShellFileInfo second;
        second.Init();
        EXPECT_EQ(second.SmallImages(), small) << "one system list per process";
        second.Init();
        EXPECT_EQ(second.SmallImages(), small);
        EXPECT_EQ(second.DriveIconIndex(), first.DriveIconIndex());
    }
    EXPECT_GT(ImageList_GetImageCount(small), 0) << "forgetting the list leaves it alive";
}

}  // namespace
