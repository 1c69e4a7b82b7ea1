/*
 * Runs Veltrix.exe from a scratch program folder against profile files written through
 * CProfileList, and checks what a command line or a shortcut file leads to. Each test installs
 * test plug-ins whose answers fix their order, errors or waits, writes profiles whose plug-in
 * entries carry the profile's name in <v>, runs the program, and then reads three things: the test
 * plug-in's call log, the exit code, and the hit count saved in the profile file. The log shows
 * which profile was applied and in what order. The exit code is one of the kApply values. The hit
 * count is the stamp.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "bare_profile_file.h"
#include "engine/apply_exit_code.h"
#include "engine/profile_list.h"
#include "engine/profile_shortcut_file.h"
#include "drive_alias.h"
#include "launch_fixture.h"
#include "printer_profile.h"
#include "program_folder.h"
#include "screenshot.h"
#include "test_plugin_files.h"
#include "os/reg_key.h"
#include "text/text_encoding.h"

using namespace vx;
using namespace vx::testing;

namespace {

// A profile whose plug-ins are {pid, enabled} pairs, each carrying the profile's name.
void AddProfile(const std::wstring& path, const std::wstring& name,
                const std::vector<std::pair<std::wstring, int>>& plugins = {{L"{A}", 1}}) {
    // Loading first keeps the profiles already in the file; a missing file starts the list empty.
    CProfileList list;
    list.Load(path);
    PROFILE_PARAMS profile;
    // The id is the number of profiles already there, so ids follow the order of AddProfile calls:
    // the first profile added gets 0, the third gets 2.
    profile.id = static_cast<int32_t>(std::distance(list.ProfilesBegin(), list.ProfilesEnd()));
    profile.name = name;
    profile.plugins = L"<plugins>";
    // Each entry carries <v>name</v> so that an apply logged by the test plug-in shows which
    // profile it came from.
    for (const auto& [pid, enabled] : plugins)
        profile.plugins += L"<plugin><pid>" + pid + L"</pid><enabled>" + std::to_wstring(enabled) + L"</enabled><v>" +
                           name + L"</v></plugin>";
    profile.plugins += L"</plugins>";
    list.AddProfile(profile);
    ASSERT_EQ(list.Save(), 1);
}

// Only PluginApplyConfig calls count; the log's other calls, such as those made while the plug-ins
// are listed, are filtered out.
std::vector<TestPluginCall> Applies(const ProgramFolder& folder, const wchar_t* plugin = L"a") {
    return CallsOf(ReadTestPluginLog(folder.PluginsFolder(), plugin), L"PluginApplyConfig");
}

// The test plug-in's answers. The extra text goes between the pid and the backup, so
// Answers("{A}", "<order>20</order>") gives
// <answers><pid>{A}</pid><order>20</order><backup>…</backup></answers>.
std::string Answers(const char* pid, const char* extra = "") {
    return std::string("<answers><pid>") + pid + "</pid>" + extra +
           "<backup><![CDATA[<plugin><v>old</v></plugin>]]></backup></answers>";
}

// Reads the file again from disk, so it sees what the program saved. FindProfileByName's result is
// ignored, so an unknown name leaves a default PROFILE_PARAMS.
PROFILE_PARAMS SavedProfile(const std::wstring& path, const std::wstring& name) {
    CProfileList saved;
    saved.Load(path);
    PROFILE_PARAMS profile;
    saved.FindProfileByName(name, profile);
    return profile;
}

// Keeps only the low byte of each character, so it is meant for ASCII text in failure messages.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

// Covers a name with a dash and blanks in quotes, a -config path with blanks, plug-in order, and a
// disabled plug-in.
TEST(VeltrixCommandLine, AppliesAQuotedNameWithADashFromAProfileFileInAFolderWithSpaces) {
    ProgramFolder folder;
    // b comes first by its order.
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}", "<order>20</order>"));
    InstallTestPlugin(folder.PluginsFolder(), L"b", Answers("{B}", "<order>10</order>"));
    InstallTestPlugin(folder.PluginsFolder(), L"c", Answers("{C}", "<order>5</order>"));
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"Tools - portable").c_str(), nullptr));
    const std::wstring profiles = folder.File(L"Tools - portable\\configs.xml");
    AddProfile(profiles, L"Home", {{L"{A}", 1}, {L"{B}", 1}});
    // The second profile lists {B} after {A}, so the applied order has to come from <order>, not
    // from the profile's list.
    AddProfile(profiles, L"Home - WiFi", {{L"{A}", 1}, {L"{C}", 0}, {L"{B}", 1}});
    // A language is set so the settings file exists beforehand; its bytes are compared afterwards
    // to show it was not rewritten.
    const std::string settings = "<?xml version=\"1.0\"?>\n<settings><general><language><![CDATA[1033]]></language>"
                                 "</general></settings>";
    ASSERT_TRUE(WriteBytes(folder.File(L"settings.xml"), settings));

    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Home - WiFi\" -config \"" + profiles + L"\""), 0);

    for (const wchar_t* name : {L"a", L"b"}) {
        auto applies = Applies(folder, name);
        ASSERT_EQ(applies.size(), 1u) << Narrow(name);
        EXPECT_EQ(applies[0].program, L"Veltrix.exe");
        EXPECT_NE(applies[0].arguments[0].find(L"<v>Home - WiFi</v>"), std::wstring::npos) << Narrow(name);
    }
    // Each log entry has a time; b's apply must come before a's.
    EXPECT_LT(Applies(folder, L"b")[0].time, Applies(folder, L"a")[0].time) << "ascending order";
    EXPECT_TRUE(Applies(folder, L"c").empty()) << "a disabled plug-in is not applied";

    PROFILE_PARAMS applied = SavedProfile(profiles, L"Home - WiFi");
    // Only the applied profile is stamped: its hits go to 1, its applied time gets a year, and the
    // other profile stays at 0.
    EXPECT_EQ(applied.hits, 1u);
    EXPECT_NE(applied.applied.wYear, 0) << "the applied time is stamped";
    EXPECT_EQ(SavedProfile(profiles, L"Home").hits, 0u);
    // An apply at start writes no backup file, either beside the program or beside the named
    // profile file. With -config given, no configs.xml appears in the program folder either.
    EXPECT_FALSE(FileExists(folder.File(L"backups.xml"))) << "an apply at start makes no backup";
    EXPECT_FALSE(FileExists(folder.File(L"Tools - portable\\backups.xml")));
    EXPECT_FALSE(FileExists(folder.File(L"configs.xml")));
    EXPECT_EQ(ReadBytes(folder.File(L"settings.xml")), settings) << "unchanged settings are not written";
}

TEST(VeltrixCommandLine, AppliesTheNamedProfileAndStampsIt) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    AddProfile(folder.File(L"configs.xml"), L"Home Office");

    // The name is typed in another letter case and still finds "Home Office".
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"home office\""), 0);
    auto applies = Applies(folder);
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_NE(applies[0].arguments[0].find(L"<v>Home Office</v>"), std::wstring::npos);
    EXPECT_EQ(SavedProfile(folder.File(L"configs.xml"), L"Home Office").hits, 1u);
    EXPECT_FALSE(FileExists(folder.File(L"backups.xml"))) << "an apply at start makes no backup";
}

// What a person or another program wrote around the profiles stays where it
// was when an apply stamps the file.
TEST(VeltrixCommandLine, TheStampKeepsCommentsAndInstructionsAroundTheRoot) {
    ProgramFolder folder;
    const std::wstring profiles = folder.File(L"configs.xml");
    // The file is written in UTF-8 with a comment and a processing instruction before the root and
    // a comment after it.
    ASSERT_TRUE(WriteBytes(profiles, "<?xml version=\"1.0\"?>\n<!-- kept by hand -->\n<?xml-stylesheet href=\"p.xsl\"?>\n"
                                     "<profiles><config><id>0</id><name>Home</name></config></profiles>\n<!-- end -->\n"));
    // The profile has no plug-ins and none is installed, so the apply only stamps the file.
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Home\""), kApplyDone);
    EXPECT_EQ(SavedProfile(profiles, L"Home").hits, 1u);
    const std::string saved = ReadBytes(profiles);
    std::wstring text;
    // Skips the first two bytes and joins each later pair, low byte first, into one UTF-16 unit.
    // The check below expects the saved file to be UTF-16 with a utf-16 declaration.
    for (size_t i = 2; i + 1 < saved.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(saved[i]) | static_cast<unsigned char>(saved[i + 1]) << 8);
    // Everything before <profiles> must come back in its place, with only the declaration's
    // encoding changed.
    EXPECT_EQ(text.find(L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<!-- kept by hand -->\n"
                        L"<?xml-stylesheet href=\"p.xsl\"?>\n<profiles>"),
              0u)
        << Narrow(text);
    EXPECT_NE(text.find(L"</profiles>\n<!-- end -->\n"), std::wstring::npos) << Narrow(text);
}

// Scripts and logon scripts tell by the exit code what became of an apply.
TEST(VeltrixCommandLine, TheExitCodeTellsWhatBecameOfTheApply) {
    // Each case runs in its own program folder with a fresh "Home" profile (id 0) and an installed
    // test plug-in "a". applies says whether that plug-in must have been called once.
    const struct {
        const char* label;
        std::function<void(const ProgramFolder& folder, const std::wstring& profiles)> prepare;
        const wchar_t* file;  // the -config value, in the program folder
        int exitCode;
        bool applies;
    } cases[] = {
        {"applied and stamped", nullptr, L"configs.xml", kApplyDone, true},
        {"no such profile",
         [](const ProgramFolder&, const std::wstring& profiles) {
             // Removes the only profile, id 0, so "Home" cannot be found.
             CProfileList list;
             list.Load(profiles);
             list.DeleteProfile(0);
             list.Save();
         },
         L"configs.xml", kApplyProfileNotFound, false},
        {"no such file", nullptr, L"missing.xml", kApplyFileMissing, false},
        {"a folder", [](const ProgramFolder& folder, const std::wstring&) {
             // A folder carries the name the -config switch gives.
             CreateDirectoryW(folder.File(L"folder.xml").c_str(), nullptr);
         },
         L"folder.xml", kApplyFileIsFolder, false},
        {"too large to read",
         [](const ProgramFolder& folder, const std::wstring&) {
             // One byte over the program's read limit.
             WriteZeroFile(folder.File(L"large.xml"), kMaxProfileFileBytes + 1);
         },
         L"large.xml", kApplyFileTooLarge, false},
        {"not a profile file",
         [](const ProgramFolder& folder, const std::wstring&) { WriteBytes(folder.File(L"notes.xml"), "notes"); },
         L"notes.xml", kApplyFileNotProfiles, false},
        {"a document type that only names the root: read",
         [](const ProgramFolder&, const std::wstring& profiles) {
             std::string bytes = ReadBytes(profiles);
             // The saved file is UTF-16, so the document type is inserted as UTF-16 bytes right
             // before the root element.
             bytes.insert(bytes.find(Utf16Bytes(L"<profiles>")), Utf16Bytes(L"<!DOCTYPE profiles>\n"));
             WriteBytes(profiles, bytes);
         },
         L"configs.xml", kApplyDone, true},
        {"a document type with declarations: refused",
         [](const ProgramFolder&, const std::wstring& profiles) {
             std::string bytes = ReadBytes(profiles);
             // An internal subset with an entity declaration makes the file be refused as a
             // profile file.
             bytes.insert(bytes.find(Utf16Bytes(L"<profiles>")),
                          Utf16Bytes(L"<!DOCTYPE profiles [<!ENTITY x \"y\">]>\n"));
             WriteBytes(profiles, bytes);
         },
         L"configs.xml", kApplyFileNotProfiles, false},
        {"a plug-in error: applied and stamped",
         [](const ProgramFolder& folder, const std::wstring&) {
             // The plug-in reports an error. The apply still counts, so the profile is stamped and
             // the exit code names the plug-in error.
             WriteTestPluginAnswers(folder.PluginsFolder(), L"a", Answers("{A}", "<errors>NOT_DONE\tx</errors>"));
         },
         L"configs.xml", kApplyPluginError, true},
        {"warnings only: applied and stamped",
         [](const ProgramFolder& folder, const std::wstring&) {
             WriteTestPluginAnswers(folder.PluginsFolder(), L"a", Answers("{A}", "<warnings>LEFT_OUT\tx</warnings>"));
         },
         L"configs.xml", kApplyDone, true},
        {"read-only and a plug-in error: the error comes first",
         [](const ProgramFolder& folder, const std::wstring& profiles) {
             // Both a plug-in error and a read-only file: the plug-in error's code wins over the
             // read-only stamp code.
             WriteTestPluginAnswers(folder.PluginsFolder(), L"a", Answers("{A}", "<errors>NOT_DONE</errors>"));
             SetFileAttributesW(profiles.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         L"configs.xml", kApplyPluginError, true},
        {"read-only: applied, not stamped",
         [](const ProgramFolder&, const std::wstring& profiles) {
             SetFileAttributesW(profiles.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         L"configs.xml", kApplyStampReadOnly, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramFolder folder;
        InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
        const std::wstring profiles = folder.File(L"configs.xml");
        AddProfile(profiles, L"Home");
        // prepare runs after the profile is written, so `before` holds the file as the program
        // will find it.
        if (c.prepare) c.prepare(folder, profiles);
        const std::string before = ReadBytes(profiles);

        EXPECT_EQ(folder.RunVeltrix(L"-apply \"Home\" -config \"" + std::wstring(c.file) + L"\""), c.exitCode);
        EXPECT_EQ(Applies(folder).size(), c.applies ? 1u : 0u);
        // A profile is stamped only if it was applied and the file is writable. In every other
        // case the file must stay byte for byte as it was.
        const bool readOnly = GetFileAttributesW(profiles.c_str()) & FILE_ATTRIBUTE_READONLY;
        const bool stamped = c.applies && !readOnly;
        if (stamped) {
            EXPECT_EQ(SavedProfile(profiles, L"Home").hits, 1u);
        } else {
            EXPECT_EQ(ReadBytes(profiles), before) << "the file is left as it was";
        }
        if (c.exitCode == kApplyStampReadOnly) {
            EXPECT_NE(GetFileAttributesW(profiles.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << "still read-only";
        }
        // Clears the read-only attribute some cases set, so the file can be written and removed
        // afterwards.
        SetFileAttributesW(profiles.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A file a script wrote without the elements the program adds, just under the
// size the program reads: its stamp would make it larger than that, so it is
// not written; the exit code says so, and the file stays readable as it was.
TEST(VeltrixCommandLine, AStampThatWouldMakeTheFileTooLargeToReadIsNotWritten) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    const std::wstring profiles = folder.File(L"configs.xml");
    // The file is 1 MiB under the read limit and lacks the elements a save adds, so the stamped
    // file would go over the limit.
    const std::string bare = BareProfileFileBytes(kMaxProfileFileBytes - 1024 * 1024, L"{A}");
    ASSERT_TRUE(WriteBytes(profiles, bare));

    // The plug-in is applied but the stamp is not saved, and the exit code says so.
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"P1\" -config \"configs.xml\""), kApplyStampNotSaved);
    EXPECT_EQ(Applies(folder).size(), 1u);
    EXPECT_TRUE(ReadBytes(profiles) == bare) << "the file is as it was";
    // A second run reads the same file and applies again, so the file was left readable; two
    // applies are then logged.
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"P2\" -config \"configs.xml\""), kApplyStampNotSaved)
        << "and is read again";
    EXPECT_EQ(Applies(folder).size(), 2u);
}

// The shipped printer plug-in asked for a printer that is not installed: the
// script learns it from the exit code, and the rest of the profile is applied.
TEST(VeltrixCommandLine, APluginErrorHasItsOwnExitCodeAndTheRestIsApplied) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    // The shipped printer library runs beside the test plug-in. Its entry names a printer that is
    // not installed.
    ASSERT_TRUE(folder.AddPlugin(PrinterLibraryPath()));
    CProfileList list;
    list.Load(folder.File(L"configs.xml"));
    PROFILE_PARAMS profile;
    profile.id = 0;
    profile.name = L"Office";
    profile.plugins = L"<plugins>" + MissingPrinterEntry() +
                      L"<plugin><pid>{A}</pid><enabled>1</enabled><v>Office</v></plugin></plugins>";
    list.AddProfile(profile);
    ASSERT_EQ(list.Save(), 1);

    // The printer error sets the exit code, yet {A} is applied and the profile is stamped.
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office\""), kApplyPluginError);
    EXPECT_EQ(Applies(folder).size(), 1u);
    EXPECT_EQ(SavedProfile(folder.File(L"configs.xml"), L"Office").hits, 1u);
}

// The shipped registry plug-in, applied by Veltrix.exe itself (no service is
// installed), asked for values it cannot write: the script learns it from the
// exit code, and the values it can write are written.
TEST(VeltrixCommandLine, RegistryValuesThatCannotBeWrittenEndTheApplyWithAPluginError) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.AddPlugin(WindowsPathOfBuilt(VX_REGISTRY_DLL)));
    // The process id in the key name keeps parallel runs apart, and the tree is deleted first so
    // no earlier value counts.
    const std::wstring subKey = L"Software\\VeltrixTests\\Command line " + std::to_wstring(GetCurrentProcessId());
    RegDeleteTreeW(HKEY_CURRENT_USER, subKey.c_str());
    // Builds one registry item. Action 0 with a type writes the value; the type is the REG_
    // number.
    auto item = [](const std::wstring& path, const wchar_t* name, const wchar_t* value, int action, int type) {
        return L"<item><path><![CDATA[" + path + L"]]></path><param><![CDATA[" + name + L"]]></param><value><![CDATA[" +
               value + L"]]></value><action>" + std::to_wstring(action) + L"</action><type>" + std::to_wstring(type) +
               L"</type><enabled>1</enabled></item>";
    };
    const std::wstring path = L"HKEY_CURRENT_USER\\" + subKey;
    const struct {
        const char* label;
        std::wstring item;
        int exitCode;
    } cases[] = {
        {"a value it can write", item(path, L"written", L"1", 0, REG_SZ), kApplyDone},
        {"an unknown root", item(L"HKEY_BOGUS\\Software", L"x", L"1", 0, REG_SZ), kApplyPluginError},
        {"an unknown type", item(path, L"type", L"1", 0, 99), kApplyPluginError},
        {"an unknown action", item(path, L"action", L"1", 7, REG_SZ), kApplyPluginError},
        {"a number of letters", item(path, L"number", L"abc", 0, REG_DWORD), kApplyPluginError},
        {"a hex number of letters", item(path, L"number", L"dword:zz", 0, REG_DWORD), kApplyPluginError},
        {"a binary value as text", item(path, L"binary", L"Ab", 0, REG_BINARY), kApplyDone},
        {"a hex text without a list", item(path, L"binary", L"hex:01", 0, REG_BINARY), kApplyDone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CProfileList list;
        list.Load(folder.File(L"configs.xml"));
        // Every case starts from an empty profile list holding just "Office" with the case's
        // items.
        list.ClearProfiles();
        PROFILE_PARAMS profile;
        profile.id = 0;
        profile.name = L"Office";
        profile.plugins = L"<plugins><plugin><pid>{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}</pid><enabled>1</enabled>"
                          L"<registry>" + c.item + item(path, L"after", L"applied", 0, REG_SZ) +
                          L"</registry></plugin></plugins>";
        list.AddProfile(profile);
        ASSERT_EQ(list.Save(), 1);
        // Deleting the key before each run means "after" is written by this run alone.
        RegDeleteTreeW(HKEY_CURRENT_USER, subKey.c_str());

        EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office\""), c.exitCode);
        win::RegKey key;
        std::wstring value;
        // The key must exist and hold "after" in every case, errors included.
        ASSERT_EQ(key.Open(HKEY_CURRENT_USER, subKey), ERROR_SUCCESS);
        EXPECT_EQ(key.QueryString(L"after", value), ERROR_SUCCESS);
        EXPECT_EQ(value, L"applied");
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, subKey.c_str());
}

// The shipped routes plug-in, applied by Veltrix.exe itself (no service is
// installed), with a stand-in for the system's route command: a route it did
// not add is a plug-in error for the script, and the route after it is
// still added.
TEST(VeltrixCommandLine, ARouteThatWasNotAddedEndsTheApplyWithAPluginError) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.AddPlugin(WindowsPathOfBuilt(VX_ROUTES_DLL)));
    wchar_t systemFolder[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryW(systemFolder, MAX_PATH), 0u);
    // A recorder takes the place of route.exe in the system folder. The .txt and .answers files
    // beside it are removed with it.
    const std::wstring routeCommand = std::wstring(systemFolder) + L"\\route.exe";
    auto removeRouteCommand = [&] {
        for (const wchar_t* suffix : {L"", L".txt", L".answers"}) DeleteFileW((routeCommand + suffix).c_str());
    };
    auto route = [](const wchar_t* destination, const wchar_t* gateway) {
        return std::wstring(L"<route><destination>") + destination + L"</destination><mask>255.255.0.0</mask><gateway>" +
               gateway + L"</gateway><metric>1</metric><enabled>1</enabled><persistent>0</persistent></route>";
    };
    const struct {
        const char* label;
        bool routeCommandThere;
        const wchar_t* refusedGateway;  // route.exe ends with an error for a route through it
        int exitCode;
        size_t commandsRun;
    } cases[] = {
        {"every route added", true, nullptr, kApplyDone, 2},
        {"a gateway route.exe refuses", true, L" 10.0.0.9", kApplyPluginError, 2},
        {"no route.exe", false, nullptr, kApplyPluginError, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        removeRouteCommand();
        if (c.routeCommandThere) ASSERT_TRUE(InstallRecorder(routeCommand));
        if (c.refusedGateway) ASSERT_TRUE(AddRecorderAnswer(routeCommand, c.refusedGateway, L"1"));
        CProfileList list;
        list.Load(folder.File(L"configs.xml"));
        list.ClearProfiles();
        PROFILE_PARAMS profile;
        profile.id = 0;
        profile.name = L"Office";
        profile.plugins = L"<plugins><plugin><pid>{A78E314A-2141-4085-8825-3AD78481E47D}</pid><enabled>1</enabled>"
                          L"<routes>" + route(L"10.1.0.0", L"10.0.0.9") + route(L"10.2.0.0", L"10.0.0.1") +
                          L"</routes></plugin></plugins>";
        list.AddProfile(profile);
        ASSERT_EQ(list.Save(), 1);

        EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office\""), c.exitCode);
        EXPECT_EQ(LaunchFolder::Records(routeCommand).size(), c.commandsRun);
    }
    // After all cases, the recorder goes and the persistent-routes key is deleted.
    removeRouteCommand();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\PersistentRoutes");
}

// The shipped network plug-in, applied by Veltrix.exe itself (no service is
// installed), finds no connection manager on this system, so its record
// reaches no connection: that is told, the script learns it from the exit
// code, and the rest of the profile is applied.
TEST(VeltrixCommandLine, ANetworkRecordThatReachesNoConnectionEndsTheApplyWithAPluginError) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    ASSERT_TRUE(folder.AddPlugin(WindowsPathOfBuilt(VX_NETWORK_DLL)));
    CProfileList list;
    list.Load(folder.File(L"configs.xml"));
    PROFILE_PARAMS profile;
    profile.id = 0;
    profile.name = L"Office";
    // The network record names an adapter GUID and device that no connection on the machine has.
    // The {A} entry after it must still be applied.
    profile.plugins = L"<plugins><plugin><pid>{D44446F7-C3B3-4dfd-B08F-27DFA778DC39}</pid><enabled>1</enabled>"
                      L"<connections><adapter><guid>{0E0E0E0E-1111-4222-8333-444455556666}</guid>"
                      L"<device>Dock adapter</device></adapter></connections></plugin>"
                      L"<plugin><pid>{A}</pid><enabled>1</enabled><v>Office</v></plugin></plugins>";
    list.AddProfile(profile);
    ASSERT_EQ(list.Save(), 1);

    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office\""), kApplyPluginError);
    EXPECT_EQ(Applies(folder).size(), 1u);
    EXPECT_EQ(SavedProfile(folder.File(L"configs.xml"), L"Office").hits, 1u);
}

TEST(VeltrixCommandLine, AProfileFileHeldByAnotherProgramIsNotApplied) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    AddProfile(folder.File(L"configs.xml"), L"Home");
    // A share mode of 0 lets no other opening of the file succeed while the handle is held.
    HANDLE holder = CreateFileW(folder.File(L"configs.xml").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // The program ends with the in-use code and applies nothing. The handle is closed before the
    // log is read.
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Home\""), kApplyFileInUse);
    CloseHandle(holder);
    EXPECT_TRUE(Applies(folder).empty());
}

// Applies from a logon script may run side by side: every one is counted.
TEST(VeltrixCommandLine, TenAppliesAtOnceAreAllStamped) {
    ProgramFolder folder;
    // A profile without plug-ins: the runs only read and stamp the file, so they overlap closely.
    AddProfile(folder.File(L"configs.xml"), L"Home", {});
    std::vector<std::unique_ptr<RunningVeltrix>> running;
    // All ten start before any is waited for, so their stamps race on the same file.
    for (int i = 0; i < 10; ++i) running.push_back(folder.StartVeltrix(L"-apply \"Home\""));
    for (auto& program : running) {
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->WaitForExit(60000), kApplyDone);
    }
    // Ten hits means no stamp was lost to another instance's save.
    EXPECT_EQ(SavedProfile(folder.File(L"configs.xml"), L"Home").hits, 10u);
}

// One profile file named by two paths, its folder's own and another drive
// letter's for the same folder: the instances take turns on the file itself,
// so every apply is stamped and none is told it was when it was not; nothing
// is left beside the file.
TEST(VeltrixCommandLine, TwentyAppliesThroughTwoSpellingsOfOneFileAreAllStamped) {
    ProgramFolder folder;
    const std::wstring shared = folder.File(L"shared");
    ASSERT_TRUE(CreateDirectoryW(shared.c_str(), nullptr));
    const std::wstring profiles = shared + L"\\lk.xml";
    AddProfile(profiles, L"Home", {});
    // The alias gives the folder a second drive letter; both paths must read the same bytes.
    DriveAlias alias(shared);
    ASSERT_FALSE(alias.Root().empty()) << "no second drive letter for the folder";
    ASSERT_EQ(ReadBytes(alias.Root() + L"lk.xml"), ReadBytes(profiles)) << "one file, two paths";

    std::vector<std::unique_ptr<RunningVeltrix>> running;
    for (int i = 0; i < 20; ++i) {
        // Even i uses the folder's own path and odd i the alias, ten runs each.
        const std::wstring path = i % 2 ? alias.Root() + L"lk.xml" : profiles;
        running.push_back(folder.StartVeltrix(L"-apply \"Home\" -config \"" + path + L"\""));
    }
    int done = 0;
    for (auto& program : running) {
        ASSERT_NE(program, nullptr);
        const int exitCode = program->WaitForExit(120000);
        EXPECT_EQ(exitCode, kApplyDone);
        // done counts the runs that reported success. Hits below done would mean an exit 0 without
        // its stamp.
        done += exitCode == kApplyDone;
    }
    EXPECT_EQ(SavedProfile(profiles, L"Home").hits, 20u) << "every stamp kept";
    EXPECT_GE(SavedProfile(profiles, L"Home").hits, static_cast<uint32_t>(done)) << "no exit 0 without its stamp";
    // No lock, temporary or renamed file stays in the folder.
    EXPECT_EQ(FindFiles(shared + L"\\*"), std::vector<std::wstring>{L"lk.xml"}) << "nothing left beside the file";
}

// While a slow apply runs, the profile file may change under it: a file the
// stamp cannot read again is not written over.
TEST(VeltrixCommandLine, TheStampDoesNotWriteOverAFileThatBecameUnreadable) {
    const struct {
        const char* label;
        // Each case changes the file while the apply waits: it writes a 10-byte file cut short,
        // writes UTF-16 without the mark, or deletes the file.
        std::optional<std::string> content;  // none: the file is deleted
    } cases[] = {
        {"cut short", std::string("\xFF\xFE<\0?\0x\0m\0", 10)},
        {"rewritten in UTF-16 without its mark", Utf16Bytes(L"<?xml version=\"1.0\"?><profiles/>")},
        {"deleted", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramFolder folder;
        // A manual-reset event, unsignalled at first. The test plug-in's apply waits on it, which
        // holds the apply open.
        const std::wstring event = L"Local\\vxtest-slow-apply-" + std::to_wstring(GetCurrentProcessId());
        HANDLE release = CreateEventW(nullptr, TRUE, FALSE, event.c_str());
        ASSERT_NE(release, nullptr);
        InstallTestPlugin(folder.PluginsFolder(), L"a",
                          Answers("{A}", ("<wait_event>" + Narrow(event) + "</wait_event>").c_str()));
        const std::wstring profiles = folder.File(L"configs.xml");
        AddProfile(profiles, L"Home");

        std::unique_ptr<RunningVeltrix> program = folder.StartVeltrix(L"-apply \"Home\"");
        ASSERT_NE(program, nullptr);
        // Polls the log for up to 2000 × 10 ms, that is 20 s, until the apply has begun.
        for (int i = 0; i < 2000 && Applies(folder).empty(); ++i) Sleep(10);
        ASSERT_EQ(Applies(folder).size(), 1u) << "the apply began";
        // The file is changed only after the apply began and before it is released, so the change
        // falls between the program's read and its stamp.
        if (c.content) ASSERT_TRUE(WriteBytes(profiles, *c.content));
        else ASSERT_TRUE(DeleteFileW(profiles.c_str()));
        SetEvent(release);

        // The stamp finds the file unreadable and does not write, and the exit code tells the
        // stamp was not saved.
        EXPECT_EQ(program->WaitForExit(30000), kApplyStampNotSaved);
        CloseHandle(release);
        EXPECT_EQ(FileExists(profiles), c.content.has_value());
        if (c.content) {
            EXPECT_EQ(ReadBytes(profiles), *c.content);
        }
        // No copy named after the unreadable file is left beside it.
        EXPECT_TRUE(FindFiles(profiles + L".unreadable-*").empty());
    }
}

TEST(VeltrixCommandLine, ReadsAProfileShortcutFile) {
    struct Case {
        const char* content;
        // Every case here applies. The third has two lines, and only its first, "Travel - Car", is
        // applied once; "Home" is not.
        bool applies;  // otherwise the program goes on to its main window
    } cases[] = {
        {"-apply \"Travel - Car\"", true},
        {"-apply \"Travel - Car\"\r\n", true},
        {"-apply \"Travel - Car\"\n-apply \"Home\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.content)));
        ProgramFolder folder;
        InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
        AddProfile(folder.File(L"configs.xml"), L"Home");
        AddProfile(folder.File(L"configs.xml"), L"Travel - Car");
        ASSERT_TRUE(CreateDirectoryW(folder.File(L"My Shortcuts").c_str(), nullptr));
        const std::wstring shortcut = folder.File(L"My Shortcuts\\Travel - Car.vxp");
        ASSERT_TRUE(WriteBytes(shortcut, c.content));

        // The shortcut's path holds blanks, so it is passed in quotes as the only argument.
        const std::wstring quoted = L"\"" + shortcut + L"\"";
        EXPECT_EQ(c.applies ? folder.RunVeltrix(quoted) : folder.RunVeltrixToMainWindow(quoted), 0);
        auto applies = Applies(folder);
        ASSERT_EQ(applies.size(), c.applies ? 1u : 0u);
        if (c.applies) {
            EXPECT_NE(applies[0].arguments[0].find(L"<v>Travel - Car</v>"), std::wstring::npos);
        }
    }
}

// A shortcut file names its profile exactly; the lines older versions wrote,
// and names typed in another letter case, still find theirs.
TEST(VeltrixCommandLine, AShortcutFileAppliesExactlyTheProfileItNames) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    const std::wstring profiles = folder.File(L"configs.xml");
    // Ids 0 to 5 in this order.
    for (const wchar_t* name : {L"Home", L"HOME", L"Home\" -x \"y", L" Home ", L"Say \"hi\"", L"a \"b\" c",
                                L"\u0414\u043e\u043c \u2605", L"Caf\u00e9"})
        AddProfile(profiles, name);
    const struct {
        const char* line;
        int32_t applied;
    } cases[] = {
        {"-apply \"HOME\"", 1},
        {"-apply \"Home\\\" -x \\\"y\"", 2},
        {"-apply \" Home \"", 3},
        {"-apply \"Say \\\"hi\\\"\"", 4},
        {"-apply \"home\"", 0},          // no exact name: the first in another letter case
        {"-apply \"a \"b\" c\"", 5},   // as older versions wrote a name with quotes
        {"\xEF\xBB\xBF-apply \"\xD0\x94\xD0\xBE\xD0\xBC \xE2\x98\x85\"", 6},  // UTF-8 after its mark
        {"-apply \"Caf\xE9\"", 7},     // the ANSI code page of the tests, 1252
    };
    // Each case applies once more, so after case i the log holds i + 1 applies. The hits of all
    // profiles add up to i + 1, which means each run stamped only its own profile.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        ASSERT_TRUE(WriteBytes(folder.File(L"profile.vxp"), cases[i].line));
        EXPECT_EQ(folder.RunVeltrix(L"\"" + folder.File(L"profile.vxp") + L"\""), kApplyDone);
        EXPECT_EQ(Applies(folder).size(), i + 1);
        CProfileList saved;
        ASSERT_EQ(saved.Load(profiles), 1);
        PROFILE_PARAMS profile;
        ASSERT_EQ(saved.GetProfile(cases[i].applied, profile), 1);
        EXPECT_EQ(profile.hits, 1u) << "applied and stamped: " << ::testing::PrintToString(profile.name);
        uint32_t hits = 0;
        for (auto it = saved.ProfilesBegin(); it != saved.ProfilesEnd(); ++it) hits += it->second.hits;
        EXPECT_EQ(hits, i + 1) << "no other profile stamped";
    }
}

// A long name is written whole and applies its own profile, not another that
// shares its beginning (older versions cut the line at 1,023 bytes); so does
// a shortcut an editor saved in UTF-16 or in UTF-8 without a mark.
TEST(VeltrixCommandLine, ALongOrReencodedShortcutAppliesExactlyItsProfile) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    const std::wstring profiles = folder.File(L"configs.xml");
    const std::wstring cyrillic = std::wstring(600, L'\u0414');
    // Ids 0 to 4 in this order.
    for (const std::wstring& name : {std::wstring(1015, L'a'), std::wstring(1100, L'a'), std::wstring(507, L'\u0414'),
                                     cyrillic + L" \u2605", std::wstring(L"Q\"")})
        AddProfile(profiles, name);
    const std::wstring home = L"-apply \"" + cyrillic + L" \u2605\"";
    const struct {
        const char* label;
        std::string bytes;
        int32_t applied;
    } cases[] = {
        {"1,100 characters", ProfileShortcutText(std::wstring(1100, L'a')), 1},
        {"beyond the ANSI code page", ProfileShortcutText(cyrillic + L" \u2605"), 3},
        {"UTF-16 with its mark", "\xFF\xFE" + Utf16Bytes(home + L"\r\n"), 3},
        {"UTF-16 without a mark", Utf16Bytes(home), 3},
        {"UTF-8 without a mark", WideToUtf8(home), 3},
        {"a name quoted without blanks", "-apply Q\\\"", 4},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        ASSERT_TRUE(WriteBytes(folder.File(L"profile.vxp"), cases[i].bytes));
        EXPECT_EQ(folder.RunVeltrix(L"\"" + folder.File(L"profile.vxp") + L"\""), kApplyDone);
        CProfileList saved;
        ASSERT_EQ(saved.Load(profiles), 1);
        PROFILE_PARAMS profile;
        ASSERT_EQ(saved.GetProfile(cases[i].applied, profile), 1);
        // Cases 1 to 4 all apply id 3, so its hits after case i is i. For example, the UTF-8 case
        // at i = 4 expects 1 + 3 = 4.
        EXPECT_EQ(profile.hits, 1u + (cases[i].applied == 3 ? i - 1 : 0)) << "applied and stamped";
        uint32_t hits = 0;
        for (auto it = saved.ProfilesBegin(); it != saved.ProfilesEnd(); ++it) hits += it->second.hits;
        EXPECT_EQ(hits, i + 1) << "no other profile stamped";
    }
    // The same backslash-quote spelling given on the program's own command line applies id 4 a
    // second time.
    EXPECT_EQ(folder.RunVeltrix(L"-apply Q\\\""), kApplyDone) << "the same on the command line itself";
    EXPECT_EQ(SavedProfile(profiles, L"Q\"").hits, 2u);
}

// A file given alone that holds no shortcut the program can read is said to
// be one, in the user's language, and nothing is applied: no main window
// opens as if nothing had been asked.
TEST(VeltrixCommandLine, AShortcutThatCannotBeReadIsToldAndNothingIsApplied) {
    const struct {
        const char* label;
        std::string bytes;
        const char* language;
        const wchar_t* text;
        const wchar_t* picture;
    } cases[] = {
        {"empty", "", "1033", L"Veltrix cannot read \"", L"shortcut_not_read_en.png"},
        {"cut by an older version", "-apply \"" + std::string(1015, 'a'), "1033", L"Veltrix cannot read \"", nullptr},
        {"garbage", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "1033", L"Veltrix cannot read \"", nullptr},
        {"no apply switch", "Home", "1049",
         L"Veltrix \u043d\u0435 \u043c\u043e\u0436\u0435\u0442 \u043f\u0440\u043e\u0447\u0438\u0442\u0430\u0442\u044c \u00ab",
         L"shortcut_not_read_ru.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramFolder folder;
        InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
        AddProfile(folder.File(L"configs.xml"), L"Home");
        // Exists so the cut line has a profile it could wrongly name.
        AddProfile(folder.File(L"configs.xml"), std::wstring(1015, L'a'));
        ASSERT_TRUE(WriteBytes(folder.File(L"settings.xml"), std::string("<?xml version=\"1.0\"?>\n<settings><general>"
                                                                          "<language><![CDATA[") +
                                                                  c.language + "]]></language></general></settings>"));
        const std::wstring shortcut = folder.File(L"Home.vxp");
        ASSERT_TRUE(WriteBytes(shortcut, c.bytes));

        std::unique_ptr<RunningVeltrix> program = folder.StartVeltrix(L"\"" + shortcut + L"\"");
        ASSERT_NE(program, nullptr);
        // Instead of any apply, the program shows a message box.
        HWND box = program->WaitForVisibleWindow(20000);
        ASSERT_NE(box, nullptr);
        wchar_t text[2048] = L"";
        // The box's text is read from the message box's static control (id 0xFFFF). It must begin
        // with the language's prefix followed by the shortcut's path.
        GetDlgItemTextW(box, 0xFFFF, text, 2048);
        EXPECT_EQ(std::wstring(text).find(std::wstring(c.text) + shortcut), 0u) << Narrow(text);
        if (c.picture) {
            RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            EXPECT_TRUE(SaveScreenshot(box, c.picture));
        }
        // Pressing OK ends the program with the shortcut-not-read code, and nothing has been
        // applied.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(program->WaitForExit(20000), kApplyShortcutNotRead);
        EXPECT_TRUE(Applies(folder).empty());
    }
}

TEST(VeltrixCommandLine, AShortcutFileMayNameAnotherProfileFile) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    const std::wstring elsewhere = folder.File(L"elsewhere.xml");
    AddProfile(elsewhere, L"Travel");
    // The shortcut's -config names an absolute path to another file. That file's profile is
    // applied and stamped.
    ASSERT_TRUE(WriteBytes(folder.File(L"Travel.vxp"), "-apply \"Travel\" -config \"" + Narrow(elsewhere) + "\""));
    EXPECT_EQ(folder.RunVeltrix(L"\"" + folder.File(L"Travel.vxp") + L"\""), 0);
    ASSERT_EQ(Applies(folder).size(), 1u);
    EXPECT_NE(Applies(folder)[0].arguments[0].find(L"<v>Travel</v>"), std::wstring::npos);
    EXPECT_EQ(SavedProfile(elsewhere, L"Travel").hits, 1u);
}

TEST(VeltrixCommandLine, WithoutTheApplySwitchTheMainWindowRuns) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    AddProfile(folder.File(L"configs.xml"), L"Home");
    // "-Apply" differs from the switch in case, so it opens the main window. "-config" alone does
    // the same, and neither applies anything.
    EXPECT_EQ(folder.RunVeltrixToMainWindow(L"-Apply \"Home\""), 0) << "switch names are case-sensitive";
    EXPECT_EQ(folder.RunVeltrixToMainWindow(L"-config \"x.xml\""), 0);
    EXPECT_TRUE(Applies(folder).empty());
}
