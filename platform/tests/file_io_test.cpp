/*
 * Checks the file helpers. ReplaceFileSafely swaps in whole new content. FileReplacement gathers
 * written pieces and applies them only on Commit. ReadFileBytes and ReadWholeFile read a file
 * back. After every success and every failure the target must be the only file in its folder, so
 * no temporary file is left. On failure the old content stays, and attributes such as hidden
 * survive a replace. TempDir gives each test a folder of its own.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "file/file_io.h"
#include "file/file_replacement.h"
#include "temp_dir.h"

using namespace vx;
using namespace vx::testing;

TEST(ReplaceFileSafely, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::wstring path = dir.File(L"hosts");
    ASSERT_TRUE(WriteBytes(path, "old content that is longer"));
    ASSERT_TRUE(ReplaceFileSafely(path, "new"));
    EXPECT_EQ(ReadBytes(path), "new");

    // Exactly one entry matches "*", the target itself, so no temporary sibling file remains.
    EXPECT_EQ(FindFiles(dir.Path() + L"*").size(), 1u);
}

TEST(ReplaceFileSafely, AFailedReplaceKeepsTheOldFile) {
    TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    ASSERT_TRUE(WriteBytes(path, "precious"));
    // Another program holds the file open without letting it be replaced.
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The holder shares only reading, so no other open for writing, renaming or deleting can
    // succeed while it is open.
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReplaceFileSafely(path, "replacement"));
    CloseHandle(holder);
    EXPECT_EQ(ReadBytes(path), "precious");
    // A path whose folder does not exist fails; the folder is not created.
    EXPECT_FALSE(ReplaceFileSafely(dir.File(L"missing\\configs.xml"), "x"));
}

TEST(FileReplacement, TakesThePiecesOnlyWhenCommitted) {
    TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    ASSERT_TRUE(WriteBytes(path, "old"));
    {
        // This object is destroyed at the end of the block without Commit, so its pieces never
        // reach the file.
        FileReplacement dropped(path);
        ASSERT_TRUE(dropped.Write("never "));
        ASSERT_TRUE(dropped.Write("committed"));
    }
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(FindFiles(dir.Path() + L"*").size(), 1u) << "no temporary file is left behind";

    FileReplacement replacement(path);
    ASSERT_TRUE(replacement.Write("new "));
    // An empty piece is accepted and adds nothing: the result is "new " + "content".
    ASSERT_TRUE(replacement.Write(""));
    ASSERT_TRUE(replacement.Write("content"));
    ASSERT_TRUE(replacement.Commit());
    EXPECT_EQ(ReadBytes(path), "new content");
    EXPECT_EQ(FindFiles(dir.Path() + L"*").size(), 1u);
}

TEST(ReadFileBytes, ReadsAllBytesOrFails) {
    TempDir dir;
    std::string bytes;
    EXPECT_FALSE(ReadFileBytes(dir.File(L"absent"), bytes));
    ASSERT_TRUE(WriteBytes(dir.File(L"f"), std::string("a\0b", 3)));
    ASSERT_TRUE(ReadFileBytes(dir.File(L"f"), bytes));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    // The third argument caps how many bytes are read. With 2 on a 3-byte file the call still
    // succeeds and gives the first two bytes.
    ASSERT_TRUE(ReadFileBytes(dir.File(L"f"), bytes, 2));
    EXPECT_EQ(bytes, std::string("a\0", 2)) << "only the first bytes";
}

TEST(ReplaceFileSafely, KeepsTheAttributesOfTheFileAndWritesNoReadOnlyFile) {
    TempDir dir;
    const std::wstring path = dir.File(L"configs.xml");
    ASSERT_TRUE(WriteBytes(path, "old"));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(ReplaceFileSafely(path, "new"));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "still hidden";

    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    // A read-only target is refused, with ERROR_FILE_READ_ONLY as the last error, and keeps its
    // old content and attribute.
    EXPECT_FALSE(ReplaceFileSafely(path, "newer"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_READ_ONLY));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(FindFiles(dir.Path() + L"*").size(), 1u) << "no temporary file is left behind";
    // DeleteFileW fails on a read-only file, so the attribute is cleared before the test's folder
    // goes away.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(ReadWholeFile, ReadsAWholeFileOrTellsWhyNot) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File(L"f"), "12345"));
    ASSERT_TRUE(CreateDirectoryW(dir.File(L"folder").c_str(), nullptr));
    ASSERT_TRUE(WriteBytes(dir.File(L"held"), "x"));
    // Another program holds the file and shares it with nobody.
    HANDLE holder = CreateFileW(dir.File(L"held").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Share mode 0 denies every other open, which ReadWholeFile must report as InUse.
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const struct {
        const wchar_t* name;
        uint64_t limit;
        FileReadStatus expected;
        const char* bytes;
    } cases[] = {
        {L"f", 5, FileReadStatus::Read, "12345"},
        {L"f", 4, FileReadStatus::TooLarge, ""},
        {L"absent", 5, FileReadStatus::Missing, ""},
        {L"absent\\f", 5, FileReadStatus::Missing, ""},
        {L"folder", 5, FileReadStatus::Folder, ""},
        {L"held", 5, FileReadStatus::InUse, ""},
    };
    // The limit is the largest size allowed: the 5-byte file reads with limit 5 and is TooLarge
    // with limit 4. A missing parent folder counts as Missing, like a missing file.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.name)));
        // The output starts as "stale", so the expected "" shows that every failing status also
        // clears it.
        std::string bytes = "stale";
        EXPECT_EQ(ReadWholeFile(dir.File(c.name), bytes, c.limit), c.expected);
        EXPECT_EQ(bytes, c.bytes);
    }
    CloseHandle(holder);
}
