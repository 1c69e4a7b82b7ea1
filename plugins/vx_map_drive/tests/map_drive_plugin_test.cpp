// The map drive plug-in's test build driven through its exports on a fake
// drive table: letters chosen, drives connected and disconnected, the backup
// that undoes an apply, detect and the summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_drive_fixture.h"

namespace vx::testing {
namespace {

using DriveTable = std::map<std::wstring, std::wstring>;

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

const wchar_t kLocal[] = L"";

// Fixed letters first; automatic ones take the first letter that no drive
// and no record (a disabled one included) holds, counting the drives this
// apply connected; with no letter free the record is skipped.
TEST_F(MapDrivePluginTest, AutomaticRecordsTakeTheFirstFreeLetters) {
    struct Case {
        int mode;
        DriveTable drives;
        const wchar_t* first;
        const wchar_t* second;
    } cases[] = {
        {kFirstFreeFromZ, {{L"C:", kLocal}, {L"D:", kLocal}}, L"Y:", L"X:"},
        {kFirstFreeFromA, {{L"C:", kLocal}, {L"D:", kLocal}}, L"A:", L"B:"},
        {kFirstFreeFromA, {{L"A:", kLocal}, {L"C:", kLocal}}, L"B:", L"E:"},  // D: is a disabled record's
    };
    for (const Case& c : cases) {
        drives_.drives = c.drives;
        drives_.calls.clear();
        const MappingList profile{Mapping(L"", L"\\\\s\\auto1", c.mode), Mapping(L"Z:", L"\\\\s\\fixed"),
                                  Mapping(L"", L"\\\\s\\auto2", c.mode), Mapping(L"D:", L"\\\\s\\off", 0, 0)};
        std::optional<std::wstring> result = plugin_.ApplyConfig(WriteSettingsXml(0, profile));
        EXPECT_EQ(drives_.calls, (std::vector<std::wstring>{L"connect Z: \\\\s\\fixed",
                                                            std::wstring(L"connect ") + c.first + L" \\\\s\\auto1",
                                                            std::wstring(L"connect ") + c.second + L" \\\\s\\auto2"}))
            << c.first;
        // The backup disconnects exactly what was connected.
        MappingsConfig backup = Config(RestoreConfigOf(result));
        EXPECT_EQ(backup.unmap, 0) << "the profile's flag";
        EXPECT_EQ(backup.mappings,
                  (MappingList{Mapping(L"Z:", L"\\\\s\\fixed", 0, 1, 0), Mapping(c.first, L"\\\\s\\auto1", 0, 1, 0),
                               Mapping(c.second, L"\\\\s\\auto2", 0, 1, 0)}));
    }

    DriveTable full;
    for (wchar_t l = L'A'; l <= L'Z'; ++l) full[{l, L':'}] = kLocal;
    drives_.drives = full;
    drives_.calls.clear();
    EXPECT_FALSE(plugin_.ApplyConfig(WriteSettingsXml(0, {Mapping(L"", L"\\\\s\\auto", kFirstFreeFromA)})))
        << "nothing done, nothing to undo";
    EXPECT_TRUE(drives_.calls.empty()) << "no letter is free: no attempt on a letter in use";
}

// Every network drive goes first and comes back with the backup, which also
// disconnects what the profile connected: the table ends as it started.
TEST_F(MapDrivePluginTest, ApplyingTheBackupPutsTheDrivesBack) {
    const DriveTable start{{L"C:", kLocal}, {L"H:", L"\\\\home\\anna"}, {L"P:", L"\\\\files\\projects"}};
    drives_.drives = start;
    DRIVE_MAPPINGS withLogin = Mapping(L"H:", L"\\\\other\\home");
    withLogin.use_login = 1;
    withLogin.login = L"OFFICE\\anna";
    withLogin.password = L"pa55";
    const MappingList profile{withLogin, Mapping(L"", L"\\\\s\\auto", kFirstFreeFromZ),
                              Mapping(L"Q:", L"\\\\never\\there", kFixedLetter, 1, 0),
                              Mapping(L"R:", L"\\\\unreachable\\x")};
    drives_.unreachable = {L"\\\\unreachable\\x"};
    std::optional<std::wstring> result = plugin_.ApplyConfig(WriteSettingsXml(1, profile));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->find(L"<plugin>\r\n<errors></errors>\r\n<warnings></warnings>\r\n<backup>"), 0u) << *result;
    EXPECT_FALSE(Contains(*result, L"pa55")) << "the password is protected in the backup too";
    EXPECT_EQ(drives_.calls, (std::vector<std::wstring>{
                                 L"disconnect H:", L"disconnect P:", L"disconnect Q:",
                                 L"connect H: \\\\other\\home as OFFICE\\anna/pa55", L"connect R: \\\\unreachable\\x",
                                 L"connect Z: \\\\s\\auto"}));
    EXPECT_EQ(drives_.drives, (DriveTable{{L"C:", kLocal}, {L"H:", L"\\\\other\\home"}, {L"Z:", L"\\\\s\\auto"}}));

