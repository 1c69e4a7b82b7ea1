// The map drive plug-in's test build driven through its exports on a fake
// drive table: letters chosen, drives connected and disconnected, the backup
// that undoes an apply, detect and the summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_drive_fixture.h"
#include "shown_messages.h"

namespace vx::testing {
namespace {

using DriveTable = std::map<std::wstring, std::wstring>;

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// The error messages an apply result shows, read through ShownMessages with the built fixture
// library and a language id (1033 English, 1049 Russian); there are none when there is no result.
std::vector<std::wstring> Errors(const std::optional<std::wstring>& result, DWORD languageId = 1033) {
    if (!result) return {};
    return ShownMessages(*result, MessageList::kErrors, WindowsPathOfBuilt(VX_MAP_DRIVE_FIXTURE_FILE), languageId);
}

// An empty folder makes a FakeDrives entry a local drive.
const wchar_t kLocal[] = L"";

// Fixed letters first; automatic ones take the first letter that no drive
// and no record (a disabled one included) holds, counting the drives this
// apply connected; with no letter free the record is skipped.
TEST_F(MapDrivePluginTest, AutomaticRecordsTakeTheFirstFreeLetters) {
    // A letter choice mode, the starting drives, and the letters expected for the first and the
    // second automatic record.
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
    // Traced for the third case: Z: is connected first; auto1, searching from A:, skips drive A:
    // and takes B:; auto2 then skips B: (just connected), C: (a drive) and D: (the disabled
    // record) and takes E:.
    for (const Case& c : cases) {
        // Each case starts from its own table and an empty call log; unreachable and held stay
        // empty.
        drives_.drives = c.drives;
        drives_.calls.clear();
        // The automatic records come before the fixed one in the list, yet the expected calls
        // connect Z: first; the disabled D: record is never called but still holds its letter.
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
        // Each undo record names the letter actually taken, as a fixed letter with mount 0, in the
        // order of the connections; the disabled record leaves nothing.
        EXPECT_EQ(backup.mappings,
                  (MappingList{Mapping(L"Z:", L"\\\\s\\fixed", 0, 1, 0), Mapping(c.first, L"\\\\s\\auto1", 0, 1, 0),
                               Mapping(c.second, L"\\\\s\\auto2", 0, 1, 0)}));
    }

    DriveTable full;
    for (wchar_t l = L'A'; l <= L'Z'; ++l) full[{l, L':'}] = kLocal;
    drives_.drives = full;
    drives_.calls.clear();
    std::optional<std::wstring> result =
        plugin_.ApplyConfig(WriteSettingsXml(0, {Mapping(L"", L"\\\\s\\auto", kFirstFreeFromA)}));
    EXPECT_EQ(Errors(result),
              std::vector<std::wstring>{L"The network folder \\\\s\\auto was not connected: no drive letter is free."});
    EXPECT_TRUE(Config(RestoreConfigOf(result)).mappings.empty()) << "nothing done, nothing to undo";
    EXPECT_TRUE(drives_.calls.empty()) << "no letter is free: no attempt on a letter in use";
}

// Every network drive goes first and comes back with the backup, which also
// disconnects what the profile connected: the table ends as it started.
TEST_F(MapDrivePluginTest, ApplyingTheBackupPutsTheDrivesBack) {
    // Two network drives and one local one; the local C: is never disconnected.
    const DriveTable start{{L"C:", kLocal}, {L"H:", L"\\\\home\\anna"}, {L"P:", L"\\\\files\\projects"}};
    drives_.drives = start;
    DRIVE_MAPPINGS withLogin = Mapping(L"H:", L"\\\\other\\home");
    withLogin.use_login = 1;
    withLogin.login = L"OFFICE\\anna";
    withLogin.password = L"pa55";
    // The login record takes H:, which is already connected; Q: is to be disconnected though
    // nothing holds it; R:'s folder refuses connections.
    const MappingList profile{withLogin, Mapping(L"", L"\\\\s\\auto", kFirstFreeFromZ),
                              Mapping(L"Q:", L"\\\\never\\there", kFixedLetter, 1, 0),
                              Mapping(L"R:", L"\\\\unreachable\\x")};
    drives_.unreachable = {L"\\\\unreachable\\x"};
    // With the flag at 1, the existing network drives go first in letter order, then the mount-0
    // records, then the fixed connections in list order, and last the automatic one.
    std::optional<std::wstring> result = plugin_.ApplyConfig(WriteSettingsXml(1, profile));
    ASSERT_TRUE(result);
    // Only R: is reported: disconnecting Q:, which was not connected, adds no error.
    EXPECT_EQ(Errors(result),
              std::vector<std::wstring>{L"The network drive R: \\\\unreachable\\x could not be connected: the server "
                                        L"does not answer, or refuses the folder or the login."});
    EXPECT_FALSE(Contains(*result, L"pa55")) << "the password is protected in the backup too";
    EXPECT_EQ(drives_.calls, (std::vector<std::wstring>{
                                 L"disconnect H:", L"disconnect P:", L"disconnect Q:",
                                 L"connect H: \\\\other\\home as OFFICE\\anna/pa55", L"connect R: \\\\unreachable\\x",
                                 L"connect Z: \\\\s\\auto"}));
    EXPECT_EQ(drives_.drives, (DriveTable{{L"C:", kLocal}, {L"H:", L"\\\\other\\home"}, {L"Z:", L"\\\\s\\auto"}}));

    // The backup reconnects H: and P: to their old folders, disconnects the login record's H: and
    // the automatic Z:, and keeps flag 1; R: and Q: have no undo record.
    MappingsConfig backup = Config(RestoreConfigOf(result));
    DRIVE_MAPPINGS undoLogin = withLogin;
    undoLogin.mount = 0;
    EXPECT_EQ(backup.unmap, 1);
    EXPECT_EQ(backup.mappings, (MappingList{Mapping(L"H:", L"\\\\home\\anna"), Mapping(L"P:", L"\\\\files\\projects"),
                                            undoLogin, Mapping(L"Z:", L"\\\\s\\auto", 0, 1, 0)}));

    drives_.calls.clear();
    // Traced: flag 1 disconnects H: and Z:, the mount-0 records then find nothing left to
    // disconnect, and H: and P: reconnect to their old folders, so the table is back to start.
    plugin_.ApplyConfig(RestoreConfigOf(result));
    EXPECT_EQ(drives_.drives, start);
}

// A letter the profile disconnects comes back to the folder it was connected to.
TEST_F(MapDrivePluginTest, ADisconnectionIsUndoneWithTheFolderThatWasThere) {
    drives_.drives = {{L"M:", L"\\\\media\\music"}};
    std::optional<std::wstring> result = plugin_.ApplyConfig(WriteSettingsXml(
        0, {Mapping(L"M:", L"\\\\stale\\name", kFixedLetter, 1, 0), Mapping(L"N:", L"\\\\s\\n", kFixedLetter, 1, 0),
            Mapping(L"O:", L"\\\\s\\o", kFixedLetter, 0, 0)}));
    // The disabled O: record gets no call; N:, which is not connected, is still tried.
    EXPECT_EQ(drives_.calls, (std::vector<std::wstring>{L"disconnect M:", L"disconnect N:"}));
    // The undo for M: uses the folder the drive had, not the record's stale path; N:, which held
    // nothing, gets no undo.
    EXPECT_EQ(Config(RestoreConfigOf(result)).mappings, (MappingList{Mapping(L"M:", L"\\\\media\\music")}));
}

// A drive that cannot be connected or disconnected is named in the result's
// errors, in the user's language; the other mappings are carried out.
TEST_F(MapDrivePluginTest, DrivesNotConnectedOrNotDisconnectedAreReported) {
    // What the case shows, the starting drives and held letters, the flag, the mapping to carry
    // out, and its expected error in English and in Russian.
    const struct {
        const char* what;
        DriveTable drives;
        std::vector<std::wstring> held;
        int unmap;
        DRIVE_MAPPINGS mapping;
        std::wstring english;
        std::wstring russian;
    } cases[] = {
        {"a server that does not answer", {}, {}, 0, Mapping(L"S:", L"\\\\silent\\x"),
         L"The network drive S: \\\\silent\\x could not be connected: the server does not answer, or refuses the "
         L"folder or the login.",
         L"Не удалось подключить сетевой диск S: \\\\silent\\x: сервер не отвечает или не принимает папку или "
         L"учётные данные."},
        {"a letter another drive holds", {{L"S:", kLocal}}, {}, 0, Mapping(L"S:", L"\\\\s\\x"),
         L"The network drive S: \\\\s\\x could not be connected: the server does not answer, or refuses the folder "
         L"or the login.",
         L"Не удалось подключить сетевой диск S: \\\\s\\x: сервер не отвечает или не принимает папку или учётные "
         L"данные."},
        {"a drive held open", {{L"H:", L"\\\\h\\x"}}, {L"H:"}, 0, Mapping(L"H:", L"\\\\h\\x", 0, 1, 0),
         L"The network drive H: could not be disconnected.", L"Не удалось отключить сетевой диск H:."},
        {"a drive held open while all are disconnected", {{L"H:", L"\\\\h\\x"}}, {L"H:"}, 1,
         Mapping(L"Q:", L"\\\\q\\x", 0, 1, 0), L"The network drive H: \\\\h\\x could not be disconnected.",
         L"Не удалось отключить сетевой диск H: \\\\h\\x."},
    };
    // A letter held by a local drive is reported with the same message as an unreachable server; a
    // disconnection made by the flag names the folder, while one made by a record names only the
    // letter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drives_.drives = c.drives;
        drives_.held = c.held;
        drives_.unreachable = {L"\\\\silent\\x"};
        std::optional<std::wstring> result =
            plugin_.ApplyConfig(WriteSettingsXml(c.unmap, {c.mapping, Mapping(L"T:", L"\\\\t\\after")}));
        EXPECT_EQ(Errors(result), std::vector<std::wstring>{c.english});
        EXPECT_EQ(Errors(result, 1049), std::vector<std::wstring>{c.russian});
        EXPECT_EQ(drives_.drives.count(L"T:"), 1u) << "the next mapping is connected";
        // The backup ends with the undo of T:, as a fixed letter with mount 0.
        EXPECT_EQ(Config(RestoreConfigOf(result)).mappings.back(), Mapping(L"T:", L"\\\\t\\after", 0, 1, 0));
    }
}

// A flag out of its range reads as 0: a mount of 4294967297 never reads as 1.
// The settings are compared as read back: a stored password is wrapped in
// random characters seeded by the clock, so two writes a second apart differ.
TEST_F(MapDrivePluginTest, FlagsOutOfTheirRangeReadAsZero) {
    // 2^32 and 2^32+1 fit no 32-bit int, and the last number fits no 64-bit one; -4294967295 and
    // 4294967297 would both come to 1 if cut to 32 bits, which the test rules out.
    for (const wchar_t* number : {L"4294967296", L"4294967297", L"-4294967295", L"99999999999999999999"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(number)));
        const std::wstring text = number;
        const std::wstring xml = L"<plugin><mappings><unmap_current_drives>" + text +
                                 L"</unmap_current_drives><mapping><letter>X:</letter><path>\\\\s\\x</path>"
                                 L"<mount>" + text + L"</mount></mapping></mappings></plugin>";
        ASSERT_TRUE(plugin_.SetConfig(xml));
        const MappingsConfig config = Config(plugin_.GetConfig());
        EXPECT_EQ(config.unmap, 0);
        // mount reads 0 rather than its default 1: an out-of-range number is not treated like a
        // missing one.
        EXPECT_EQ(config.mappings, (MappingList{Mapping(L"X:", L"\\\\s\\x", kFixedLetter, 1, 0)}));
    }
}

