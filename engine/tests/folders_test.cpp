/*
 * Tests where the program finds its folders. Portable mode is decided from what a folder holds,
 * the program's subfolders are built from the executable's path, and a per-user data folder is
 * created under the roaming application data folder.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include "engine/folders.h"
#include "temp_dir.h"

using namespace vx;
using namespace vx::testing;

TEST(Folders, PortableModeTable) {
    struct Case {
        const char* label;
        const wchar_t* file;
        const wchar_t* folder;
        bool portable;
    } cases[] = {
        {"nothing", nullptr, nullptr, false},
        {"file named portable", L"portable", nullptr, true},
        {"folder named portable", nullptr, L"portable", true},
        {"empty folder named config", nullptr, L"config", true},
        {"file named config", L"config", nullptr, false},
    };
    // Each case gets its own temp folder, so a file or folder from one case never affects the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        if (c.file) {
            ASSERT_TRUE(WriteBytes(dir.File(c.file), ""));
        }
        if (c.folder) {
            ASSERT_TRUE(CreateDirectoryW(dir.File(c.folder).c_str(), nullptr));
        }
        EXPECT_EQ(IsPortableFolder(dir.Path()), c.portable);
    }
}

TEST(Folders, ProgramFoldersFollowTheExecutable) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder = exe;
    // Keeps the trailing backslash, which every expected folder below ends in.
    folder.resize(folder.find_last_of(L'\\') + 1);
    EXPECT_EQ(GetProgramFolder(), folder);
    EXPECT_EQ(GetPluginsFolder(), folder + L"plugins\\");
    EXPECT_EQ(GetLanguagesFolder(), folder + L"lang\\");
    EXPECT_EQ(GetSkinsFolder(), folder + L"Skins\\");
}

TEST(Folders, UserDataFolderIsCreatedUnderApplicationData) {
    wchar_t appData[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData), S_OK);
    const std::wstring expected = std::wstring(appData) + L"\\Vorlask\\";
    // Removed first so that the call below must create it. RemoveDirectoryW removes only an empty
    // folder, so one that holds files stays, and the test then checks only that it exists.
    RemoveDirectoryW(expected.c_str());
    EXPECT_EQ(GetUserDataFolder(), expected);
    DWORD attributes = GetFileAttributesW(expected.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
