/*
 * Checks the XML writer. WriteXmlFile puts an FF FE mark, then UTF-16 text starting with a
 * declaration that names utf-16, then the text ToXmlString gives. Output is indented with tabs. &
 * < > are escaped in text, and quotes in attributes. Childless elements close themselves, and
 * CDATA sits inline unless cdataOnOwnLine is set. SampleTree feeds the first two tests.
 */
#include <gtest/gtest.h>

#include "temp_dir.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

using namespace vx::xml;
using namespace vx::testing;

namespace {

// The name text needs escaping and holds Cyrillic; descr has no children and is written as
// <descr/>. The attribute is added after the children yet is written in config's start tag.
std::unique_ptr<Node> SampleTree() {
    auto root = Node::NewElement(L"profiles");
    Node* config = root->AddElement(L"config");
    config->AddElement(L"name")->AddText(L"Home & <Office> \u0414\u043e\u043c");
    config->AddElement(L"descr");
    config->AddElement(L"hotkey")->AddElement(L"key")->AddText(L"65");
    config->AddElement(L"value")->AddCData(L"a<b");
    config->AddAttribute(L"kind", L"\"q\"");
    return root;
}

}  // namespace

TEST(XmlWriter, WritesTheGoldenFileBytes) {
    TempDir dir;
    ASSERT_TRUE(WriteXmlFile(dir.File(L"out.xml"), *SampleTree()));
    const std::wstring expected =
        L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        L"<profiles>\n"
        L"\t<config kind=\"&quot;q&quot;\">\n"
        L"\t\t<name>Home &amp; &lt;Office&gt; \u0414\u043e\u043c</name>\n"
        L"\t\t<descr/>\n"
        L"\t\t<hotkey>\n"
        L"\t\t\t<key>65</key>\n"
        L"\t\t</hotkey>\n"
        L"\t\t<value><![CDATA[a<b]]></value>\n"
        L"\t</config>\n"
        L"</profiles>\n";
    // The golden file is the FF FE mark followed by the expected text as little-endian UTF-16.
    EXPECT_EQ(ReadBytes(dir.File(L"out.xml")), std::string("\xFF\xFE", 2) + Utf16Bytes(expected));
}

TEST(XmlWriter, FileReadsBackAsTheSameTree) {
    TempDir dir;
    auto tree = SampleTree();
    ASSERT_TRUE(WriteXmlFile(dir.File(L"out.xml"), *tree));
    ParseResult result = ParseFile(dir.File(L"out.xml"));
    ASSERT_TRUE(result);
    // The file starts with a declaration, which makes the parsed root a Document, so the element
    // is found by name.
    Node* root = FindTopElement(result, L"profiles");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ToXmlString(*root), ToXmlString(*tree));
}

// The file is written through a buffer of its own, piece by piece: pieces
// that cross its end and a text longer than the whole buffer come out whole.
TEST(XmlWriter, AFileLargerThanTheWritersBufferHasTheSameBytesAsTheText) {
    TempDir dir;
    auto root = Node::NewElement(L"profiles");
    for (int i = 0; i < 20000; ++i) {
        Node* config = root->AddElement(L"config");
        config->AddElement(L"name")->AddText(L"Profile " + std::to_wstring(i) + L" & <Home>");
        config->AddElement(L"id")->AddText(std::to_wstring(i));
    }
    // A text of 270001 characters with an ampersand in the middle is longer than the writer's
    // buffer, and the escape must come out whole.
    root->AddElement(L"long")->AddText(std::wstring(200000, L'x') + L"&" + std::wstring(70000, L'y'));
    ASSERT_TRUE(WriteXmlFile(dir.File(L"out.xml"), *root));
    // The file must equal the mark, the declaration and ToXmlString's text, so file and string
    // writing agree byte for byte.
    EXPECT_EQ(ReadBytes(dir.File(L"out.xml")),
              std::string("\xFF\xFE", 2) + Utf16Bytes(L"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n" + ToXmlString(*root)));
}

TEST(XmlWriter, CDataOnOwnLineWhenAsked) {
    auto root = Node::NewElement(L"settings");
    root->AddElement(L"general")->AddElement(L"language")->AddCData(L"1049");
    EXPECT_EQ(ToXmlString(*root),
              L"<settings>\n\t<general>\n\t\t<language><![CDATA[1049]]></language>\n\t</general>\n</settings>\n");
    // With cdataOnOwnLine the section goes on its own line, one level deeper than its element.
    EXPECT_EQ(ToXmlString(*root, {.cdataOnOwnLine = true}),
              L"<settings>\n\t<general>\n\t\t<language>\n\t\t\t<![CDATA[1049]]>\n\t\t</language>\n\t</general>\n</settings>\n");
}
