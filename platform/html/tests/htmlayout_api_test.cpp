// The engine through the functions the program calls, driven the way the
// program's list view, dialogs and skins drive them.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "fixture_page.h"
#include "html/html_node.h"
#include "html/html_view.h"
#include "html/htmlayout.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

namespace {

// Replaces every occurrence, as the program fills its templates.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class HTMLWindowTest : public ::testing::Test {
protected:
    // Each test starts from a fresh window with the main fixture page loaded; ASSERT here stops
    // the test body from running on a window or page that failed to come up.
    void SetUp() override {
        // HWND_MESSAGE makes a message-only window: it is never shown, so no style or size is
        // needed to host the engine.
        hwnd_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, vx::html::fixture::kMainPage));
    }
    void TearDown() override {
        // The engine's view for the handle is released while the handle is still a live window,
        // and only then is the window destroyed.
        vx::html::ReleaseView(hwnd_);
        DestroyWindow(hwnd_);
    }

    // Returning true from the callback ends the walk, so this yields the first match in selection
    // order, or nullptr when nothing matches.
    HELEMENT Find(const std::string& selector) {
        HELEMENT found = nullptr;
        HTMLayoutSelectElements(HTMLayoutGetRootElement(hwnd_), selector, [&](HELEMENT e) {
            found = e;
            return true;
        });
        return found;
    }

    // The call's success flag is ignored, so a missing attribute and an empty one both come back
    // as an empty string.
    std::wstring Attribute(HELEMENT element, const char* name) {
        std::wstring value;
        HTMLayoutGetAttributeByName(element, name, value);
        return value;
    }

    // Returning false keeps the walk going, so every match's value attribute is collected in
    // selection order.
    std::vector<std::wstring> Values(const std::string& selector) {
        std::vector<std::wstring> values;
        HTMLayoutSelectElements(HTMLayoutGetRootElement(hwnd_), selector, [&](HELEMENT e) {
            values.push_back(Attribute(e, "value"));
            return false;
        });
        return values;
    }

    // The list view's AddProfile: clone the template's first child, fill in
    // its texts, append it to the container and give it the filled HTML.
    bool AddProfile(const std::string& container, const std::string& id, const std::string& name) {
        HELEMENT list = Find(container);
        // The template's first child is the row to copy; cloning leaves the template itself in the
        // page unchanged.
        HELEMENT templ = HTMLayoutGetNthChild(Find("#profile_template"), 0);
        // A missing container or template fails before anything is cloned.
        if (!list || !templ) return false;
        HELEMENT clone = HTMLayoutCloneElement(templ);
        std::string html;
        // The outer HTML is read from the clone and the placeholders are replaced in text. For
        // example, id "7" turns "$PROFILE_ID" into "7" everywhere before the HTML is written back.
        HTMLayoutGetElementHtml(clone, HTMLPart::Outer, html);
        html = ReplaceAll(ReplaceAll(html, "$PROFILE_ID", id), "$PROFILE_NAME", name);
        // Index equal to the child count appends at the end. The && skips setting the HTML when
        // the insertion fails.
        bool ok = HTMLayoutInsertElement(clone, list, HTMLayoutGetChildrenCount(list)) &&
                  HTMLayoutSetElementHtml(clone, HTMLPart::Outer, html);
        // Gives up this function's own hold on the clone; the list it was inserted into keeps it
        // from then on.
        HTMLayout_UnuseElement(clone);
        return ok;
    }

    // The list view's AddClass and RemoveClass.
    void AddClass(HELEMENT element, const std::wstring& name) {
        std::wstring classes;
        if (!HTMLayoutGetAttributeByName(element, "class", classes)) {
            HTMLayoutSetAttributeByName(element, "class", name);
            return;
        }
        for (wchar_t& c : classes) c = static_cast<wchar_t>(towlower(c));
        // When name is appended, the lowercased copy is what gets written, so any capitals already
        // in the class list are lost.
        if (classes.find(name) == std::wstring::npos) HTMLayoutSetAttributeByName(element, "class", classes + L" " + name);
    }
    // Every occurrence of name is erased from the lowercased class text, and the result is written
    // back even if nothing was removed. "Button DISABLED" therefore becomes "button " with its
    // trailing space kept.
    void RemoveClass(HELEMENT element, const std::wstring& name) {
        std::wstring classes;
        if (!HTMLayoutGetAttributeByName(element, "class", classes)) return;
        for (wchar_t& c : classes) c = static_cast<wchar_t>(towlower(c));
        for (size_t at; (at = classes.find(name)) != std::wstring::npos;) classes.erase(at, name.size());
        HTMLayoutSetAttributeByName(element, "class", classes);
    }

    HWND hwnd_ = nullptr;
};

