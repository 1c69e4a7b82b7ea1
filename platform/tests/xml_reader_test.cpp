/*
 * Checks the XML reader. ParseBytes picks the encoding from a byte-order mark, from UTF-8 validity
 * and from the declared encoding; ParseText takes wide text. The resulting Node tree is queried
 * with case-blind name lookup, first text or CDATA, and element iteration. Whitespace, entities,
 * document types and a lone root are checked by writing the tree back with ToXmlString. Bad input
 * must give a false result carrying an error with line and column. Several cases depend on the
 * machine's ANSI code page.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

using namespace vx::xml;
using vx::testing::Utf16Bytes;

// The three inputs carry the same document, one per encoding; each must parse to the same text.
TEST(XmlReader, DecodesTheThreeInputEncodings) {
    const std::wstring body = L"<?xml version=\"1.0\"?>\n<root><name>Caf\u00e9 \u041f\u0440\u0438\u0432\u0435\u0442</name></root>";
    struct Case {
        const char* label;
        std::string bytes;
        std::wstring expected;
    } cases[] = {
        {"utf-16 with FF FE", std::string("\xFF\xFE", 2) + Utf16Bytes(body), L"Caf\u00e9 \u041f\u0440\u0438\u0432\u0435\u0442"},
        {"utf-8 with its mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<root><name>Caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</name></root>",
         L"Caf\u00e9 \u041f\u0440\u0438\u0432\u0435\u0442"},
        // Without a mark the bytes are the ANSI code page (1252 here): 0xE9 is e-acute.
        {"ansi", "<?xml version=\"1.0\"?>\n<root><name>Caf\xE9</name></root>", L"Caf\u00e9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ParseResult result = ParseBytes(c.bytes);
        // The wide error is narrowed one unit at a time, enough to show an ASCII message in the
        // failure output.
        ASSERT_TRUE(result) << std::string(result.error.begin(), result.error.end());
        Node* root = FindTopElement(result, L"root");
        ASSERT_NE(root, nullptr);
        // The text node is checked before it is dereferenced on the next line.
        ASSERT_NE(root->Child(L"name")->FirstText(), nullptr);
        EXPECT_EQ(*root->Child(L"name")->FirstText(), c.expected);
    }
}

TEST(XmlReaderLocale, AnsiBytesFollowTheSystemCodePage) {
    // 0xCF is "П" in code page 1251 and "Ï" in 1252.
    ParseResult result = ParseBytes("<a>\xCF</a>");
    ASSERT_TRUE(result);
    // The expected character follows the system's ANSI page: "П" under 1251 and "Ï" otherwise,
    // which matches 1252.
    std::wstring expected = GetACP() == 1251 ? L"\u041f" : L"\u00cf";
    EXPECT_EQ(*result.root->FirstText(), expected);
}

// A file without a byte-order mark is UTF-8 when it is valid UTF-8 and no
// declaration names another encoding (the example configs.xml declares it);
// otherwise it is the ANSI code page.
TEST(XmlReaderLocale, ValidUtf8IsReadAsUtf8UnlessAnotherEncodingIsDeclared) {
    // Valid UTF-8 for "Büro – Café", which the UTF-8 cases pin below; a single-byte reading would
    // give different characters.
    const std::string text = "B\xC3\xBCro \xE2\x80\x93 Caf\xC3\xA9";
    const struct {
        const char* label;
        std::string declaration;
        std::string content;
        bool utf8;
    } cases[] = {
        {"utf-8 declared", "<?xml version=\"1.0\" encoding=\"utf-8\"?>", text, true},
        {"UTF-8 in single quotes, blanks around =", "<?xml version='1.0' encoding = 'UTF-8' ?>", text, true},
        {"declared, but not UTF-8 after all", "<?xml version=\"1.0\" encoding=\"utf-8\"?>", "B\xFCro", false},
        {"another encoding declared", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>", text, false},
        {"no encoding declared", "<?xml version=\"1.0\"?>", text, true},
        {"no declaration", "", text, true},
        {"no declaration, not UTF-8", "", "B\xFCro \xE9t\xE9", false},
        {"no declaration, a lone continuation byte", "", "Caf\xA9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // In the "declared, but not UTF-8" case, a declaration of utf-8 over bytes that are not
        // valid UTF-8 falls back to ANSI. A lone 0xA9 continuation byte likewise makes the input
        // invalid UTF-8.
        ParseResult result = ParseBytes(c.declaration + "<a>" + c.content + "</a>");
        ASSERT_TRUE(result);
        Node* a = FindTopElement(result, L"a");
        ASSERT_NE(a, nullptr);
        // The expected text converts the same bytes with the code page the case calls for, so the
        // ANSI cases hold on any system code page.
        const UINT codePage = c.utf8 ? CP_UTF8 : CP_ACP;
        // One wide unit per input byte is an upper bound for these conversions, and the resize
        // trims to the count MultiByteToWideChar returns.
        std::wstring expected(c.content.size(), L'\0');
        expected.resize(MultiByteToWideChar(codePage, 0, c.content.data(), static_cast<int>(c.content.size()),
                                            expected.data(), static_cast<int>(expected.size())));
        EXPECT_EQ(*a->FirstText(), expected);
        if (c.utf8) {
            EXPECT_EQ(expected, L"B\u00fcro \u2013 Caf\u00e9");
        }
    }
}

// Lookups ignore case, so CONFIG and config count as two "config" children. Child with index 1
// picks the second match, which makes the index zero-based.
TEST(XmlReader, MatchesNamesWithoutRegardToCase) {
    ParseResult result = ParseText(L"<Profiles><CONFIG Id='1'><Name>a</Name></CONFIG><config><name>b</name></config></Profiles>");
    ASSERT_TRUE(result);
    Node* root = result.root.get();
    EXPECT_EQ(root->ChildCount(L"config"), 2u);
    EXPECT_EQ(*root->Child(L"Config", 1)->Child(L"NAME")->FirstText(), L"b");
    EXPECT_EQ(*root->Child(L"config")->Attribute(L"id"), L"1");
    // End tags also match their start tags without regard to case.
    EXPECT_TRUE(ParseText(L"<a><b></B></A>")) << "end tags match without regard to case";
}

// ChildText gives only the first text run of the first matching child: "first", not "second" after
// <b/>. It gives "" for an empty element, for CDATA-only content and for a missing child.
TEST(XmlReader, ChildTextIsTheFirstTextOfTheFirstChildOfThatName) {
    ParseResult result = ParseText(
        L"<entry><Name>first<b/>second</Name><name>other</name><empty/><cdata><![CDATA[x]]></cdata></entry>");
    ASSERT_TRUE(result);
    const Node* entry = result.root.get();
    EXPECT_EQ(entry->ChildText(L"NAME"), L"first");
    EXPECT_EQ(entry->ChildText(L"empty"), L"");
    EXPECT_EQ(entry->ChildText(L"cdata"), L"") << "a CDATA section is no text";
    EXPECT_EQ(entry->ChildText(L"missing"), L"");
}

// Elements(name) yields element children in document order and skips text, comments and CDATA. An
// empty name yields every element.
TEST(XmlReader, ElementsWalksTheChildElementsInDocumentOrder) {
    ParseResult result = ParseText(L"<list>text<Host>1</Host><!-- c --><other/><![CDATA[x]]><HOST>2</HOST></list>");
    ASSERT_TRUE(result);
    struct Case {
        const wchar_t* name;
        std::vector<std::wstring> names;
    } cases[] = {
        {L"host", {L"Host", L"HOST"}},
        {L"", {L"Host", L"other", L"HOST"}},
        {L"missing", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> names;
        for (const Node& element : result.root->Elements(c.name)) names.push_back(element.Name());
        EXPECT_EQ(names, c.names) << testing::PrintToString(std::wstring(c.name));
    }
    // Elements() with no name gives three: Host, other and HOST.
    EXPECT_EQ(std::distance(result.root->Elements().begin(), result.root->Elements().end()), 3);
    auto empty = Node::NewElement(L"empty");
    // An element with no children gives an empty range, with begin equal to end.
    EXPECT_EQ(empty->Elements().begin(), empty->Elements().end());
}

// When the only top-level node is one element, surrounding whitespace ignored, result.root is that
// element, so <settings><a/></settings> counts its one child. A declaration, comment, doctype or
// second root element makes root a Document holding the top-level nodes. FindTopElement finds the
// element either way, case-blind.
TEST(XmlReader, LoneRootIsHandedBackAsThatElement) {
    struct Case {
        const wchar_t* text;
        NodeType rootType;
        size_t topLevelNodes;
    } cases[] = {
        {L"<settings><a/></settings>", NodeType::Element, 1},
        {L"  \n<settings/>\n  ", NodeType::Element, 0},
        {L"<?xml version=\"1.0\"?><settings/>", NodeType::Document, 2},
        {L"<!-- note --><settings/>", NodeType::Document, 2},
        {L"<settings/><settings/>", NodeType::Document, 2},
        {L"<!DOCTYPE settings>\n<settings/>", NodeType::Document, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        ParseResult result = ParseText(c.text);
        ASSERT_TRUE(result);
        EXPECT_EQ(result.root->Type(), c.rootType);
        EXPECT_EQ(result.root->NodeCount(), c.topLevelNodes);
        EXPECT_NE(FindTopElement(result, L"SETTINGS"), nullptr);
    }
    // A bare document type is kept in its place and written as it was read.
    ParseResult typed = ParseText(L"<?xml version=\"1.0\"?><!DOCTYPE  Settings ><!--c--><settings/>");
    ASSERT_TRUE(typed);
    ASSERT_EQ(typed.root->NodeAt(1)->Type(), NodeType::DocType);
    EXPECT_EQ(ToXmlString(*typed.root->Clone()),
              L"<?xml version=\"1.0\"?>\n<!DOCTYPE Settings>\n<!--c-->\n<settings/>\n");
}

// Named entities and decimal and hex references are decoded. &#x1F600; lies beyond the 16-bit
// range and becomes a surrogate pair in the wide string.
TEST(XmlReader, DecodesEntitiesAndCharacterReferences) {
    ParseResult result = ParseText(L"<a t=\"&quot;x&apos;\">&amp;&lt;&gt;&#65;&#x42;&#x1F600;</a>");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result.root->FirstText(), L"&<>AB\U0001F600");
    EXPECT_EQ(*result.root->Attribute(L"t"), L"\"x'");
}

TEST(XmlReader, MixedContentRoundTrips) {
    auto root = Node::NewElement(L"plugin");
    Node* general = root->AddElement(L"general");
    // The CDATA text holds "]]>", which cannot stand inside one section, yet reading back must
    // give the same single value.
    general->AddCData(L"  value with <tags> & ]]> inside  ");
    general->AddElement(L"home_page")->AddCData(L"http://example.com/?a=1&b=2");
    general->AddText(L"note");
    std::wstring written = ToXmlString(*root);

    ParseResult result = ParseText(written);
    ASSERT_TRUE(result);
    Node* readGeneral = result.root->Child(L"general");
    ASSERT_NE(readGeneral, nullptr);
    EXPECT_EQ(*readGeneral->FirstCData(), L"  value with <tags> & ]]> inside  ");
    EXPECT_EQ(*readGeneral->Child(L"home_page")->FirstCData(), L"http://example.com/?a=1&b=2");
    EXPECT_EQ(*readGeneral->FirstText(), L"note");
    // The three nodes are the CDATA, home_page and the text. Indentation written between them is
    // not read back as text.
    EXPECT_EQ(readGeneral->NodeCount(), 3u) << "indentation is not read back as text";
    // Writing the read tree again gives the very same text.
    EXPECT_EQ(ToXmlString(*result.root), written);
}

// Text that is an element's whole content keeps leading, trailing and doubled spaces.
TEST(XmlReader, KeepsTheTextOfALeafExactly) {
    ParseResult result = ParseText(L"<a>  two  spaces  </a>");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result.root->FirstText(), L"  two  spaces  ");
}

// Whitespace-only text is kept only when it is the element's whole content. Next to an element,
// comment or CDATA it is dropped, and other text is trimmed, so "word " becomes "word" and is
// reindented. A &#32; reference acts like a literal space: it is dropped beside <b/> and kept
// alone.
TEST(XmlReader, WhiteSpaceIsContentOnlyWhereItIsAllTheContent) {
    struct Case {
        const wchar_t* text;
        const wchar_t* written;
    } cases[] = {
        {L"<a>   </a>", L"<a>   </a>\n"},
        {L"<a>\n\t<b/>\n</a>", L"<a>\n\t<b/>\n</a>\n"},
        {L"<a>\n\t<b/>\n\tword \n<c/>  </a>", L"<a>\n\t<b/>\n\tword\n\t<c/>\n</a>\n"},
        {L"<a> <!--c--> </a>", L"<a><!--c--></a>\n"},
        {L"<a>&#32;<b/></a>", L"<a>\n\t<b/>\n</a>\n"},
        {L"<a>&#32;</a>", L"<a> </a>\n"},
        {L"<a> <![CDATA[x]]> <![CDATA[y]]> </a>", L"<a><![CDATA[x]]><![CDATA[y]]></a>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
        ParseResult result = ParseText(c.text);
        ASSERT_TRUE(result);
        EXPECT_EQ(ToXmlString(*result.root), c.written);
    }
}

TEST(XmlReader, HostileInputsFailCleanly) {
    std::string deep;
    // 100000 nested <a> start tags must fail with a "nested too deeply" error.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    std::string hugeAttribute = "<a v=\"" + std::string(10 * 1024 * 1024, 'x') + "\"/>";
    // Past the first few, repeated names are found another way: they still are.
    std::string manyAttributes = "<a";
    for (int i = 0; i < 40; ++i) manyAttributes += " x" + std::to_string(i) + "='1'";
    // X27 repeats x27 when case is ignored, so it counts as a duplicate; the error names it as
    // written in its second occurrence.
    manyAttributes += " X27='2'/>";
    struct Case {
        const char* label;
        std::string bytes;
        const wchar_t* message;
    } cases[] = {
        {"unclosed tag", "<a><b></b>", L"element <a> is not closed"},
        {"unclosed start tag", "<a", L"is not closed"},
        {"mismatched end tag", "<a></b>", L"does not match"},
        {"bad entity", "<a>&bogus;</a>", L"unknown entity"},
        {"bare ampersand", "<a>fish & chips</a>", L"does not start an entity"},
        {"bad character reference", "<a>&#0;</a>", L"bad character reference"},
        {"deep nesting", deep, L"nested too deeply"},
        {"odd utf-16 byte count", std::string("\xFF\xFE<\0a\0/\0>\0!", 11), L"odd number of bytes"},
        {"NUL byte", std::string("<a>x\0y</a>", 10), L"NUL character"},
        {"invalid utf-8", "\xEF\xBB\xBF<a>\xC3\x28</a>", L"invalid UTF-8"},
        {"doctype", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>", L"not supported"},
        {"doctype with an external part", "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", L"not supported"},
        {"doctype without a name", "<!DOCTYPE><a/>", L"not supported"},
        {"doctype after the root", "<a/><!DOCTYPE a>", L"not supported"},
        {"doctype inside the root", "<a><!DOCTYPE a></a>", L"not supported"},
        {"empty", "", L"no element found"},
        {"duplicate attribute", "<a x='1' x='2'/>", L"given twice"},
        {"duplicate among many attributes", manyAttributes, L"'X27' given twice"},
        {"text outside", "<a/>junk", L"outside of any element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ParseResult result = ParseBytes(c.bytes);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.message), std::wstring::npos)
            << std::string(result.error.begin(), result.error.end());
    }
    // A 10 MiB attribute value is no error and is read in full.
    ParseResult big = ParseBytes(hugeAttribute);
    ASSERT_TRUE(big);
    EXPECT_EQ(big.root->Attribute(L"v")->size(), 10u * 1024 * 1024);
    // Neighbouring sections are one value, gathered once rather than copied again for each.
    std::string manySections = "<a>";
    for (int i = 0; i < 200000; ++i) manySections += "<![CDATA[xy]]>";
    manySections += "</a>";
    ParseResult joined = ParseBytes(manySections);
    ASSERT_TRUE(joined);
    // 200000 adjacent "xy" sections join into one CDATA node of 400000 characters.
    ASSERT_EQ(joined.root->NodeCount(), 1u);
    EXPECT_EQ(joined.root->FirstCData()->size(), 400000u);
}

TEST(XmlReader, ErrorsNameLineAndColumn) {
    ParseResult result = ParseText(L"<a>\n  <b>\n</a>");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.line, 3u);
    EXPECT_EQ(result.column, 1u);
    EXPECT_EQ(result.error.rfind(L"line 3, column 1: ", 0), 0u);
}
