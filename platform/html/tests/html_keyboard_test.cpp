// The engine's window worked with the keyboard and while dragging: Tab
// between the elements that take the focus, Enter and Space on them, the
// keys of a list, what a dialog is told the page wants, disabled elements,
// and the mark that shows where a dragged option lands.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "html/html_node.h"
#include "html/html_view.h"
#include "html/htmlayout.h"
#include "html_test_support.h"
#include "screenshot.h"

namespace {

using vx::html::fixture::FindById;

// Stops in page order, with elements around them that Tab passes by: one
// hidden, one disabled, a link inside a closed section.
constexpr char kKeyboardPage[] = R"html(<html><head><style>
    body { margin: 0; padding: 4px; font: 12px Tahoma; background-color: #ffffff }
    .button { behavior: button; display: inline-block; width: 70px; height: 20px; border: 1px solid #808080 }
    .button:focus { border-color: #ff0000 }
    #hidden { display: none }
    widget { behavior: listview; display: block; height: 150px; overflow: auto; border: 1px solid black;
             color: #0000ff }
    .group:drop-target { color: #00a000 }
    .group:drop-target > .head { background-color: #c0ffc0 }
    .head { height: 20px; background-color: #e0e0e0 }
    .option-group { padding-top: 2px }
    option { display: block; height: 18px }
    option:current { background-color: #d0d0ff }
    div.section { behavior: expandable }
    div.section:collapsed > div.body { display: none }
  </style></head><body>
  <div id="first" class="button">First</div><div id="hidden" class="button">Hidden</div><div id="off" class="button" disabled>Off</div>
  <p><a id="link" href="http://example.com/">link</a> and text</p>
  <widget id="list">
    <div id="g1" class="group"><div id="head1" class="head">Home</div>
      <div id="c1" class="option-group"><option id="p1" value="1">Desk</option><option id="p2" value="2">Garden</option></div></div>
    <div id="g2" class="group"><div id="head2" class="head">Work</div>
      <div id="c2" class="option-group"><option id="p3" value="3">Office</option></div></div>
    <div id="g3" class="group"><div id="head3" class="head">Empty</div><div id="c3" class="option-group"></div></div>
  </widget>
  <div id="section" class="section"><h3 id="heading">Network</h3><div class="body"><a id="inner" href="x">inner</a></div></div>
  <div id="last" class="button">Last</div>
</body></html>)html";

// Six options of 20 pixels in a list that shows three.
constexpr char kLongListPage[] = R"html(<html><head><style>
    widget { behavior: listview; display: block; height: 60px; overflow: auto }
    option { display: block; height: 20px }
  </style></head><body style="margin: 0">
  <widget id="list"><div class="option-group">
    <option id="o1">1</option><option id="o2">2</option><option id="o3">3</option><option id="o4">4</option>
    <option id="o5">5</option><option id="o6">6</option>
  </div></widget>
</body></html>)html";

class Recorder : public HtmlEventHandler {
public:
    bool HandleBehaviorEvent(HtmlBehaviorParams& params) override {
        events.push_back({params.command, params.element, params.target});
        return false;
    }
    struct Event {
        HtmlBehaviorCommand command;
        HELEMENT element, target;
    };
    std::vector<Event> events;
};

// Holds Shift down for this thread, as the keyboard state tells the engine.
class ShiftDown {
public:
    ShiftDown() { SetShift(0x80); }
    ~ShiftDown() { SetShift(0); }

private:
    static void SetShift(BYTE state) {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = keys[VK_LSHIFT] = state;
        SetKeyboardState(keys);
    }
};

class HtmlKeyboardTest : public ::testing::Test {
protected:
    void Open(const char* page, HWND parent = nullptr) {
        hwnd_ = CreateWindowExW(parent ? 0 : WS_EX_TOPMOST, HTMLayoutClassNameW(), L"page",
                                (parent ? WS_CHILD | WS_TABSTOP : WS_POPUP) | WS_VISIBLE, 10, 10, 300, 400, parent,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, page));
        ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &recorder_));
        HTMLayoutUpdateWindow(hwnd_);
    }
    void TearDown() override {
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    }
    HELEMENT Element(const wchar_t* id) { return FindById(HTMLayoutGetRootElement(hwnd_), id); }
    std::wstring FocusId() {
        HELEMENT focus = HTMLayoutGetFocusElement(hwnd_);
        return focus && focus->Id() ? *focus->Id() : L"(none)";
    }
    bool Key(UINT key) {
        MSG message{hwnd_, WM_KEYDOWN, key, 0, 0, {}};
        return HTMLayoutTranslateMessage(&message);
    }
    RECT Rect(const wchar_t* id) {
        RECT rect{};
        vx::html::FindView(hwnd_)->ElementRect(Element(id), rect);
        return rect;
    }
    void Mouse(UINT message, POINT at, WPARAM keys) { SendMessageW(hwnd_, message, keys, MAKELPARAM(at.x, at.y)); }
    static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // Presses on the option and moves the mouse far enough to drag it, then to the point.
    void DragTo(const wchar_t* option, POINT to) {
        const POINT from = Centre(Rect(option));
        Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, POINT{from.x, from.y + 10}, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    }
    bool DropMark(RECT& mark, COLORREF& color) { return vx::html::FindView(hwnd_)->Input().DropMark(mark, color); }
    size_t Count(HtmlBehaviorCommand command, HELEMENT element) const {
        size_t count = 0;
        for (const Recorder::Event& event : recorder_.events)
            if (event.command == command && event.element == element) ++count;
        return count;
    }

    HWND hwnd_ = nullptr;
    Recorder recorder_;
};

TEST_F(HtmlKeyboardTest, TabGoesRoundTheShownEnabledStopsAndShiftTabBack) {
    Open(kKeyboardPage);
    // Nothing has the focus at first; the list stands for itself while no option is current.
    const std::vector<std::wstring> forwards{L"first", L"link", L"list", L"section", L"last", L"first"};
    for (const std::wstring& id : forwards) {
        EXPECT_TRUE(Key(VK_TAB));
        EXPECT_EQ(FocusId(), id);
    }
    EXPECT_TRUE(Element(L"first")->State() & vx::html::kStateFocus);
    {
        ShiftDown shift;
        for (const wchar_t* id : {L"last", L"section", L"list", L"link", L"first", L"last"}) {
            EXPECT_TRUE(Key(VK_TAB));
            EXPECT_EQ(FocusId(), id);
        }
    }
    // An open section shows its link, which takes its turn; a current option stands for the list.
    Key(VK_TAB);  // first
    Key(VK_TAB);  // link
    Key(VK_TAB);  // list
    Key(VK_DOWN);
    EXPECT_EQ(FocusId(), L"p1");
    Key(VK_TAB);
    EXPECT_EQ(FocusId(), L"section");
    Key(VK_RETURN);
    EXPECT_TRUE(Element(L"section")->State() & vx::html::kStateExpanded);
    HTMLayoutUpdateWindow(hwnd_);
    Key(VK_TAB);
    EXPECT_EQ(FocusId(), L"inner");
    ShiftDown shift;
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(FocusId(), L"p1") << "back to the list's current option";
}

TEST_F(HtmlKeyboardTest, EnterAndSpaceWorkTheFocusedElementAsAClickDoes) {
    Open(kKeyboardPage);
    struct Case {
        const wchar_t* focus;
        UINT key;
        bool used;
        HtmlBehaviorCommand command;
    } cases[] = {
        {L"first", VK_RETURN, true, HtmlBehaviorCommand::ButtonClick},
        {L"first", VK_SPACE, true, HtmlBehaviorCommand::ButtonClick},
        {L"link", VK_RETURN, true, HtmlBehaviorCommand::HyperlinkClick},
        {L"link", VK_SPACE, false, HtmlBehaviorCommand::HyperlinkClick},
        {L"p2", VK_RETURN, true, HtmlBehaviorCommand::OptionActivated},
        {L"p2", VK_SPACE, false, HtmlBehaviorCommand::OptionActivated},
        {L"section", VK_SPACE, true, HtmlBehaviorCommand::Expanded},
        {L"section", VK_RETURN, true, HtmlBehaviorCommand::Collapsed},
        {L"off", VK_RETURN, false, HtmlBehaviorCommand::ButtonClick},
    };
    for (const Case& each : cases) {
        recorder_.events.clear();
        ASSERT_TRUE(HTMLayoutSetFocusElement(Element(each.focus)));
        EXPECT_EQ(Key(each.key), each.used) << std::wstring(each.focus).c_str() << " " << each.key;
        ASSERT_EQ(recorder_.events.size(), each.used ? 1u : 0u) << std::wstring(each.focus).c_str();
        if (each.used) {
            EXPECT_EQ(recorder_.events[0].command, each.command) << std::wstring(each.focus).c_str();
        }
    }

    // The mouse: a double click activates the option; a disabled button does not click.
    Mouse(WM_LBUTTONDBLCLK, Centre(Rect(L"p3")), MK_LBUTTON);
    ASSERT_EQ(Count(HtmlBehaviorCommand::OptionActivated, Element(L"list")), 1u);
    EXPECT_EQ(recorder_.events.back().target, Element(L"p3"));
    Mouse(WM_LBUTTONDOWN, Centre(Rect(L"off")), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, Centre(Rect(L"off")), 0);
    EXPECT_EQ(Count(HtmlBehaviorCommand::ButtonClick, Element(L"off")), 0u);
    // Enabled again, it clicks.
    ASSERT_TRUE(HTMLayoutRemoveAttribute(Element(L"off"), "disabled"));
    EXPECT_FALSE(HTMLayoutRemoveAttribute(Element(L"off"), "disabled"));
    Mouse(WM_LBUTTONDOWN, Centre(Rect(L"off")), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, Centre(Rect(L"off")), 0);
    EXPECT_EQ(Count(HtmlBehaviorCommand::ButtonClick, Element(L"off")), 1u);
}

TEST_F(HtmlKeyboardTest, ListKeysMoveTheCurrentOptionByOneAPageOrToAnEnd) {
    Open(kLongListPage);
    ASSERT_TRUE(HTMLayoutSetFocusElement(Element(L"o1")));
    struct Step {
        UINT key;
        const wchar_t* current;
    } steps[] = {{VK_DOWN, L"o1"},  // nothing current yet: the first
                 {VK_NEXT, L"o3"},  // three shown: two further
                 {VK_NEXT, L"o5"}, {VK_NEXT, L"o6"}, {VK_PRIOR, L"o4"}, {VK_HOME, L"o1"}, {VK_UP, L"o1"},
                 {VK_END, L"o6"},  {VK_DOWN, L"o6"}};
    for (const Step& step : steps) {
        EXPECT_TRUE(Key(step.key));
        EXPECT_EQ(FocusId(), step.current) << "key " << step.key;
        EXPECT_TRUE(Element(step.current)->State() & vx::html::kStateCurrent);
    }
    // The last option was scrolled into the list's view.
    const RECT list = Rect(L"list"), last = Rect(L"o6");
    EXPECT_LE(last.bottom, list.bottom);
    EXPECT_GE(last.top, list.top);
}

// A child window in a dialog says which keys it takes: Tab until its last
// stop (then the dialog moves on), Enter and Space while a button has the focus.
TEST_F(HtmlKeyboardTest, TellsTheDialogWhichKeysThePageTakes) {
    HWND dialog = CreateWindowExW(0, L"#32770", L"dialog", WS_POPUP | WS_VISIBLE, 0, 0, 400, 500, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    Open(kKeyboardPage, dialog);
    HWND after = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 420, 80, 24, dialog,
                                 nullptr, nullptr, nullptr);
    auto code = [&](UINT key) {
        MSG message{hwnd_, WM_KEYDOWN, key, 0, 0, {}};
        return SendMessageW(hwnd_, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&message));
    };
    EXPECT_TRUE(code(VK_TAB) & DLGC_WANTTAB) << "from nothing to the first stop";
    EXPECT_FALSE(code(VK_RETURN) & DLGC_WANTMESSAGE) << "Enter is the dialog's while nothing has the focus";
    HTMLayoutSetFocusElement(Element(L"first"));
    EXPECT_TRUE(code(VK_TAB) & DLGC_WANTTAB);
    EXPECT_TRUE(code(VK_RETURN) & DLGC_WANTMESSAGE);
    EXPECT_TRUE(code(VK_SPACE) & DLGC_WANTMESSAGE);
    HTMLayoutSetFocusElement(Element(L"last"));
    EXPECT_FALSE(code(VK_TAB) & DLGC_WANTTAB) << "the dialog's next control follows the last stop";
    {
        ShiftDown shift;
        EXPECT_TRUE(code(VK_TAB) & DLGC_WANTTAB) << "Shift+Tab goes back in the page";
    }
    // The only control of its dialog: Tab goes round in the page.
    DestroyWindow(after);
    EXPECT_TRUE(code(VK_TAB) & DLGC_WANTTAB);
    // Through the dialog manager: the Tab reaches the page.
    HTMLayoutSetFocusElement(Element(L"first"));
    SetFocus(hwnd_);
    MSG tab{hwnd_, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(dialog, &tab));
    EXPECT_EQ(FocusId(), L"link");
    DestroyWindow(dialog);
}

// While an option is dragged the group under the mouse is :drop-target and a
// line in its colour shows where the option lands: between options, at the
// start of a group from its heading, in an empty group from anywhere in it.
TEST_F(HtmlKeyboardTest, DraggingShowsWhereTheOptionLandsAndHeadingsTakeTheDrop) {
    Open(kKeyboardPage);
    const RECT p2 = Rect(L"p2"), c1 = Rect(L"c1");
    DragTo(L"p1", POINT{p2.left + 5, p2.bottom - 3});
    RECT mark{};
    COLORREF color = 0;
    ASSERT_TRUE(DropMark(mark, color));
    EXPECT_EQ(mark.top, p2.bottom - 1) << "below Garden";
    EXPECT_EQ(mark.bottom, p2.bottom + 1);
    EXPECT_EQ(mark.left, c1.left);
    EXPECT_EQ(mark.right, c1.right);
    EXPECT_EQ(color, RGB(0, 0xa0, 0)) << "in the colour of the group that takes the drop";
    EXPECT_TRUE(Element(L"g1")->State() & vx::html::kStateDropTarget);
    // Painted at once: pumping here would let the real mouse's moves in.
    UpdateWindow(hwnd_);
    // The line is on the window, in the group's colour.
    HDC dc = GetDC(hwnd_);
    EXPECT_EQ(GetPixel(dc, (mark.left + mark.right) / 2, mark.top), RGB(0, 0xa0, 0));
    ReleaseDC(hwnd_, dc);
    vx::testing::SaveWindowPicture(hwnd_, L"html_drag_mark.png");

    // Over the heading of another group: the group lights up and the line is at its start.
    const RECT head2 = Rect(L"head2"), c2 = Rect(L"c2");
    Mouse(WM_MOUSEMOVE, Centre(head2), MK_LBUTTON);
    ASSERT_TRUE(DropMark(mark, color));
    EXPECT_EQ(mark.top, c2.top - 1);
    EXPECT_FALSE(Element(L"g1")->State() & vx::html::kStateDropTarget);
    EXPECT_TRUE(Element(L"g2")->State() & vx::html::kStateDropTarget);
    Mouse(WM_LBUTTONUP, Centre(head2), 0);
    EXPECT_EQ(Element(L"c2")->Child(0), Element(L"p1")) << "first in the group whose heading took it";
    EXPECT_FALSE(DropMark(mark, color)) << "no mark once dropped";
    EXPECT_FALSE(Element(L"g2")->State() & vx::html::kStateDropTarget);

    // The heading of the empty group, at its very top, takes the drop too.
    const RECT head3 = Rect(L"head3");
    DragTo(L"p2", POINT{head3.left + 5, head3.top + 1});
    ASSERT_TRUE(DropMark(mark, color));
    Mouse(WM_LBUTTONUP, POINT{head3.left + 5, head3.top + 1}, 0);
    EXPECT_EQ(Element(L"p2")->Parent(), Element(L"c3"));

    // Lost capture ends the drag without a drop and without a mark.
    DragTo(L"p3", Centre(Rect(L"head1")));
    ASSERT_TRUE(DropMark(mark, color));
    SendMessageW(hwnd_, WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(DropMark(mark, color));
    EXPECT_EQ(Element(L"p3")->Parent(), Element(L"c2"));
}

}  // namespace