TEST_F(HTMLWindowTest, LoadsPagesOnlyIntoWindows) {
    std::string tag;
    ASSERT_TRUE(HTMLayoutGetElementTag(HTMLayoutGetRootElement(hwnd_), tag));
    EXPECT_EQ(tag, "html");
    EXPECT_EQ(Attribute(HTMLayoutGetRootElement(hwnd_), "id"), L"page");
    // A null handle, and below it a handle of no window made here, are refused rather than given a
    // page.
    EXPECT_FALSE(HTMLayoutLoadHtml(nullptr, "<p>"));
    EXPECT_FALSE(HTMLayoutLoadHtml(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF0)), "<p>"));
    EXPECT_EQ(HTMLayoutGetRootElement(nullptr), nullptr);
    // An empty page still loads: the root exists but has no children.
    EXPECT_TRUE(HTMLayoutLoadHtml(hwnd_, ""));
    EXPECT_EQ(HTMLayoutGetChildrenCount(HTMLayoutGetRootElement(hwnd_)), 0u);
}

TEST_F(HTMLWindowTest, ProfilesAddedFromTheTemplateLandInTheirGroup) {
    ASSERT_TRUE(AddProfile("#group_content_1", "7", "\xD0\x94\xD0\xBE\xD0\xBC"));  // "Дом"
    ASSERT_TRUE(AddProfile("#profiles_list", "8", "Lab"));
    // Profile 7 goes into the group's content after 1 and 12, which come before 2 in the list, so
    // it lands before 2. Profile 8 is appended to the end of the list itself.
    EXPECT_EQ(Values("#profiles_list option"), (std::vector<std::wstring>{L"1", L"12", L"7", L"2", L"8"}));
    HELEMENT added = Find("option[value=7]");
    ASSERT_NE(added, nullptr);
    // The nearest .option-group ancestor of the new row is the container it was added to.
    EXPECT_EQ(HTMLayoutSelectParent(added, ".option-group", 0), Find("#group_content_1"));
    HELEMENT title = HTMLayoutGetNthChild(added, 0);
    std::string inner;
    HTMLayoutGetElementHtml(title, HTMLPart::Inner, inner);
    EXPECT_EQ(inner, "\xD0\x94\xD0\xBE\xD0\xBC");
    EXPECT_EQ(Values("#profile_template option"), std::vector<std::wstring>{L"$PROFILE_ID"}) << "the template stays";
    // An ancestor selector with a descendant combinator resolves from the row's title back to the
    // row itself.
    EXPECT_EQ(HTMLayoutSelectParent(HTMLayoutGetNthChild(Find("option[value=8]"), 0), "widget[name=\"listview\"] option", 0),
              Find("option[value=8]"));
}

