// The page slots driven the way the profile dialog drives them: the form test
// plug-in's page created on a host window through PluginCreateConfigWindow,
// filled by PluginSetConfig, read back by PluginSaveConfig and PluginGetConfig,
// and closed again by the next page, by the host or by the library's unload.
// The single-form page's group rule runs on the live page.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "page_host.h"
#include "screenshot.h"
#include "ui_probe.h"
#include "plugin_sdk/form_page.h"
#include "wtl/combo_box.h"

using namespace vx::testing;
using vx::win::Window;

namespace {

// The form test plug-in's controls (tests/test_plugin/pages/test_page_resources.h).
constexpr int kGroup = 1003;
constexpr int kName = 1004;
constexpr int kEnabled = 1005;
constexpr int kLabel = 1006;
constexpr int kChoice = 1007;
constexpr int kNote = 1008;

constexpr wchar_t kFirst[] =
    L"<plugin><form><enabled><![CDATA[1]]></enabled><name><![CDATA[first]]></name>"
    L"<choice><![CDATA[two]]></choice><note><![CDATA[a note]]></note></form></plugin>";
constexpr wchar_t kSecond[] =
    L"<plugin><form><enabled><![CDATA[0]]></enabled><name><![CDATA[second]]></name></form></plugin>";

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

class PageLifetime : public ::testing::Test {
protected:
    // Every test calls the page export, so a plug-in that did not load stops the test here instead
    // of calling through a null pointer.
    void SetUp() override { ASSERT_NE(plugin_.create, nullptr) << "cannot load the form test plug-in"; }

    Window Create(const wchar_t* xml) {
        // Each page is created on the host with language 1033 and the given settings, then shown,
        // so its controls can be read and the host painted for a screenshot.
        Window page(plugin_.create(host_.Handle(), 1033, xml));
        page.Show(SW_SHOW);
        return page;
    }

