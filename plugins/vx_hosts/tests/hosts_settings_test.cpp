/*
 * Tests the hosts settings XML in both directions. WriteSettingsXml turns a host list, and
 * optionally the text an apply replaced, into one-line XML, and ReadSettingsXml fills a list back
 * from it or from the form a stored profile takes. Each test checks exact strings or fields, so
 * any change to element names, escaping or layout shows up here.
 */
#include "hosts_settings.h"

#include <gtest/gtest.h>

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

using namespace std::string_literals;

TEST(HostsSettings, ConfigurationXmlIsOneLineWithEscapedTexts) {
    HostList hosts = {
        {L"localhost", L"127.0.0.1", 1},
        {L"a&b <c> \"d\" # 'e'", L"::1", 0},
    };
    std::wstring xml = WriteSettingsXml(hosts);
    // The expected text has all five XML special characters as entities and no whitespace between
    // elements, while '#' passes through unchanged.
    EXPECT_EQ(xml,
              L"<plugin><hosts>"
              L"<host><name>localhost</name><ip>127.0.0.1</ip><enable>1</enable></host>"
              L"<host><name>a&amp;b &lt;c&gt; &quot;d&quot; # &apos;e&apos;</name><ip>::1</ip><enable>0</enable></host>"
              L"</hosts></plugin>");
    // Reading the escaped name back gives the original text, so escaping and unescaping undo each
    // other.
    HostList read;
    ASSERT_TRUE(ReadSettingsXml(xml.c_str(), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].name, hosts[1].name);
    EXPECT_EQ(read[1].ip, L"::1");
    EXPECT_EQ(read[1].enabled, 0);
    // An empty list still writes the hosts element, which the reader needs before it accepts a
    // configuration.
    EXPECT_EQ(WriteSettingsXml({}), L"<plugin><hosts></hosts></plugin>");
}

TEST(HostsSettings, ReadsWhatTheProfileEngineStores) {
    // The list starts non-empty, so the checks also show that reading replaces what was there
    // rather than appending to it.
    HostList hosts{{L"stale", L"1.1.1.1", 1}};
    // This stored form has a declaration, another top element, an uppercase HOSTS, whitespace,
    // children in another order and an unknown element, and the reader must take all of them.
    const wchar_t stored[] =
        L"<?xml version=\"1.0\"?>\n<Config>\n\t<pid>{5CAC60EC-7177-44c3-B8E7-9AD37416C765}</pid>\n"
        L"\t<enabled>1</enabled>\n\t<HOSTS>\n"
        L"\t\t<host><ip>10.0.0.1</ip><name>one</name><enable>1</enable><extra/></host>\n"
        L"\t\t<host><name>no address</name></host>\n"
        L"\t\t<host><ip>10.0.0.3</ip><name>three</name><enable></enable></host>\n"
        L"\t</HOSTS>\n</Config>";
    ASSERT_TRUE(ReadSettingsXml(stored, hosts));
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_EQ(hosts[0].name, L"one");
    EXPECT_EQ(hosts[0].ip, L"10.0.0.1");
    EXPECT_EQ(hosts[0].enabled, 1);
    // A host without an ip element reads as an empty address and disabled, and an empty enable
    // element also reads as 0.
    EXPECT_EQ(hosts[1].ip, L"");
    EXPECT_EQ(hosts[1].enabled, 0);
    EXPECT_EQ(hosts[2].enabled, 0);
}

// The text an apply replaced comes back exactly, whatever it holds, also
// after the engine has stored the backup with its XML writer and read it back.
TEST(HostsSettings, TheReplacedTextOfABackupComesBackExactly) {
    // The third text holds an embedded NUL (hence the s literal), a lone CR, markup characters, a
    // CDATA terminator and control characters, and each of them must survive.
    const std::wstring texts[] = {
        L"",
        L"\r\n",
        L"# later\r\n  10.9.9.9 indented\r\n10.0.0.1 a\0b\r10.0.0.2 %41 <&> ]]>\t\n\x7F\x01"s,
    };
    for (const std::wstring& text : texts) {
        std::wstring xml = WriteSettingsXml({{L"a", L"10.0.0.1", 1}}, text);
        // NUL and CR must not appear literally in the written XML, so those characters are held in
        // some encoded form.
        EXPECT_EQ(xml.find(L'\0'), std::wstring::npos);
        EXPECT_EQ(xml.find(L'\r'), std::wstring::npos);
        xml::ParseResult parsed = xml::ParseText(xml);
        ASSERT_TRUE(parsed);
        // Reparsing and rewriting with the XML library imitates the engine storing the backup, and
        // both the first and the rewritten text must give back the same replaced text.
        std::wstring stored = xml::ToXmlString(*parsed.root);
        for (const std::wstring& read : {xml, stored}) {
            HostList hosts;
            std::optional<std::wstring> replaced;
            ASSERT_TRUE(ReadSettingsXml(read.c_str(), hosts, &replaced));
            ASSERT_EQ(hosts.size(), 1u);
            EXPECT_EQ(replaced, text) << ::testing::PrintToString(read);
        }
    }
    // A configuration without it, a profile's or an older backup, has none.
    HostList hosts;
    // The value is set first to show that reading resets it to nullopt when the configuration
    // carries no replaced text.
    std::optional<std::wstring> replaced = L"stale";
    ASSERT_TRUE(ReadSettingsXml(WriteSettingsXml({}).c_str(), hosts, &replaced));
    EXPECT_EQ(replaced, std::nullopt);
}

TEST(HostsSettings, ConfigurationWithoutHostsIsRefused) {
    // Each refused input must also leave the list empty, so a failed read never keeps stale hosts.
    HostList hosts{{L"stale", L"1.1.1.1", 1}};
    for (const wchar_t* xml : {L"<plugin/>", L"<plugin><host/></plugin>", L"<plugin><hosts>", L"", L"text"}) {
        EXPECT_FALSE(ReadSettingsXml(xml, hosts)) << ::testing::PrintToString(std::wstring(xml));
        EXPECT_TRUE(hosts.empty());
    }
    EXPECT_FALSE(ReadSettingsXml(nullptr, hosts));
    // An empty hosts element is accepted and gives an empty list.
    EXPECT_TRUE(ReadSettingsXml(L"<plugin><hosts/></plugin>", hosts));
    EXPECT_TRUE(hosts.empty());
}

}  // namespace
}  // namespace vx
