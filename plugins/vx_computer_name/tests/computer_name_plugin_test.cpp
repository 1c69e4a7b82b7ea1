// The built computer name plug-in through its exports, on the real system:
// only what reaches no join (Wine ends the process on one) is applied here.
#include <gtest/gtest.h>

#include <windows.h>
#include <lm.h>

#include <optional>
#include <string>
#include <vector>

#include "computer_name_settings.h"
#include "computer_name_config_text.h"
#include "plugin_library.h"
#include "shown_messages.h"
#include "value_forms.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;

std::wstring CurrentComputerName() {
    BYTE* info = nullptr;
    if (NetWkstaGetInfo(nullptr, 100, &info) != NERR_Success) return std::wstring();
    std::wstring name = reinterpret_cast<WKSTA_INFO_100*>(info)->wki100_computername;
    NetApiBufferFree(info);
    return name;
}

std::wstring CaseSwapped(std::wstring text) {
    for (wchar_t& c : text) c = iswupper(c) ? towlower(c) : towupper(c);
    return text;
}

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

class ComputerNamePluginTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError(); }
    PluginLibrary plugin{BuiltPluginPath()};
};

// The name and workgroup the computer already has, in another letter case,
// change nothing: no rename, no join, no result.
TEST_F(ComputerNamePluginTest, TheCurrentNameAndWorkgroupInAnyCaseChangeNothing) {
    const std::wstring name = CurrentComputerName();
    ASSERT_FALSE(name.empty());
    std::optional<std::wstring> detected = plugin.DetectConfig();
    ASSERT_TRUE(detected);
    const Values values = ValuesOf(*detected);
    ASSERT_EQ(values.at(kMembershipTypePath), L"0");
    const std::wstring workgroup = values.at(kWorkgroupPath);
    EXPECT_EQ(values, (Values{{kNameChangePath, L"1"}, {kNamePath, name}, {kMembershipChangePath, L"1"},
                              {kMembershipTypePath, L"0"}, {kWorkgroupPath, workgroup}, {kPasswordPath, L""}}));

    EXPECT_FALSE(plugin.ApplyConfig(ConfigXml({{kNameChangePath, L"1"}, {kNamePath, CaseSwapped(name)},
                                               {kMembershipChangePath, L"1"}, {kWorkgroupPath, CaseSwapped(workgroup)},
                                               {kMembershipTypePath, L"0"}})));
    EXPECT_EQ(CurrentComputerName(), name);
}

// Names the system rules out are refused before any rename or join, in the
// built plug-in as well, whether the profile holds them as CDATA or as text.
TEST_F(ComputerNamePluginTest, NamesTheSystemRulesOutAreRefusedBeforeReachingIt) {
    const std::wstring name = CurrentComputerName();
    const std::wstring refused = ConfigXml({{kNameChangePath, L"1"}, {kNamePath, L"C:\\Windows\\\"PC\""},
                                            {kMembershipChangePath, L"1"}, {kDomainPath, L"CORP\\x"},
                                            {kMembershipTypePath, L"1"}});
    for (const std::wstring& xml : {refused, WithValuesAs(ValueForm::kText, refused)}) {
        SCOPED_TRACE(xml);
        std::optional<std::wstring> result = plugin.ApplyConfig(xml);
        ASSERT_TRUE(result);
        EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()),
                  (std::vector<std::wstring>{
                      L"The computer name \"C:\\Windows\\\"PC\"\" was not set: a computer name has 1 to 63 letters, "
                      L"digits, hyphens and underscores, and not digits alone.",
                      L"The domain \"CORP\\x\" was not joined: it is not a domain name the system takes."}));
    }
    EXPECT_EQ(CurrentComputerName(), name);
}

// What the plug-in writes holds the password protected, the same text at
// every write; the page alone shows it (computer_name_page_test.cpp).
TEST_F(ComputerNamePluginTest, ItsXmlNeverHoldsThePasswordInPlainText) {
    const std::wstring given = ConfigXml({{kMembershipChangePath, L"1"}, {kDomainPath, L"CORP"},
                                          {kMembershipTypePath, L"1"}, {kAccountPath, L"1"},
                                          {kLoginPath, L"CORP\\joiner"}, {kPasswordPath, kProtectedPassword}});
    ASSERT_TRUE(plugin.SetConfig(given));
    std::optional<std::wstring> config = plugin.GetConfig();
    ASSERT_TRUE(config);
    EXPECT_FALSE(Contains(*config, kPassword)) << *config;
    EXPECT_EQ(ValuesOf(*config).at(kPasswordPath), kProtectedPassword);
    EXPECT_EQ(plugin.GetConfig(), config) << "the same text at every write";

    ASSERT_TRUE(plugin.SetConfig(ConfigXml({{kPasswordPath, L"not a protected text"}})));
    EXPECT_EQ(ValuesOf(plugin.GetConfig().value_or(L"")).at(kPasswordPath), L"") << "read as empty, written empty";
}

TEST_F(ComputerNamePluginTest, SummaryShowsTheComputersNameAndWorkgroup) {
    const std::wstring name = CurrentComputerName();
    std::optional<std::wstring> summary = plugin.GetConfigInfo(ConfigXml({{kNamePath, L"Other"}}), 1049);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->find(L"<table cellspacing=\"0\" cellspacing=\"0\">"
                            L"<tr><td><b>Имя компьютера</b></td><td>" + name + L"</td></tr>"
                            L"<tr><td><b>Рабочая группа</b></td><td>"),
              0u)
        << *summary;
    EXPECT_EQ(plugin.GetConfigInfo(L"", 1049), summary) << "whatever the XML holds";
}

}  // namespace
}  // namespace vx::testing
