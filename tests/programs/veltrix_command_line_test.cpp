#include <gtest/gtest.h>

#include "profile_list.h"
#include "program_folder.h"
#include "test_plugin_files.h"

using namespace vx;
using namespace vx::testing;

namespace {

void WriteProfiles(const std::wstring& path, const std::wstring& name) {
    CProfileList list;
    list.Load(path);
    PROFILE_PARAMS profile;
    profile.id = 0;
    profile.name = name;
    profile.plugins = L"<plugins><plugin><pid>{A}</pid><enabled>1</enabled><v>" + name + L"</v></plugin></plugins>";
    list.AddProfile(profile);
    ASSERT_EQ(list.Save(), 1);
}

std::vector<TestPluginCall> Applies(const ProgramFolder& folder) {
    return CallsOf(ReadTestPluginLog(folder.PluginsFolder(), L"a"), L"PluginApplyConfig");
}

const char kAnswers[] = "<answers><pid>{A}</pid><backup><![CDATA[<plugin><v>old</v></plugin>]]></backup></answers>";

}  // namespace

TEST(VeltrixCommandLine, AppliesTheNamedProfileAndStampsIt) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", kAnswers);
    WriteProfiles(folder.File(L"configs.xml"), L"Home Office");

    EXPECT_EQ(folder.RunVeltrix(L"-apply \"home office\""), 0);
    auto applies = Applies(folder);
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_EQ(applies[0].program, L"Veltrix.exe");
    EXPECT_NE(applies[0].arguments[0].find(L"<v>Home Office</v>"), std::wstring::npos);

    CProfileList saved;
    ASSERT_EQ(saved.Load(folder.File(L"configs.xml")), 1);
    EXPECT_EQ(saved.ProfilesBegin()->second.hits, 1u);
    EXPECT_FALSE(vx::testing::FileExists(folder.File(L"backups.xml"))) << "an apply at start makes no backup";
}

TEST(VeltrixCommandLine, ReadsAShortcutFileAndAnotherProfileFile) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", kAnswers);
    WriteProfiles(folder.File(L"elsewhere.xml"), L"Travel");
    const std::wstring elsewhere = folder.File(L"elsewhere.xml");
    ASSERT_TRUE(WriteBytes(folder.File(L"Travel.vxp"),
                           "-apply \"Travel\" -config \"" + std::string(elsewhere.begin(), elsewhere.end()) + "\""));
    EXPECT_EQ(folder.RunVeltrix(L"\"" + folder.File(L"Travel.vxp") + L"\""), 0);
    ASSERT_EQ(Applies(folder).size(), 1u);
    EXPECT_NE(Applies(folder)[0].arguments[0].find(L"<v>Travel</v>"), std::wstring::npos);
}

TEST(VeltrixCommandLine, NothingIsAppliedForAnUnknownNameOrWithoutTheSwitch) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", kAnswers);
    WriteProfiles(folder.File(L"configs.xml"), L"Home");
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Nowhere\""), 0);
    EXPECT_EQ(folder.RunVeltrix(L"-Apply \"Home\""), 0) << "switch names are case-sensitive";
    EXPECT_EQ(folder.RunVeltrix(L"-config \"x.xml\""), 0);
    EXPECT_TRUE(Applies(folder).empty());
}
