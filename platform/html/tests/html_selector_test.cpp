/*
 * Checks CSS selector matching against the shared fixture page through the HTMLayout functions,
 * plus selector parsing and specificity. The fixture class turns each query into a space-separated
 * string of matched ids, so one comparison covers both which elements matched and in what order.
 * Cases cover type, id, class and attribute selectors, combinators, lists, state pseudo-classes
 * driven by SetState, searches bounded to a subtree, nearest-ancestor lookup with a depth limit,
 * and the refusal of unsupported syntax.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixture_page.h"
#include "html/css_selector.h"
#include "html/html_document.h"
#include "html/htmlayout.h"

using namespace vx::html;

namespace {

class SelectorTest : public ::testing::Test {
protected:
    // Each test starts from a freshly loaded fixture, so states set by one test do not reach the
    // next.
    void SetUp() override { document_.Load(fixture::kMainPage, {}); }

    Element* ById(const char* id) {
        HELEMENT found = nullptr;
        // The callback returns true, unlike the false in Select, so the search ends at the first
        // element with that id.
        HTMLayoutSelectElements(document_.Root(), std::string("#") + id, [&](HELEMENT e) {
            found = e;
            return true;
        });
        return found;
    }

    // The ids of the matches, in the order found, separated by spaces; "!" for
    // a selector that does not parse.
    std::string Select(const std::string& selector, HELEMENT root = nullptr) {
        std::string ids;
        bool ok = HTMLayoutSelectElements(root ? root : document_.Root(), selector, [&](HELEMENT e) {
            std::wstring id;
            HTMLayoutGetAttributeByName(e, "id", id);
            if (!ids.empty()) ids += ' ';
            ids += std::string(id.begin(), id.end());
            return false;
        });
        // "!" keeps a refused selector apart from one that parses but matches nothing, which gives
        // an empty string.
        return ok ? ids : "!";
    }

    Document document_;
};

// An empty expected string means the selector is valid but matches nothing on the page.
TEST_F(SelectorTest, EverySupportedFormOnTheMainPage) {
    struct Case {
        const char* selector;
        const char* ids;
    } cases[] = {
        // types, without regard to case, unknown tags included
        {"popup", "profiles_popup"},
        {"LOCAL", "local_1"},
        {"widget", "listview profiles"},
        {"#toolbar *", "cmd_profile_apply cmd_profile_restore status"},
        // ids, exactly as written
        {"#profiles_list", "profiles_list"},
        {"#cmd_profile_apply", "cmd_profile_apply"},
        {"#group_content_1", "group_content_1"},
        {"#CMD_PROFILE_APPLY", ""},
        {"#p\\31 2", "p12"},
        // classes
        {".option-group", "group_content_1 t_group_content"},
        {".option\\-group", "group_content_1 t_group_content"},
        {"option.highlited", "p12"},
        {".button.disabled", "cmd_profile_apply"},
        {".Disabled", ""},
        // attributes, present or equal, the value quoted or not, names without regard to case
        {"[title]", "cmd_profile_apply cmd_profile_restore status"},
        {"[title=\"a b\"]", "status"},
        {"option[value=1]", "p1"},
        {"option[value=12]", "p12"},
        {"option[value='2']", "p2"},
        {"option[VALUE=\"12\"]", "p12"},
        {"widget[name=\"listview\"]", "listview"},
        {"#profiles option[value='Home']", "s_home"},
        {"#profiles option[value='It\\'s']", "s_quote"},
        {"#profiles option[value=\"It's\"]", "s_quote"},
        {"[kind=first]", "local_1"},
        {"[kind=second]", ""},
        // combinators
        {"widget[name=\"listview\"] option", "p1 p12 p2"},
        {"#profiles_list option", "p1 p12 p2"},
        {"#profiles_list > option", "p2"},
        {"#group_content_1>option", "p1 p12"},
        {"#profiles_list > .group > .option-group > option > .title", "p1_title p12_title"},
        {"body > div option", "t_option"},
        {"#profiles popup", "profiles_popup"},
        {"#profiles > option", ""},
        {"option.highlited .title", "p12_title"},
        // lists come back in document order, each element once
        {"#p2, #p1", "p1 p2"},
        {"option[value=1], #p1, .title#p1_title", "p1 p1_title"},
    };
    for (const Case& c : cases) EXPECT_EQ(Select(c.selector), c.ids) << c.selector;
}

// For each case the selector must not match before the state is set, must match exactly that
// element while it is set, and must stop matching once it is cleared.
TEST_F(SelectorTest, StatePseudoClassesFollowTheElementState) {
    struct Case {
        const char* selector;
        const char* element;
        unsigned state;
    } cases[] = {
        {"#profiles_list option:current", "p12", kStateCurrent},
        {"option:hover", "p2", kStateHover},
        {"div:focus", "status", kStateFocus},
        {".group:expanded", "group_1", kStateExpanded},
        {".group:collapsed", "group_1", kStateCollapsed},
        {"#profiles option:current", "s_quote", kStateCurrent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(Select(c.selector), "");
        // SetState takes the bits to set first and the bits to clear second, as the paired calls
        // here show.
        ById(c.element)->SetState(c.state, 0);
        EXPECT_EQ(Select(c.selector), c.element);
        ById(c.element)->SetState(0, c.state);
        EXPECT_EQ(Select(c.selector), "");
    }
    // All pseudo-classes in one compound must hold: p1 has current and hover but not focus, so
    // only the first query matches it. The state stays set, which the reload in SetUp undoes for
    // the next test.
    ById("p1")->SetState(kStateCurrent | kStateHover, 0);
    EXPECT_EQ(Select("option:current:hover"), "p1");
    EXPECT_EQ(Select("option:current:focus"), "");
}

TEST_F(SelectorTest, SearchesBelowTheGivenElementOnly) {
    EXPECT_EQ(Select("option", ById("group_content_1")), "p1 p12");
    // The search root is not among its own results, only its descendants are.
    EXPECT_EQ(Select("#group_content_1", ById("group_content_1")), "");
    // Combinators still look above the search root.
    EXPECT_EQ(Select("widget option", ById("group_content_1")), "p1 p12");
}

// HTMLayoutSelectParent walks upward starting from the element itself and returns the first one
// the whole selector matches; the last argument limits how many levels are tried, and 0 leaves the
// walk unlimited.
TEST_F(SelectorTest, SelectParentFindsTheNearestMatchAtOrAbove) {
    Element* title = ById("p12_title");
    // The full selector, ancestor part included, is matched at each step, so the option above the
    // title is what comes back.
    EXPECT_EQ(HTMLayoutSelectParent(title, "widget[name=\"listview\"] option", 0), ById("p12"));
    EXPECT_EQ(HTMLayoutSelectParent(ById("p12"), "option", 0), ById("p12")) << "the element itself counts";
    EXPECT_EQ(HTMLayoutSelectParentW(title, L".option-group", 0), ById("group_content_1"));
    EXPECT_EQ(HTMLayoutSelectParent(title, "div", 0), title);
    EXPECT_EQ(HTMLayoutSelectParent(title, "widget", 0), ById("listview"));
    // With a limit of 3 the walk checks title, option and group content and stops before the
    // widget; a limit of 6 reaches it.
    EXPECT_EQ(HTMLayoutSelectParent(title, "widget", 3), nullptr) << "three levels: title, option, group content";
    EXPECT_EQ(HTMLayoutSelectParent(title, "widget", 6), ById("listview"));
    EXPECT_EQ(HTMLayoutSelectParent(ById("t_title"), "widget[name=\"listview\"] option", 0), nullptr);
    EXPECT_EQ(HTMLayoutSelectParent(title, "popup", 0), nullptr);
    // A selector that does not parse gives nullptr, the same as finding no match.
    EXPECT_EQ(HTMLayoutSelectParent(title, "[", 0), nullptr);
}

// Combinators other than descendant and child, structural or element pseudo-classes, attribute
// operators other than equality, namespaces and malformed tokens must all make the selection
// report failure.
TEST_F(SelectorTest, UnsupportedOrBrokenSelectorsAreRefused) {
    const char* invalid[] = {"",      ",",     "p,,div", "p >",   "> p",       "p + div", "p ~ div",
                             "p:first-child", "p::before", "[",    "[a=]",      "[a~=b]",  "#",       ".",
                             "p[a",   "p:hover(", "p|q",  "p!",    "[a=b c]",   ":nosuch"};
    for (const char* selector : invalid) EXPECT_EQ(Select(selector), "!") << selector;
    std::string deep = "div";
    // The chain starts with one div and gains kMaxCompounds - 1 more, so it has exactly
    // kMaxCompounds compounds; that many parse, and one more is refused.
    for (size_t i = 1; i < kMaxCompounds; ++i) deep += " div";
    EXPECT_NE(Select(deep), "!");
    EXPECT_EQ(Select(deep + " div"), "!");
}

// Each count has its own byte: ids in the third, classes, attributes and pseudo-classes in the
// second, types in the lowest, and * adds nothing. For example, "#a #b .c.d div > p" has two ids,
// two classes and two types, which gives 0x020202.
TEST(Selector, SpecificityCountsIdsThenClassesThenTypes) {
    struct Case {
        const wchar_t* selector;
        uint32_t specificity;
    } cases[] = {
        {L"*", 0},
        {L"option", 0x000001},
        {L".option-group", 0x000100},
        {L"[value]", 0x000100},
        {L":current", 0x000100},
        {L"#status", 0x010000},
        {L"option[value=1]", 0x000101},
        {L"widget[name=\"listview\"] option", 0x000102},
        {L"#profiles_list option:current", 0x010101},
        {L"#a #b .c.d div > p", 0x020202},
    };
    for (const Case& c : cases) {
        SelectorList list;
        // Parses directly without a document, and each case must give a list of exactly one
        // selector.
        ASSERT_TRUE(ParseSelectorList(c.selector, list));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].specificity, c.specificity) << c.selector;
    }
}

}  // namespace