TEST_F(HTMLWindowTest, HighlightAndDisabledClassesRestyle) {
    HELEMENT p1 = Find("option[value=1]");
    vx::html::Element* p1Title = HTMLayoutGetNthChild(p1, 0);
    EXPECT_EQ(p1Title->Style().fontWeight, 400);
    // Moves the highlight by first clearing whichever option holds it, then adding it to option 1.
    RemoveClass(Find("option.highlited"), L"highlited");
    AddClass(p1, L"highlited");
    EXPECT_EQ(Find("option.highlited"), p1);
    // The class change restyles the child title at once, from weight 400 to 700; option 12 stays
    // at 400.
    EXPECT_EQ(p1Title->Style().fontWeight, 700);
    EXPECT_EQ(HTMLayoutGetNthChild(Find("#p12"), 0)->Style().fontWeight, 400);

    HELEMENT restore = Find("#cmd_profile_restore");
    AddClass(restore, L"disabled");
    EXPECT_EQ(Attribute(restore, "class"), L"button disabled");
    EXPECT_EQ(restore->Style().color, (vx::html::Color{0x80, 0x80, 0x80, 255}));
    HELEMENT apply = Find("#cmd_profile_apply");
    // Capitalised class names are set directly so that AddClass's lowercase comparison can be
    // checked against them.
    HTMLayoutSetAttributeByName(apply, "class", L"Button DISABLED");
    AddClass(apply, L"disabled");
    EXPECT_EQ(Attribute(apply, "class"), L"Button DISABLED") << "already there in capitals: unchanged";
    RemoveClass(apply, L"disabled");
    EXPECT_EQ(Attribute(apply, "class"), L"button ");
    // With "disabled" gone, the grey text colour no longer applies.
    EXPECT_NE(apply->Style().color, (vx::html::Color{0x80, 0x80, 0x80, 255}));
}

TEST_F(HTMLWindowTest, TheCurrentOptionIsTheListValue) {
    // No option is current until the list is given a value.
    EXPECT_EQ(Find("#profiles_list option:current"), nullptr);
    VALUE value;
    ValueInit(value);
    ValueStringDataSet(value, L"12");
    // Setting the widget's value makes the option with that value current. The same widget is
    // reached here by name and below by id.
    EXPECT_TRUE(HTMLayoutControlSetValue(Find("widget[name=\"listview\"]"), value));
    EXPECT_EQ(Attribute(Find("#profiles_list option:current"), "value"), L"12");
    ValueStringDataSet(value, L"2");
    EXPECT_TRUE(HTMLayoutControlSetValue(Find("#listview"), value));
    EXPECT_EQ(Values("#profiles_list option:current"), std::vector<std::wstring>{L"2"});
    ValueStringDataSet(value, L"99");
    // A value with no matching option is refused and leaves the current option as it was.
    EXPECT_FALSE(HTMLayoutControlSetValue(Find("#listview"), value));
    EXPECT_EQ(Values("#profiles_list option:current"), std::vector<std::wstring>{L"2"});
    ValueClear(value);
    // An emptied VALUE is refused as well, and the control keeps "2".
    EXPECT_FALSE(HTMLayoutControlSetValue(Find("#listview"), value));
    EXPECT_EQ(Find("#listview")->ControlValue(), L"2");
}

TEST_F(HTMLWindowTest, TheSelectionPreselectsByName) {
    // In C++ "\\'" gives the selector an escaped quote inside a single-quoted attribute value.
    EXPECT_NE(Find("#profiles option[value='It\\'s']"), nullptr);
    VALUE value;
    ValueInit(value);
    ValueStringDataSet(value, L"It's");
    ASSERT_TRUE(HTMLayoutControlSetValue(Find("#profiles"), value));
    EXPECT_EQ(Attribute(Find("#profiles option:current"), "value"), L"It's");
    ValueClear(value);

    HELEMENT input = Find("#name_input");
    EXPECT_EQ(input->ControlValue(), L"initial");
    ValueStringDataSet(value, L"typed");
    ASSERT_TRUE(HTMLayoutControlSetValue(input, value));
    EXPECT_EQ(input->ControlValue(), L"typed");
    // Typing changes only the control's value; the value attribute keeps the markup's text.
    EXPECT_EQ(Attribute(input, "value"), L"initial");
    ValueClear(value);
}

