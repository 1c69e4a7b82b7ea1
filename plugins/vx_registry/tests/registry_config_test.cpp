// The registry plug-in's configuration XML, through its exports (its information is
// in the table of tests/programs/shipped_plugin_info_test.cpp).
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "plugin_library.h"
#include "registry_config_text.h"

using namespace vx::testing;

namespace {

class RegistryConfigTest : public ::testing::Test {
protected:
    // Asserting the load here makes each test stop with the library's load error instead of
    // calling exports of a library that never loaded.
    void SetUp() override { ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError(); }

    // The configuration the plug-in holds after reading the text.
    std::wstring ReadBack(const std::wstring& xml) {
        plugin_.SetConfig(xml);
        // A missing configuration becomes the text "(null)", so it fails the comparison and shows
        // up readably in the failure message.
        return plugin_.GetConfig().value_or(L"(null)");
    }

    PluginLibrary plugin_{BuiltPluginPath()};
};

}  // namespace

TEST_F(RegistryConfigTest, DetectsNothingGivesNoSummaryAndSavesNothingWithoutAPage) {
    // The key path holds "<" and "&", which RegistryProfileXml carries inside CDATA; even this
    // profile yields no summary from GetConfigInfo.
    const std::wstring profile = RegistryProfileXml({{L"HKEY_CURRENT_USER\\Software\\<b>&", L"n", L"v"}});
    EXPECT_EQ(plugin_.DetectConfig(), std::nullopt);
    EXPECT_EQ(plugin_.GetConfigInfo(profile, 1033), std::nullopt);
    // No page has been opened in this fixture, and SaveConfig returns false.
    EXPECT_FALSE(plugin_.SaveConfig());
}

TEST_F(RegistryConfigTest, EntriesComeBackInOrderWithTheirTextsKeptExactly) {
    // Markup characters in the path, an empty value name and a binary type.
    const RegistryTestEntry first{L"HKEY_CURRENT_USER\\Software\\A & <B>", L"", L"hex:01,02", 0, REG_BINARY, 1};
    // A lower-case hive name, "]]>" in the name and twice in the value, type 4294967295 (the
    // largest DWORD) and enabled 0.
    const RegistryTestEntry second{L"hkey_local_machine\\Software\\C", L"name ]]> with end", L"a]]>b]]>", 1,
                                   4294967295u, 0};
    // Cyrillic texts, a value with leading and trailing spaces, and action -1: each must come back
    // unchanged.
    const RegistryTestEntry third{L"HKEY_USERS\\.DEFAULT\\Ключ", L"Имя", L"  spaced  ", -1, REG_MULTI_SZ, 1};
    const std::wstring written = RegistryConfigXml({first, second, third});
    // The split CDATA sections of texts holding "]]>" are what the writer makes.
    EXPECT_NE(written.find(L"<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]>"), std::wstring::npos) << written;

    // Reading the profile form, with its pid and outer enabled tags, leaves exactly the plain form
    // the writer makes, with no profile tags.
    EXPECT_EQ(ReadBack(RegistryProfileXml({first, second, third})), written);
    // Reading the written form again gives the same text, so writing then reading is a fixed
    // point.
    EXPECT_EQ(ReadBack(written), written);
}

TEST_F(RegistryConfigTest, ReadingFollowsTheStoredForm) {
    struct Case {
        const char* what;
        std::wstring xml;
        bool read;
        std::wstring held;
    };
    // The cases cover failed reads, which return false and leave an empty registry; element names
    // of either case ("REGISTRY", "Item"); a number with a leading space (" 1" reads as 1); and an
    // unknown element (<other>) that is ignored.
    const Case cases[] = {
        {"no registry element", L"<plugin><item><path><![CDATA[HKEY_USERS\\x]]></path></item></plugin>", false,
         L"<plugin>\n\t<registry/>\n</plugin>\n"},
        {"not XML", L"<plugin><registry>", false, L"<plugin>\n\t<registry/>\n</plugin>\n"},
        {"empty registry", L"<?xml version=\"1.0\"?>\n<profile><registry/></profile>", true,
         L"<plugin>\n\t<registry/>\n</plugin>\n"},
        {"items without a path are dropped; texts are element text or CDATA alike; missing numbers are 0",
         L"<plugin><registry>"
         L"<item><path></path><value><![CDATA[dropped]]></value></item>"
         L"<item><path>HKEY_USERS\\plain &amp; text</path></item>"
         L"<item><path><![CDATA[HKEY_USERS\\x]]></path><param>plain</param><value/><other>9</other></item>"
         L"</registry></plugin>",
         true, RegistryConfigXml({{L"HKEY_USERS\\plain & text", L"", L"", 0, 0, 0}, {L"HKEY_USERS\\x", L"plain", L"", 0, 0, 0}})},
        {"numbers are decimal text, in either form",
         L"<plugin><REGISTRY><Item><path><![CDATA[HKEY_USERS\\x]]></path>"
         L"<action> 1</action><type><![CDATA[7]]></type><enabled>1</enabled></Item></REGISTRY></plugin>",
         true, RegistryConfigXml({{L"HKEY_USERS\\x", L"", L"", 1, REG_MULTI_SZ, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a held entry, so the expected result also shows whether an
        // earlier entry survives the read.
        ASSERT_TRUE(plugin_.SetConfig(RegistryProfileXml({{L"HKEY_USERS\\before", L"", L""}})));
        EXPECT_EQ(plugin_.SetConfig(c.xml), c.read);
        EXPECT_EQ(plugin_.GetConfig(), c.held);
    }
}