    MappingsConfig backup = Config(RestoreConfigOf(result));
    DRIVE_MAPPINGS undoLogin = withLogin;
    undoLogin.mount = 0;
    EXPECT_EQ(backup.unmap, 1);
    EXPECT_EQ(backup.mappings, (MappingList{Mapping(L"H:", L"\\\\home\\anna"), Mapping(L"P:", L"\\\\files\\projects"),
                                            undoLogin, Mapping(L"Z:", L"\\\\s\\auto", 0, 1, 0)}));

    drives_.calls.clear();
    plugin_.ApplyConfig(RestoreConfigOf(result));
    EXPECT_EQ(drives_.drives, start);
}

// A letter the profile disconnects comes back to the folder it was connected to.
TEST_F(MapDrivePluginTest, ADisconnectionIsUndoneWithTheFolderThatWasThere) {
    drives_.drives = {{L"M:", L"\\\\media\\music"}};
    std::optional<std::wstring> result = plugin_.ApplyConfig(WriteSettingsXml(
        0, {Mapping(L"M:", L"\\\\stale\\name", kFixedLetter, 1, 0), Mapping(L"N:", L"\\\\s\\n", kFixedLetter, 1, 0),
            Mapping(L"O:", L"\\\\s\\o", kFixedLetter, 0, 0)}));
    EXPECT_EQ(drives_.calls, (std::vector<std::wstring>{L"disconnect M:", L"disconnect N:"}));
    EXPECT_EQ(Config(RestoreConfigOf(result)).mappings, (MappingList{Mapping(L"M:", L"\\\\media\\music")}));
}

TEST_F(MapDrivePluginTest, DetectListsTheNetworkDrives) {
    drives_.drives = {{L"C:", kLocal}, {L"K:", L"\\\\k\\share"}, {L"B:", L"\\\\b\\share"}};
    std::optional<std::wstring> detected = plugin_.DetectConfig();
    const std::wstring expected = WriteSettingsXml(0, {Mapping(L"B:", L"\\\\b\\share"), Mapping(L"K:", L"\\\\k\\share")});
    EXPECT_EQ(Config(detected).mappings, Config(expected).mappings);
    EXPECT_EQ(Config(plugin_.GetConfig()).mappings, Config(expected).mappings) << "detect replaces the settings";
}

TEST_F(MapDrivePluginTest, SummaryListsTheTickedRecordsEscaped) {
    const MappingList profile{Mapping(L"X:", L"\\\\s\\<b>&"), Mapping(L"", L"\\\\s\\auto", kFirstFreeFromA),
                              Mapping(L"Y:", L"\\\\s\\gone", kFixedLetter, 1, 0),
                              Mapping(L"W:", L"\\\\s\\off", kFixedLetter, 0)};
    EXPECT_EQ(plugin_.GetConfigInfo(WriteSettingsXml(0, profile)),
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th>Drive letter</th><th>Network path</th></tr>"
              L"<tr><td>X:</td><td>\\\\s\\&lt;b&gt;&amp;</td></tr><tr><td></td><td>\\\\s\\auto</td></tr>"
              L"<tr><td>Y:</td><td>\\\\s\\gone</td></tr></table>");
    EXPECT_EQ(plugin_.GetConfigInfo(WriteSettingsXml(1, {}), 1049), L"<div>Сетевые диски не подключаются</div>");
    EXPECT_FALSE(plugin_.GetConfigInfo(L"<plugin></plugin>"));
    EXPECT_FALSE(plugin_.ApplyConfig(L"<plugin></plugin>"));
    EXPECT_FALSE(plugin_.SetConfig(L"<plugin></plugin>"));
}

}  // namespace
}  // namespace vx::testing