TEST_F(HTMLWindowTest, UsedElementsOutliveTheirRemovalAndReload) {
    HELEMENT p12 = Find("#p12");
    // The hold keeps the element, together with its subtree, alive after it is deleted from the
    // tree.
    ASSERT_TRUE(HTMLayout_UseElement(p12));
    ASSERT_TRUE(HTMLayoutDeleteElement(p12));
    EXPECT_EQ(Find("#p12"), nullptr);
    EXPECT_EQ(HTMLayoutGetParentElement(p12), nullptr);
    EXPECT_EQ(Attribute(p12, "value"), L"12");
    EXPECT_EQ(Attribute(HTMLayoutGetNthChild(p12, 0), "id"), L"p12_title");
    // A second delete fails because the element no longer has a parent.
    EXPECT_FALSE(HTMLayoutDeleteElement(p12)) << "already out of the tree";
    EXPECT_TRUE(HTMLayout_UnuseElement(p12));

    HELEMENT root = HTMLayoutGetRootElement(hwnd_);
    HELEMENT status = Find("#status");
    HTMLayout_UseElement(status);
    // Reloading replaces the root; of the old page, only the element held here stays reachable.
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, "<p id=fresh>"));
    EXPECT_NE(HTMLayoutGetRootElement(hwnd_), root);
    EXPECT_EQ(Attribute(status, "id"), L"status");
    EXPECT_EQ(HTMLayoutGetParentElement(status), nullptr) << "the rest of the old page, held by nobody, is gone";
    // The argument order is element, then parent. Putting the new root under status is refused.
    EXPECT_FALSE(HTMLayoutInsertElement(HTMLayoutGetRootElement(hwnd_), status, 0)) << "a page's root stays";
    // The detached status element moves under the new root and is found by selectors there.
    EXPECT_TRUE(HTMLayoutInsertElement(status, HTMLayoutGetRootElement(hwnd_), 0)) << "moved into the new page";
    EXPECT_EQ(Find("#status"), status);
    EXPECT_TRUE(HTMLayout_UnuseElement(status));
    EXPECT_EQ(Attribute(Find("#status"), "id"), L"status") << "the page holds it now";
    // Unuse succeeds once per hold; after that it reports false.
    EXPECT_FALSE(HTMLayout_UnuseElement(status)) << "not in use any more";
    EXPECT_FALSE(HTMLayout_UseElement(nullptr));
}

TEST_F(HTMLWindowTest, TreeNavigationAndAttributes) {
    HELEMENT list = Find("#profiles_list");
    // Only the list's direct children count, not the options nested in its group.
    EXPECT_EQ(HTMLayoutGetChildrenCount(list), 2u);
    EXPECT_EQ(HTMLayoutGetNthChild(list, 1), Find("#p2"));
    EXPECT_EQ(HTMLayoutGetNthChild(list, 2), nullptr);
    EXPECT_EQ(HTMLayoutGetParentElement(list), Find("#listview"));

    HELEMENT local = Find("local");
    ASSERT_EQ(HTMLayoutGetAttributeCount(local), 2u);
    std::string name;
    std::wstring value;
    // Attribute indexes start at zero, so index 1 is the second attribute and index 2 is past the
    // end.
    ASSERT_TRUE(HTMLayoutGetNthAttribute(local, 1, name, value));
    EXPECT_EQ(name, "kind");
    EXPECT_EQ(value, L"first");
    EXPECT_FALSE(HTMLayoutGetNthAttribute(local, 2, name, value));
    EXPECT_FALSE(HTMLayoutGetAttributeByName(local, "missing", value));
    // Setting "Title" is read back as "title", and the count rises to 3, so a new attribute was
    // added.
    ASSERT_TRUE(HTMLayoutSetAttributeByName(local, "Title", L"\u041f\u0440\u0438\u0432\u0435\u0442"));
    EXPECT_EQ(Attribute(local, "title"), L"\u041f\u0440\u0438\u0432\u0435\u0442");
    EXPECT_EQ(HTMLayoutGetAttributeCount(local), 3u);

    HELEMENT status = Find("#status");
    // Inner text is stored as text. When read back as HTML it is escaped and encoded as UTF-8, and
    // attribute values come back in double quotes.
    ASSERT_TRUE(HTMLayoutSetElementInnerText16(status, L"Applying <Home> & \u0414\u043e\u043c"));
    std::string html;
    HTMLayoutGetElementHtml(status, HTMLPart::Outer, html);
    EXPECT_EQ(html, "<div id=\"status\" title=\"a b\">Applying &lt;Home&gt; &amp; \xD0\x94\xD0\xBE\xD0\xBC</div>");
}

