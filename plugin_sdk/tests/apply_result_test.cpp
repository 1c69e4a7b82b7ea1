/*
 * Tests WrapApplyResult, which puts errors, warnings and a backup document into one <plugin>
 * reply, and AddApplyMessage, which builds the message lists. Each backup case checks the exact
 * text and that the reply parses. Where the backup has a child element, it also reads that child's
 * CDATA back through the XML reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "plugin_sdk/apply_result.h"
#include "xml/xml_reader.h"

namespace {

// The fixed start of the reply, with empty errors and warnings; the backup's content follows
// directly.
const std::wstring kHeader = L"<plugin>\r\n<errors></errors>\r\n<warnings></warnings>\r\n<backup>";
const std::wstring kFooter = L"</backup></plugin>";

TEST(ApplyResult, OnlyTheBackupRootsOwnTagsAreReplaced) {
    struct Case {
        const char* label;
        const wchar_t* backup;
        std::wstring expectedContent;   // between <backup> and </backup>
        const wchar_t* firstChildCData; // value of the backup's first child, when it has one
    } cases[] = {
        {"white space around the root", L" \r\n\t<plugin><a>1</a></plugin>\r\n ", L"<a>1</a>", nullptr},
        {"written by the configuration store", L"<plugin>\n\t<a><![CDATA[1]]></a>\n</plugin>\n",
         L"\n\t<a><![CDATA[1]]></a>\n", L"1"},
        {"empty-element root", L"<plugin/>", L"", nullptr},
        {"empty-element root with a space", L"<plugin />", L"", nullptr},
        {"root with attributes", L"<plugin version=\"2\" note='a>b'><a><![CDATA[1]]></a></plugin>",
         L"<a><![CDATA[1]]></a>", L"1"},
        {"value holding the root's tags", L"<plugin><v><![CDATA[x</plugin><plugin>y]]></v></plugin>",
         L"<v><![CDATA[x</plugin><plugin>y]]></v>", L"x</plugin><plugin>y"},
        {"end tag with white space", L"<plugin><a><![CDATA[1]]></a></plugin >", L"<a><![CDATA[1]]></a>", L"1"},
        {"root name in other letter case", L"<Plugin><a><![CDATA[1]]></a></PLUGIN>", L"<a><![CDATA[1]]></a>", L"1"},
        {"empty backup", L"", L"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The errors and warnings are empty, so only the backup part varies between cases.
        std::wstring result = vx::WrapApplyResult(L"", L"", c.backup);
        EXPECT_EQ(result, kHeader + c.expectedContent + kFooter);

        vx::xml::ParseResult parsed = vx::xml::ParseText(result);
        // A reply that does not parse stops this case; the reader's wide error text is copied one
        // character at a time into a narrow string for the message.
        ASSERT_TRUE(parsed) << std::string(parsed.error.begin(), parsed.error.end());
        const vx::xml::Node* backup = parsed.root->Child(L"backup");
        ASSERT_NE(backup, nullptr);
        if (c.firstChildCData) {
            ASSERT_NE(backup->ChildElement(0), nullptr);
            ASSERT_NE(backup->ChildElement(0)->FirstCData(), nullptr);
            EXPECT_EQ(*backup->ChildElement(0)->FirstCData(), c.firstChildCData);
        }
    }
}

TEST(ApplyResult, ErrorsAndWarningsAreEscaped) {
    // Both message texts are escaped as entities, while the backup's root tags are dropped.
    std::wstring result = vx::WrapApplyResult(L"a < b", L"R&D", L"<plugin/>");
    EXPECT_EQ(result, L"<plugin>\r\n<errors>a &lt; b</errors>\r\n<warnings>R&amp;D</warnings>\r\n<backup></backup></plugin>");
}

// Messages are lines of a key and what they name; what they name cannot
// break its line.
TEST(ApplyResult, MessagesAreKeysWithTheirSubjectOneALine) {
    std::wstring messages;
    vx::AddApplyMessage(messages, L"FIRST");
    // Trace: \r and \n each become a space, so "b\r\nINJECTED" gives two spaces; the tab and the
    // final \x85 line break also become spaces.
    vx::AddApplyMessage(messages, L"SECOND", L"C:\\a b\r\nINJECTED\tx\x85");
    // An empty subject adds the key with no tab after it; lines are joined with \r\n, and no break
    // follows the last one.
    vx::AddApplyMessage(messages, L"THIRD", L"");
    EXPECT_EQ(messages, L"FIRST\r\nSECOND\tC:\\a b  INJECTED x \r\nTHIRD");
}

}  // namespace
