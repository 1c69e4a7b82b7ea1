// The template plug-in through its eight exports, as the main program drives
// every plug-in: what it says of itself, and an apply, detect and restore of
// the text in the user's registry.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "config_store_text.h"
#include "plugin_library.h"
#include "template_settings.h"
#include "template_system.h"

namespace vx::testing {
namespace {

// Each test starts and ends with the plug-in's key deleted, so detection begins with no text
// there.
class TemplatePluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegDeleteKeyW(HKEY_CURRENT_USER, kTemplateKey);
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    }
    void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, kTemplateKey); }

    static std::wstring Text() {
        std::wstring text;
        // A missing value fails the test that reads it, and not only the comparison that follows.
        EXPECT_TRUE(ReadTemplateText(text));
        return text;
    }

    // Google Test builds a fixture object for each test, so the plug-in library is loaded anew for
    // every test.
    PluginLibrary plugin{BuiltPluginPath()};
};

TEST_F(TemplatePluginTest, InfoNamesThePluginAndItsPageInEachLanguage) {
    // Language 1033 is English and 1049 Russian; the info carries the identity's pid, its type and
    // run_as USER.
    EXPECT_NE(plugin.GetInfo(1033).value_or(L"").find(L"<pid>{CED6FBB8-DE22-4449-B207-1C74420F2405}</pid>"
                                                      L"<type>{86FBD883-3EC5-43fb-B5B8-A04489928CCF}</type>"
                                                      L"<run_as>USER</run_as><name>Template</name>"),
              std::wstring::npos);
    EXPECT_NE(plugin.GetInfo(1049).value_or(L"").find(L"<config><name>Шаблон</name>"), std::wstring::npos);
}

TEST_F(TemplatePluginTest, AnApplyWritesTheTextAndItsBackupPutsTheOldOneBack) {
    EXPECT_FALSE(plugin.DetectConfig()) << "no text there yet";
    ASSERT_TRUE(WriteTemplateText(L"old"));
    // The text holds angle brackets to check that they survive the XML round trip into the
    // registry and back.
    const std::wstring target = ConfigXml({{kTemplateChangePath, L"1"}, {kTemplateTextPath, L"new <text>"}});

    const std::optional<std::wstring> result = plugin.ApplyConfig(target);
    EXPECT_EQ(Text(), L"new <text>");
    EXPECT_EQ(ValuesOf(plugin.DetectConfig()),
              (CConfigStore::ValueMap{{kTemplateChangePath, L"1"}, {kTemplateTextPath, L"new <text>"}}));
    // Neither repeat apply returns a result: the first finds the text equal, the second has the
    // change off.
    EXPECT_FALSE(plugin.ApplyConfig(target)) << "the same text again changes nothing";
    EXPECT_FALSE(plugin.ApplyConfig(ConfigXml({{kTemplateChangePath, L"0"}, {kTemplateTextPath, L"other"}})));
    EXPECT_EQ(Text(), L"new <text>");

    // The backup from the first apply holds the text old, so applying it puts that text back.
    ASSERT_TRUE(plugin.ApplyConfig(BackupOf(result)));
    EXPECT_EQ(Text(), L"old");
}

TEST_F(TemplatePluginTest, TheSummaryShowsTheTextEscaped) {
    const std::optional<std::wstring> summary =
        plugin.GetConfigInfo(ConfigXml({{kTemplateChangePath, L"1"}, {kTemplateTextPath, L"a <b> & c"}}), 1033);
    ASSERT_TRUE(summary);
    // The angle brackets and the ampersand must appear as entities in the summary.
    EXPECT_NE(summary->find(L"a &lt;b&gt; &amp; c"), std::wstring::npos) << *summary;
}

}  // namespace
}  // namespace vx::testing
