#include <gtest/gtest.h>

#include <windows.h>

#include "file/file_io.h"
#include "temp_dir.h"

using namespace vx;
using namespace vx::testing;

TEST(ReplaceFileSafely, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::wstring path = dir.File(L"hosts");
    ASSERT_TRUE(WriteBytes(path, "old content that is longer"));
    ASSERT_TRUE(ReplaceFileSafely(path, "new"));
    EXPECT_EQ(ReadBytes(path), "new");

    EXPECT_EQ(FindFiles(dir.Path() + L"*").size(), 1u);
}

TEST(ReplaceFileSafely, AFailedReplaceKeepsTheOldFile) {
    TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    ASSERT_TRUE(WriteBytes(path, "precious"));
    // Another program holds the file open without letting it be replaced.
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReplaceFileSafely(path, "replacement"));
    CloseHandle(holder);
    EXPECT_EQ(ReadBytes(path), "precious");
    EXPECT_FALSE(ReplaceFileSafely(dir.File(L"missing\\configs.xml"), "x"));
}

TEST(ReadFileBytes, ReadsAllBytesOrFails) {
    TempDir dir;
    std::string bytes;
    EXPECT_FALSE(ReadFileBytes(dir.File(L"absent"), bytes));
    ASSERT_TRUE(WriteBytes(dir.File(L"f"), std::string("a\0b", 3)));
    ASSERT_TRUE(ReadFileBytes(dir.File(L"f"), bytes));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    ASSERT_TRUE(ReadFileBytes(dir.File(L"f"), bytes, 2));
    EXPECT_EQ(bytes, std::string("a\0", 2)) << "only the first bytes";
}