// The first match, as the whole list of matches begins; the root itself never counts.
TEST_F(HTMLWindowTest, SelectFirstFindsWhatTheFullSelectionBeginsWith) {
    HELEMENT root = HTMLayoutGetRootElement(hwnd_);
    for (const char* selector : {"option", "#profiles_list option", "option[value=\"12\"]", ".option-group", "div, option",
                                 "#status", "widget[name=\"listview\"] option:current"}) {
        EXPECT_EQ(HTMLayoutSelectFirstW(root, vx::Utf8ToWide(selector)), Find(selector)) << selector;
    }
    HELEMENT list = Find("#profiles_list");
    EXPECT_EQ(HTMLayoutSelectFirstW(list, L"option"), Find("#profiles_list option"));
    // The search starts below the given element, so it cannot match the element itself.
    EXPECT_EQ(HTMLayoutSelectFirstW(list, L"#profiles_list"), nullptr) << "the root is not searched";
    EXPECT_EQ(HTMLayoutSelectFirstW(root, L"blink"), nullptr);
    // A selector that fails to parse yields nullptr rather than an error.
    EXPECT_EQ(HTMLayoutSelectFirstW(root, L"option["), nullptr) << "does not parse";
    EXPECT_EQ(HTMLayoutSelectFirstW(nullptr, L"option"), nullptr);
}

TEST_F(HTMLWindowTest, InsertionNeverMakesACycle) {
    HELEMENT group = Find("#group_1");
    HELEMENT content = Find("#group_content_1");
    // Moving a group into its own content, or into itself, would make a cycle and is refused.
    EXPECT_FALSE(HTMLayoutInsertElement(group, content, 0));
    EXPECT_FALSE(HTMLayoutInsertElement(group, group, 0));
    // Moving #p2 to index 0 of the content gives 2, 1, 12.
    EXPECT_TRUE(HTMLayoutInsertElement(Find("#p2"), content, 0));
    EXPECT_EQ(Values("#group_content_1 > option"), (std::vector<std::wstring>{L"2", L"1", L"12"}));
    // An index past the end appends, so a child already in this parent moves to the end: 1, 12, 2.
    EXPECT_TRUE(HTMLayoutInsertElement(Find("#p2"), content, 99));
    EXPECT_EQ(Values("#group_content_1 > option"), (std::vector<std::wstring>{L"1", L"12", L"2"}));
}

TEST_F(HTMLWindowTest, StyleAttributeSetsTheIcon) {
    HELEMENT icon = Find("#p1_icon");
    // The url() wrapper is stripped. A path with spaces and no quotes is kept whole.
    ASSERT_TRUE(HTMLayoutSetStyleAttribute(icon, "background-image", L"url(C:\\Program Files\\Veltrix\\icons\\home.ico)"));
    EXPECT_EQ(icon->Style().backgroundImage, L"C:\\Program Files\\Veltrix\\icons\\home.ico");
    ASSERT_TRUE(HTMLayoutSetStyleAttribute(icon, "background-image", L"url(images/profile.png)"));
    EXPECT_EQ(icon->Style().backgroundImage, L"images/profile.png") << "no base URL: left for the host by name";
    // Unknown properties and a null element are refused.
    EXPECT_FALSE(HTMLayoutSetStyleAttribute(icon, "no-such-property", L"1"));
    EXPECT_FALSE(HTMLayoutSetStyleAttribute(nullptr, "color", L"red"));
}