    PageHost host_;
    // Declared after host_, so it is destroyed first: the library unloads, closing any open page,
    // while the host still exists.
    PagePlugin plugin_{VX_TEST_FORM_PLUGIN_FILE};
};

TEST_F(PageLifetime, SaveConfigWithoutAPageAnswersZeroAndKeepsTheSettings) {
    // With no page open, settings still load and are kept; saving only answers FALSE and does not
    // clear them.
    EXPECT_EQ(plugin_.set(kFirst), TRUE);
    EXPECT_EQ(plugin_.save(), FALSE);
    EXPECT_TRUE(Contains(plugin_.get(), L"first"));
}

TEST_F(PageLifetime, ThePageIsAChildOfTheHostShowingTheSettings) {
    Window page = Create(kFirst);
    ASSERT_NE(page.Handle(), nullptr);
    EXPECT_EQ(::GetParent(page), host_.Handle());
    EXPECT_TRUE(page.Style() & WS_CHILD);
    EXPECT_TRUE(page.ExStyle() & WS_EX_CONTROLPARENT);
    EXPECT_EQ(page.Item(kName).Text(), L"first");
    EXPECT_EQ(page.Item(kNote).Text(), L"a note");
    EXPECT_EQ(page.Item(kEnabled).Send(BM_GETCHECK), BST_CHECKED);
    // Index 1 is "two": the choices run one, two, as the save test shows when index 0 writes
    // "one".
    EXPECT_EQ(vx::win::ComboBox(page.Item(kChoice)).CurSel(), 1);
    EXPECT_EQ(page.Item(kGroup).Text(), L"Group") << "a key without text keeps the resource's caption";
}

TEST_F(PageLifetime, CreatingTwiceLeavesOnePageShowingTheSecondSettings) {
    Window first = Create(kFirst);
    Window second = Create(kSecond);
    // The second call closes the earlier page itself, so the old handle is dead and the host holds
    // exactly one dialog child.
    EXPECT_FALSE(first.IsWindow());
    EXPECT_EQ(host_.PageCount(), 1);
    EXPECT_EQ(second.Item(kName).Text(), L"second");
    EXPECT_EQ(second.Item(kEnabled).Send(BM_GETCHECK), BST_UNCHECKED);
}

TEST_F(PageLifetime, GetConfigAfterSaveConfigReturnsWhatWasEntered) {
    Window page = Create(kFirst);
    // Angle brackets in the name check that the saved text is wrapped in CDATA and not read as
    // markup.
    page.Item(kName).SetText(L"typed <name>");
    page.Item(kEnabled).Send(BM_SETCHECK, BST_UNCHECKED);
    vx::win::ComboBox(page.Item(kChoice)).SetCurSel(0);
    // Saving reads the edited controls into the settings; the note, left alone, keeps its value
    // from kFirst.
    EXPECT_EQ(plugin_.save(), TRUE);
    std::wstring xml = plugin_.get();
    EXPECT_TRUE(Contains(xml, L"<![CDATA[typed <name>]]>")) << std::string(xml.begin(), xml.end());
    EXPECT_TRUE(Contains(xml, L"<enabled><![CDATA[0]]></enabled>"));
    EXPECT_TRUE(Contains(xml, L"<choice><![CDATA[one]]></choice>"));
    EXPECT_TRUE(Contains(xml, L"<note><![CDATA[a note]]></note>"));
}

TEST_F(PageLifetime, SetConfigWithAnEmptyTextShowsTheDefaults) {
    Window page = Create(kFirst);
    // An empty text on an open page resets every control: the name is empty, the box unchecked,
    // the combo without a selection, and the group rule is applied after loading.
    EXPECT_EQ(plugin_.set(L""), TRUE);
    EXPECT_EQ(page.Item(kName).Text(), L"");
    EXPECT_EQ(page.Item(kEnabled).Send(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(vx::win::ComboBox(page.Item(kChoice)).CurSel(), -1);
    EXPECT_EQ(vx::GetSelectedComboText(page, kChoice), L"") << "no selection, not item 0";
    EXPECT_FALSE(page.Item(kName).IsEnabled()) << "an unchecked group is greyed once loaded";
}

TEST_F(PageLifetime, APageThatTheHostDestroyedCountsAsNoPage) {
    Window page = Create(kFirst);
    ::DestroyWindow(host_.Handle());
    // Destroying the host takes its child page with it; the plug-in then treats the slot as empty,
    // refusing to save but still taking settings.
    EXPECT_FALSE(page.IsWindow());
    EXPECT_EQ(plugin_.save(), FALSE);
    EXPECT_EQ(plugin_.set(kSecond), TRUE);
    EXPECT_TRUE(Contains(plugin_.get(), L"second"));
}

TEST(PageUnload, UnloadingTheLibraryDestroysTheOpenPage) {
    PageHost host;
    Window page;
    {
        PagePlugin plugin(VX_TEST_FORM_PLUGIN_FILE);
        ASSERT_NE(plugin.create, nullptr);
        // The handle outlives the plug-in object: when the inner scope ends the library unloads,
        // and the page must be gone by then.
        page = Window(plugin.create(host.Handle(), 1033, kFirst));
        ASSERT_TRUE(page.IsWindow());
    }
    EXPECT_FALSE(page.IsWindow());
    // The host is repainted and its messages pumped after the unload, so the host keeps working
    // with the page's code gone.
    host.Invalidate();
    host.Update();
    PumpMessages();
}

TEST_F(PageLifetime, ClearingTheGroupsCheckBoxGreysWhatLiesInTheGroupButLabelsTheFrameAndTheCheckBox) {
    Window page = Create(kFirst);
    ASSERT_TRUE(page.Item(kName).IsEnabled());
    page.Item(kEnabled).Send(BM_SETCHECK, BST_UNCHECKED);
    // BM_SETCHECK sends no notice to the parent, so the click that runs the group rule is sent by
    // hand as a BN_CLICKED command.
    page.Send(WM_COMMAND, MAKEWPARAM(kEnabled, BN_CLICKED), reinterpret_cast<LPARAM>(page.Item(kEnabled).Handle()));
    EXPECT_FALSE(page.Item(kName).IsEnabled());
    EXPECT_FALSE(page.Item(kChoice).IsEnabled());
    EXPECT_TRUE(page.Item(kGroup).IsEnabled()) << "the frame's title names the check box's choice";
    EXPECT_TRUE(page.Item(kLabel).IsEnabled());
    EXPECT_TRUE(page.Item(kEnabled).IsEnabled());
    EXPECT_TRUE(page.Item(kNote).IsEnabled());
    host_.RedrawAll();
    SaveScreenshot(host_, L"form_page_greyed.png");

    // An indeterminate check is tried next, since only the unchecked state greys the group.
    page.Item(kEnabled).Send(BM_SETCHECK, BST_INDETERMINATE);
    page.Send(WM_COMMAND, MAKEWPARAM(kEnabled, BN_CLICKED), reinterpret_cast<LPARAM>(page.Item(kEnabled).Handle()));
    EXPECT_TRUE(page.Item(kName).IsEnabled()) << "any state but unchecked enables";
}

TEST_F(PageLifetime, TheGroupRectangleTakesItsLeftAndTopEdgesButNotItsRightAndBottom) {
    Window page = Create(kFirst);
    // The points tried come from the group's rectangle in page coordinates: two corners inside,
    // and one pixel past the right, bottom and left edges outside.
    RECT group = page.Item(kGroup).RectInParent();
    struct Case {
        POINT at;
        bool inside;
    } cases[] = {{{group.left, group.top}, true},
                 {{group.right - 1, group.bottom - 1}, true},
                 {{group.right, group.top + 5}, false},
                 {{group.left + 5, group.bottom}, false},
                 {{group.left - 1, group.top + 5}, false}};
    Window note = page.Item(kNote);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // The note is re-enabled and moved with its size kept, so its top-left corner sits on the
        // point and the last case's greying does not carry over.
        note.Enable(true);
        ::SetWindowPos(note, nullptr, c.at.x, c.at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // With the box checked the call must answer 0; the second call, after unchecking, greys
        // the note only when the point lies in the rectangle.
        EXPECT_EQ(vx::EnableGroupByCheck(page, kGroup, kEnabled), 0);
        page.Item(kEnabled).Send(BM_SETCHECK, BST_UNCHECKED);
        vx::EnableGroupByCheck(page, kGroup, kEnabled);
        EXPECT_EQ(note.IsEnabled(), !c.inside);
        // Rechecked so the next case starts from the checked state its first call expects.
        page.Item(kEnabled).Send(BM_SETCHECK, BST_CHECKED);
    }
}

}  // namespace
