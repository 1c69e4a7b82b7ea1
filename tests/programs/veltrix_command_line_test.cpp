#include <gtest/gtest.h>

#include "profile_list.h"
#include "program_folder.h"
#include "test_plugin_files.h"

using namespace vx;
using namespace vx::testing;

namespace {

// A profile whose plug-ins are {pid, enabled} pairs, each carrying the profile's name.
void AddProfile(const std::wstring& path, const std::wstring& name,
                const std::vector<std::pair<std::wstring, int>>& plugins = {{L"{A}", 1}}) {
    CProfileList list;
    list.Load(path);
    PROFILE_PARAMS profile;
    profile.id = static_cast<int32_t>(std::distance(list.ProfilesBegin(), list.ProfilesEnd()));
    profile.name = name;
    profile.plugins = L"<plugins>";
    for (const auto& [pid, enabled] : plugins)
        profile.plugins += L"<plugin><pid>" + pid + L"</pid><enabled>" + std::to_wstring(enabled) + L"</enabled><v>" +
                           name + L"</v></plugin>";
    profile.plugins += L"</plugins>";
    list.AddProfile(profile);
    ASSERT_EQ(list.Save(), 1);
}

std::vector<TestPluginCall> Applies(const ProgramFolder& folder, const wchar_t* plugin = L"a") {
    return CallsOf(ReadTestPluginLog(folder.PluginsFolder(), plugin), L"PluginApplyConfig");
}

std::string Answers(const char* pid, const char* extra = "") {
    return std::string("<answers><pid>") + pid + "</pid>" + extra +
           "<backup><![CDATA[<plugin><v>old</v></plugin>]]></backup></answers>";
}

PROFILE_PARAMS SavedProfile(const std::wstring& path, const std::wstring& name) {
    CProfileList saved;
    saved.Load(path);
    PROFILE_PARAMS profile;
    saved.FindProfileByName(name, profile);
    return profile;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

TEST(VeltrixCommandLine, AppliesAQuotedNameWithADashFromAProfileFileInAFolderWithSpaces) {
    ProgramFolder folder;
    // b comes first by its order.
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}", "<order>20</order>"));
    InstallTestPlugin(folder.PluginsFolder(), L"b", Answers("{B}", "<order>10</order>"));
    InstallTestPlugin(folder.PluginsFolder(), L"c", Answers("{C}", "<order>5</order>"));
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"Tools - portable").c_str(), nullptr));
    const std::wstring profiles = folder.File(L"Tools - portable\\configs.xml");
    AddProfile(profiles, L"Home", {{L"{A}", 1}, {L"{B}", 1}});
    AddProfile(profiles, L"Home - WiFi", {{L"{A}", 1}, {L"{C}", 0}, {L"{B}", 1}});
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
    EXPECT_LT(Applies(folder, L"b")[0].time, Applies(folder, L"a")[0].time) << "ascending order";
    EXPECT_TRUE(Applies(folder, L"c").empty()) << "a disabled plug-in is not applied";

    PROFILE_PARAMS applied = SavedProfile(profiles, L"Home - WiFi");
    EXPECT_EQ(applied.hits, 1u);
    EXPECT_NE(applied.applied.wYear, 0) << "the applied time is stamped";
    EXPECT_EQ(SavedProfile(profiles, L"Home").hits, 0u);
    EXPECT_FALSE(FileExists(folder.File(L"backups.xml"))) << "an apply at start makes no backup";
    EXPECT_FALSE(FileExists(folder.File(L"Tools - portable\\backups.xml")));
    EXPECT_FALSE(FileExists(folder.File(L"configs.xml")));
    EXPECT_EQ(ReadBytes(folder.File(L"settings.xml")), settings) << "unchanged settings are not written";
}

TEST(VeltrixCommandLine, AppliesTheNamedProfileAndStampsIt) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    AddProfile(folder.File(L"configs.xml"), L"Home Office");

    EXPECT_EQ(folder.RunVeltrix(L"-apply \"home office\""), 0);
    auto applies = Applies(folder);
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_NE(applies[0].arguments[0].find(L"<v>Home Office</v>"), std::wstring::npos);
    EXPECT_EQ(SavedProfile(folder.File(L"configs.xml"), L"Home Office").hits, 1u);
    EXPECT_FALSE(FileExists(folder.File(L"backups.xml"))) << "an apply at start makes no backup";
}

TEST(VeltrixCommandLine, AnUnknownProfileAppliesNothingAndLeavesTheFileAlone) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    AddProfile(folder.File(L"configs.xml"), L"Home");
    const std::string before = ReadBytes(folder.File(L"configs.xml"));
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Nowhere\""), 0);
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Home\" -config \"" + folder.File(L"missing.xml") + L"\""), 0);
    EXPECT_TRUE(Applies(folder).empty());
    EXPECT_EQ(ReadBytes(folder.File(L"configs.xml")), before);
}

TEST(VeltrixCommandLine, ReadsAProfileShortcutFile) {
    struct Case {
        const char* content;
        bool applies;  // otherwise the program goes on to its main window
    } cases[] = {
        {"-apply \"Travel - Car\"", true},
        {"-apply \"Travel - Car\"\r\n", true},
        {"-apply \"Travel - Car\"\n-apply \"Home\"", true},
        {"", false},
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

        const std::wstring quoted = L"\"" + shortcut + L"\"";
        EXPECT_EQ(c.applies ? folder.RunVeltrix(quoted) : folder.RunVeltrixToMainWindow(quoted), 0);
        auto applies = Applies(folder);
        ASSERT_EQ(applies.size(), c.applies ? 1u : 0u);
        if (c.applies) {
            EXPECT_NE(applies[0].arguments[0].find(L"<v>Travel - Car</v>"), std::wstring::npos);
        }
    }
}

TEST(VeltrixCommandLine, AShortcutFileMayNameAnotherProfileFile) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", Answers("{A}"));
    const std::wstring elsewhere = folder.File(L"elsewhere.xml");
    AddProfile(elsewhere, L"Travel");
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
    EXPECT_EQ(folder.RunVeltrixToMainWindow(L"-Apply \"Home\""), 0) << "switch names are case-sensitive";
    EXPECT_EQ(folder.RunVeltrixToMainWindow(L"-config \"x.xml\""), 0);
    EXPECT_TRUE(Applies(folder).empty());
}
