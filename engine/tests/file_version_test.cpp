/*
 * Checks that a file version is read as four dotted numbers, and that a file with no version data,
 * or no file at all, makes CreateFromFile return 0.
 */
#include <gtest/gtest.h>

#include "engine/file_version_info.h"
#include "temp_dir.h"

using namespace vx;

// Also runs for a Russian user: the only table is English.
TEST(FileVersionInfoLocale, ReadsTheVersionWithDots) {
    CFileVersionInfo info;
    ASSERT_EQ(info.Create(nullptr), 1);
    EXPECT_EQ(info.GetFileVersion(), L"1.2.3.4");
}

TEST(FileVersionInfo, AFileWithoutVersionGivesNothing) {
    vx::testing::TempDir dir;
    ASSERT_TRUE(vx::testing::WriteBytes(dir.File(L"plain.dll"), "MZ not really"));
    CFileVersionInfo info;
    EXPECT_EQ(info.CreateFromFile(dir.File(L"plain.dll")), 0);
    EXPECT_TRUE(info.GetFileVersion().empty());
    EXPECT_EQ(info.CreateFromFile(dir.File(L"absent.dll")), 0);
}