TEST_F(MapDrivePluginTest, DetectListsTheNetworkDrives) {
    // B: is given after K:, and C: is local; detect gives only the network drives, in letter
    // order.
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
    // Every ticked record is listed, the mount-0 one included, with its characters escaped and an
    // empty cell for the automatic letter; the unticked W: is left out.
    EXPECT_EQ(plugin_.GetConfigInfo(WriteSettingsXml(0, profile)),
              L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th>Drive letter</th><th>Network path</th></tr>"
              L"<tr><td>X:</td><td>\\\\s\\&lt;b&gt;&amp;</td></tr><tr><td></td><td>\\\\s\\auto</td></tr>"
              L"<tr><td>Y:</td><td>\\\\s\\gone</td></tr></table>");
    // An empty list gives a single line in the requested language instead of a table.
    EXPECT_EQ(plugin_.GetConfigInfo(WriteSettingsXml(1, {}), 1049), L"<div>Сетевые диски не подключаются</div>");
    // Without a mappings element, the summary, apply and settings calls all refuse.
    EXPECT_FALSE(plugin_.GetConfigInfo(L"<plugin></plugin>"));
    EXPECT_FALSE(plugin_.ApplyConfig(L"<plugin></plugin>"));
    EXPECT_FALSE(plugin_.SetConfig(L"<plugin></plugin>"));
}

}  // namespace
}  // namespace vx::testing