TEST_F(HTMLWindowTest, TheHostAnswersResourceRequests) {
    std::vector<std::wstring> asked;
    // The callback runs once for each stylesheet link, in document order, with the window's
    // handle.
    ASSERT_TRUE(HTMLayoutSetCallback(hwnd_, [&](const HTMLLoadRequest& request) {
        asked.push_back(request.uri);
        EXPECT_EQ(request.hwnd, hwnd_);
        if (request.uri == L"res:skin.css") {
            // Data is accepted only for the URI being requested at that moment.
            EXPECT_FALSE(HTMLayoutDataReady(hwnd_, L"res:other.css", "p { color: blue }"));
            EXPECT_TRUE(HTMLayoutDataReady(hwnd_, request.uri, "@media contrast-screen { p { color: red } }"));
        }
        // Loading again from inside the callback is refused while a load is running.
        EXPECT_FALSE(HTMLayoutLoadHtml(hwnd_, "<p>")) << "no load from within a load";
    }));
    // The media type is set before the load, so the @media block in the answered sheet applies and
    // colours the paragraph red.
    ASSERT_TRUE(HTMLayoutSetMediaType(hwnd_, L"contrast-screen"));
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, "<link rel=stylesheet href=res:skin.css><link rel=stylesheet href=x.css><p id=t>"));
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"res:skin.css", L"x.css"}));
    EXPECT_EQ(Find("#t")->Style().color, (vx::html::Color{255, 0, 0, 255}));
    // Once the load is over, no request is open, so late data is refused.
    EXPECT_FALSE(HTMLayoutDataReady(hwnd_, L"res:skin.css", "late")) << "nothing is being asked";
}

TEST_F(HTMLWindowTest, UnansweredFileRequestsAreReadFromTheBaseFolder) {
    vx::testing::TempDir dir;
    ASSERT_TRUE(vx::testing::WriteBytes(dir.File(L"skin.css"), "p { width: 12px }"));
    // The callback answers nothing, so the engine reads skin.css from the folder given to
    // LoadHtmlEx.
    ASSERT_TRUE(HTMLayoutSetCallback(hwnd_, [](const HTMLLoadRequest&) {}));
    ASSERT_TRUE(HTMLayoutLoadHtmlEx(hwnd_, "<link rel=stylesheet href=skin.css><p id=t>", dir.Path()));
    EXPECT_EQ(Find("#t")->Style().width, vx::html::Length::Px(12));
}

TEST_F(HTMLWindowTest, TheWindowMayGoAwayWhileItsHostAnswers) {
    // Releasing the view from inside the callback must not break the running load. The load still
    // reports success, and afterwards no view is left for the window.
    ASSERT_TRUE(HTMLayoutSetCallback(hwnd_, [&](const HTMLLoadRequest&) { vx::html::ReleaseView(hwnd_); }));
    EXPECT_TRUE(HTMLayoutLoadHtml(hwnd_, "<link rel=stylesheet href=a.css><link rel=stylesheet href=b.css><p>"));
    EXPECT_EQ(vx::html::FindView(hwnd_), nullptr);
}

TEST_F(HTMLWindowTest, TheFocusLeavesWithItsElement) {
    std::shared_ptr<vx::html::View> view = vx::html::FindView(hwnd_);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(HTMLayoutGetFocusElement(hwnd_), nullptr);
    // Focus is set on the document directly; it shows through both the API call and the :focus
    // pseudo-class.
    view->GetDocument().SetFocus(Find("#p1"));
    EXPECT_EQ(HTMLayoutGetFocusElement(hwnd_), Find("#p1"));
    EXPECT_EQ(Find("option:focus"), Find("#p1"));
    HELEMENT p1 = Find("#p1");
    HTMLayout_UseElement(p1);
    // Deleting an ancestor clears the document's focus and the element's focus state bit, even
    // though p1 itself is held and stays alive.
    HTMLayoutDeleteElement(Find("#group_1"));
    EXPECT_EQ(HTMLayoutGetFocusElement(hwnd_), nullptr);
    EXPECT_EQ(p1->State() & vx::html::kStateFocus, 0u);
    HTMLayout_UnuseElement(p1);
}

}  // namespace
