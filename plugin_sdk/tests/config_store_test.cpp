/*
 * Tests CConfigStore, which keeps an XML document rooted at <plugin> together with values keyed by
 * slash-separated element paths. Load parses text into both, SetString and SetInt write through to
 * the document, and ToXml writes it back with tabs and CDATA sections. Diff fills one store with
 * the values a compared store has new or changed against a reference. The expected value lists are
 * written in path order, the order in which Values gives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plugin_sdk/config_store.h"

using vx::CConfigStore;

namespace {

using Values = std::vector<std::pair<std::wstring, std::wstring>>;

// Copies the store's values into a vector so that whole lists compare with EXPECT_EQ.
Values ValuesOf(const CConfigStore& store) { return Values(store.Values().begin(), store.Values().end()); }

CConfigStore StoreOf(const Values& values) {
    CConfigStore store;
    // Reset comes first so that the values are set into a fresh document.
    store.Reset();
    for (const auto& [path, value] : values) store.SetString(path, value);
    return store;
}

TEST(ConfigStore, LoadKeepsValuesByPathInEitherForm) {
    struct Case {
        const char* label;
        const wchar_t* xml;
        Values expected;
        const wchar_t* expectedXml;  // null: not looked at
    } cases[] = {
        {"element text and CDATA are values alike", L"<plugin><a>5</a><b><![CDATA[6]]></b></plugin>",
         {{L"a", L"5"}, {L"b", L"6"}}, nullptr},
        {"escaped text", L"<plugin><a>x &amp; &lt;y&gt;</a><b>  </b></plugin>", {{L"a", L"x & <y>"}, {L"b", L"  "}},
         nullptr},
        {"an empty element holds no value", L"<plugin><a></a><b/><c><![CDATA[]]></c></plugin>", {{L"c", L""}},
         nullptr},
        {"null text", nullptr, {}, L"<plugin/>\n"},
        {"empty text", L"", {}, L"<plugin/>\n"},
        {"nested paths", L"<plugin><proxy><http><server><![CDATA[h]]></server><port><![CDATA[8080]]></port></http></proxy></plugin>",
         {{L"proxy/http/port", L"8080"}, {L"proxy/http/server", L"h"}}, nullptr},
        {"a value in the root itself", L"<plugin><![CDATA[r]]><a><![CDATA[1]]></a></plugin>",
         {{L"a", L"1"}, {L"plugin", L"r"}}, nullptr},
        {"the later of two equal paths wins", L"<plugin><a><![CDATA[1]]></a><a><![CDATA[2]]></a></plugin>",
         {{L"a", L"2"}}, nullptr},
        {"text and CDATA sections together are one value",
         L"<plugin><a><![CDATA[1]]>text<![CDATA[2]]></a></plugin>", {{L"a", L"1text2"}}, nullptr},
        {"a value beside child elements, as text", L"<plugin><d>corp<e>1</e></d></plugin>",
         {{L"d", L"corp"}, {L"d/e", L"1"}}, nullptr},
        {"pid and enabled of a profile are ignored in either form",
         L"<plugin><pid>{1}</pid><enabled>1</enabled><g><![CDATA[v]]></g></plugin>", {{L"g", L"v"}}, nullptr},
        {"only the top element's pid and enabled", L"<plugin><PID><![CDATA[{1}]]></PID><Enabled><![CDATA[1]]></Enabled><g>v<enabled>1</enabled></g></plugin>",
         {{L"g", L"v"}, {L"g/enabled", L"1"}}, nullptr},
        {"declaration first", L"<?xml version=\"1.0\"?>\n<plugin><a><![CDATA[1]]></a></plugin>", {{L"a", L"1"}},
         L"<plugin>\n\t<a><![CDATA[1]]></a>\n</plugin>\n"},
        {"not well-formed", L"<plugin><a>", {}, L"<plugin/>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CConfigStore store;
        // Load returns 1 in every case, even for null, empty or broken text.
        EXPECT_EQ(store.Load(c.xml), 1);
        EXPECT_EQ(ValuesOf(store), c.expected);
        if (c.expectedXml) {
            EXPECT_EQ(store.ToXml(), c.expectedXml);
        }
    }
}

TEST(ConfigStore, LoadReplacesTheDocumentButAddsToTheValues) {
    CConfigStore store;
    // Two loads with different paths under the same parent: the second document replaces the
    // first, but its values join the earlier ones.
    store.Load(L"<plugin><general><profiles_path><![CDATA[C:\\p]]></profiles_path></general></plugin>");
    store.Load(L"<plugin><general><home_page><![CDATA[http://a]]></home_page></general></plugin>");
    EXPECT_EQ(ValuesOf(store), (Values{{L"general/home_page", L"http://a"}, {L"general/profiles_path", L"C:\\p"}}));
    EXPECT_EQ(store.ToXml(), L"<plugin>\n\t<general>\n\t\t<home_page><![CDATA[http://a]]></home_page>\n\t</general>\n</plugin>\n");

    store.Load(L"<plugin><a>");
    // Broken text drops the document but leaves the two values from the earlier loads.
    EXPECT_EQ(store.Values().size(), 2u) << "an unreadable text keeps the values";
    EXPECT_FALSE(store.HasDocument());
}

TEST(ConfigStore, SetStringCreatesElementsAndReplacesTheValue) {
    CConfigStore store;
    store.SetString(L"general/home_page", L"x");
    // The missing elements along the path are created, and the value is written as CDATA.
    EXPECT_EQ(store.ToXml(), L"<plugin>\n\t<general>\n\t\t<home_page><![CDATA[x]]></home_page>\n\t</general>\n</plugin>\n");
    store.SetString(L"general/home_page", L"y");
    // SetInt writes the number as decimal text in a new element after the existing sibling.
    store.SetInt(L"general/count", -3);
    EXPECT_EQ(store.ToXml(), L"<plugin>\n\t<general>\n\t\t<home_page><![CDATA[y]]></home_page>\n"
                             L"\t\t<count><![CDATA[-3]]></count>\n\t</general>\n</plugin>\n");
    EXPECT_EQ(store.GetString(L"general/home_page"), L"y");
    // A missing path gives the default passed in.
    EXPECT_EQ(store.GetString(L"general/missing", L"default"), L"default");

    // A value the text held as element text is replaced whole, in the form the store writes.
    store.Load(L"<plugin><general><home_page>a<![CDATA[b]]>c</home_page></general></plugin>");
    // Text and CDATA are read as one joined value; the SetString below replaces all three parts
    // with one CDATA section.
    EXPECT_EQ(store.GetString(L"general/home_page"), L"abc");
    store.SetString(L"general/home_page", L"z");
    EXPECT_EQ(store.ToXml(), L"<plugin>\n\t<general>\n\t\t<home_page><![CDATA[z]]></home_page>\n\t</general>\n</plugin>\n");
}

// A path leads through the first child of each name, letter case aside, in
// the loaded document, in a copy and after another load alike.
TEST(ConfigStore, SetStringFollowsTheFirstElementOfEachName) {
    CConfigStore store;
    store.Load(L"<plugin><A><x/></A><a><b><![CDATA[old]]></b></a></plugin>");
    // "a" matches <A> first, since letter case is ignored; <A> has no b, so <B> is created there
    // in the path's own spelling, and the later <a><b> is not touched.
    store.SetString(L"a/B", L"new");
    EXPECT_EQ(store.ToXml(), L"<plugin>\n\t<A>\n\t\t<x/>\n\t\t<B><![CDATA[new]]></B>\n\t</A>\n"
                             L"\t<a>\n\t\t<b><![CDATA[old]]></b>\n\t</a>\n</plugin>\n");

    CConfigStore copy = store;
    // "a/b" finds the <B> just made, case aside; the copy has a document of its own, so the next
    // line's change to store does not reach it.
    copy.SetString(L"a/b", L"copy");
    store.SetString(L"A/x", L"1");
    EXPECT_EQ(copy.ToXml(), L"<plugin>\n\t<A>\n\t\t<x/>\n\t\t<B><![CDATA[copy]]></B>\n\t</A>\n"
                            L"\t<a>\n\t\t<b><![CDATA[old]]></b>\n\t</a>\n</plugin>\n");
    // Assignment replaces the copy's document with the store's, which now has x set.
    copy = store;
    copy.SetString(L"a/b", L"again");
    EXPECT_EQ(copy.ToXml(), L"<plugin>\n\t<A>\n\t\t<x><![CDATA[1]]></x>\n\t\t<B><![CDATA[again]]></B>\n\t</A>\n"
                            L"\t<a>\n\t\t<b><![CDATA[old]]></b>\n\t</a>\n</plugin>\n");

    store.Load(L"<plugin><c/></plugin>");
    // After a load, paths are followed in the new document, so d goes under the loaded <c/>.
    store.SetString(L"c/d", L"2");
    EXPECT_EQ(store.ToXml(), L"<plugin>\n\t<c>\n\t\t<d><![CDATA[2]]></d>\n\t</c>\n</plugin>\n");
    store.Reset();
    // After Reset, the document holds only what is set from here on.
    store.SetString(L"c/e", L"3");
    EXPECT_EQ(store.ToXml(), L"<plugin>\n\t<c>\n\t\t<e><![CDATA[3]]></e>\n\t</c>\n</plugin>\n");
}

TEST(ConfigStore, GetIntReadsLeadingDigits) {
    // Each value tests one rule: leading digits, no digits, a minus sign, empty text and an
    // explicit plus sign.
    CConfigStore store = StoreOf({{L"a", L"12abc"}, {L"b", L"true"}, {L"c", L"-7"}, {L"d", L""}, {L"e", L"+5"}});
    struct Case {
        const wchar_t* path;
        int defaultValue;
        int expected;
    } cases[] = {{L"a", 9, 12}, {L"b", 9, 0}, {L"c", 9, -7}, {L"d", 9, 0}, {L"e", 9, 5}, {L"missing", 9, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path);
        EXPECT_EQ(store.GetInt(c.path, c.defaultValue), c.expected);
    }
    // Without a default argument, a missing path reads 0.
    EXPECT_EQ(store.GetInt(L"missing"), 0);
}

TEST(ConfigStore, MixedContentAndAwkwardValuesRoundTrip) {
    CConfigStore store;
    store.Load(L"<plugin><general><![CDATA[g]]><home_page><![CDATA[h]]></home_page></general></plugin>");
    // Sets the value held directly in <general>, which also has a child element.
    store.SetString(L"general", L"g2");
    // The value holds "]]>", which cannot stand as it is inside one CDATA section, along with
    // markup characters and letters outside ASCII.
    store.SetString(L"text", L"x]]>y <&> \u0421\u0435\u0442\u044c");
    // An empty value is still a value: it is written and read back under its path.
    store.SetString(L"empty", L"");
    const std::wstring xml = store.ToXml();

    CConfigStore reread;
    reread.Load(xml.c_str());
    EXPECT_EQ(ValuesOf(reread), (Values{{L"empty", L""},
                                        {L"general", L"g2"},
                                        {L"general/home_page", L"h"},
                                        {L"text", L"x]]>y <&> \u0421\u0435\u0442\u044c"}}));
    // Writing the reread store gives the same text, so the written form is stable.
    EXPECT_EQ(reread.ToXml(), xml);
}

TEST(ConfigStore, DiffCountsWhatTheComparedStoreHasNewOrDifferent) {
    // The reference that the compared store is measured against in every case.
    const CConfigStore reference = StoreOf({{L"a", L"1"}, {L"b", L"2"}});
    struct Case {
        const char* label;
        Values compared;
        Values expected;
    } cases[] = {
        {"same value", {{L"a", L"1"}}, {}},
        {"a path the reference lacks", {{L"a", L"1"}, {L"c", L""}}, {{L"c", L""}}},
        {"another text", {{L"a", L"x"}}, {{L"a", L"x"}}},
        {"case counts", {{L"b", L"2"}, {L"a", L"1"}, {L"d", L"D"}}, {{L"d", L"D"}}},
        {"letter case of a value", {{L"a", L"1"}, {L"b", L"B"}}, {{L"b", L"B"}}},
        {"nothing compared", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The result starts with a value of its own, which Diff must drop in every case.
        CConfigStore result = StoreOf({{L"stale", L"value"}});
        // Diff returns how many values it put into the result, and the result then holds exactly
        // those values.
        EXPECT_EQ(result.Diff(reference, StoreOf(c.compared)), static_cast<int>(c.expected.size()));
        EXPECT_EQ(ValuesOf(result), c.expected);
    }
}

TEST(ConfigStore, DiffIntoOneOfItsOwnArguments) {
    CConfigStore reference = StoreOf({{L"a", L"1"}, {L"b", L"2"}});
    CConfigStore compared = StoreOf({{L"a", L"1"}, {L"b", L"3"}, {L"c", L"4"}});
    const Values expected{{L"b", L"3"}, {L"c", L"4"}};

    CConfigStore intoCompared = compared;
    // The result may be the compared store itself, and the answer is the same as with separate
    // stores.
    EXPECT_EQ(intoCompared.Diff(reference, intoCompared), 2);
    EXPECT_EQ(ValuesOf(intoCompared), expected);

    CConfigStore intoReference = reference;
    EXPECT_EQ(intoReference.Diff(intoReference, compared), 2);
    EXPECT_EQ(ValuesOf(intoReference), expected);

    // A store compared with itself has nothing new, and its own earlier values are cleared.
    EXPECT_EQ(compared.Diff(compared, compared), 0);
    EXPECT_TRUE(compared.Values().empty());
}

}  // namespace
