// The registry plug-in's information and configuration XML, through its exports.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "plugin_library.h"
#include "registry_config_text.h"
#include "xml/xml_reader.h"

using namespace vx::testing;

namespace {

class RegistryConfigTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError(); }

    // The configuration the plug-in holds after reading the text.
    std::wstring ReadBack(const std::wstring& xml) {
        plugin_.SetConfig(xml);
        return plugin_.GetConfig().value_or(L"(null)");
    }

    PluginLibrary plugin_{BuiltPluginPath()};
};

std::wstring Text(const vx::xml::Node& parent, const wchar_t* name) {
    const vx::xml::Node* element = parent.Child(name);
    const std::wstring* text = element ? element->FirstText() : nullptr;
    return text ? *text : L"(none)";
}

}  // namespace

TEST_F(RegistryConfigTest, DescribesItselfAsASystemPluginThatOnlyApplies) {
    for (auto [languageId, configName] : {std::pair<DWORD, const wchar_t*>{0, L"Registry"},
                                          {1033, L"Registry"},
                                          {1049, L"Реестр"}}) {
        SCOPED_TRACE(languageId);
        std::optional<std::wstring> info = plugin_.GetInfo(languageId);
        ASSERT_TRUE(info.has_value());
        vx::xml::ParseResult parsed = vx::xml::ParseText(*info);
        const vx::xml::Node* root = vx::xml::FindTopElement(parsed, L"plugin");
        ASSERT_NE(root, nullptr) << parsed.error;
        EXPECT_EQ(Text(*root, L"pid"), L"{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}");
        EXPECT_EQ(Text(*root, L"type"), L"{014FA251-D215-4cc6-9079-311E3D220504}");
        EXPECT_EQ(Text(*root, L"run_as"), L"SYSTEM");
        EXPECT_EQ(Text(*root, L"name"), L"Windows registry settings");
        EXPECT_EQ(Text(*root, L"order"), L"389");
        const vx::xml::Node* config = root->Child(L"config");
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(Text(*config, L"name"), configName);
        EXPECT_EQ(Text(*config, L"order"), L"200");
        EXPECT_EQ(Text(*config, L"can_apply"), L"1");
        EXPECT_EQ(Text(*config, L"can_detect"), L"0");
    }
}

TEST_F(RegistryConfigTest, DetectsNothingGivesNoSummaryAndSavesNothingWithoutAPage) {
    const std::wstring profile = RegistryProfileXml({{L"HKEY_CURRENT_USER\\Software\\<b>&", L"n", L"v"}});
    EXPECT_EQ(plugin_.DetectConfig(), std::nullopt);
    EXPECT_EQ(plugin_.GetConfigInfo(profile, 1033), std::nullopt);
    EXPECT_FALSE(plugin_.SaveConfig());
}

TEST_F(RegistryConfigTest, EntriesComeBackInOrderWithTheirTextsKeptExactly) {
    const RegistryTestEntry first{L"HKEY_CURRENT_USER\\Software\\A & <B>", L"", L"hex:01,02", 0, REG_BINARY, 1};
    const RegistryTestEntry second{L"hkey_local_machine\\Software\\C", L"name ]]> with end", L"a]]>b]]>", 1,
                                   4294967295u, 0};
    const RegistryTestEntry third{L"HKEY_USERS\\.DEFAULT\\Ключ", L"Имя", L"  spaced  ", -1, REG_MULTI_SZ, 1};
    const std::wstring written = RegistryConfigXml({first, second, third});
    // The split CDATA sections of texts holding "]]>" are what the writer makes.
    EXPECT_NE(written.find(L"<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]>"), std::wstring::npos) << written;

    EXPECT_EQ(ReadBack(RegistryProfileXml({first, second, third})), written);
    EXPECT_EQ(ReadBack(written), written);
}

TEST_F(RegistryConfigTest, ReadingFollowsTheStoredForm) {
    struct Case {
        const char* what;
        std::wstring xml;
        bool read;
        std::wstring held;
    };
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
        ASSERT_TRUE(plugin_.SetConfig(RegistryProfileXml({{L"HKEY_USERS\\before", L"", L""}})));
        EXPECT_EQ(plugin_.SetConfig(c.xml), c.read);
        EXPECT_EQ(plugin_.GetConfig(), c.held);
    }
}
