// The engine's window under the X server: a page laid out and painted, its
// elements worked with synthetic mouse and keyboard input, a dialog hosting
// the engine, and minimum sizes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "html/html_node.h"
#include "html/html_view.h"
#include "html/htmlayout.h"
#include "html_test_support.h"
#include "message_pump.h"
#include "screenshot.h"
#include "window_fixture_page.h"

namespace {

using vx::html::fixture::FindById;

struct Recorded {
    std::vector<HTMLMouseParams> mouse;
    std::vector<HTMLBehaviorParams> behavior;
};

class Recorder : public HTMLEventHandler {
public:
    bool HandleMouse(HTMLMouseParams& params) override {
        events.mouse.push_back(params);
        return false;
    }
    bool HandleBehaviorEvent(HTMLBehaviorParams& params) override {
        events.behavior.push_back(params);
        return false;
    }
    Recorded events;
};

// The colour at a point of the screen.
COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return color;
}

// The colour at a point of a window's client area as the window painted it:
// read from the window's own drawing surface, so neither another program's
// window over it nor the moment the X server is sent the picture matters.
COLORREF WindowPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

// Runs the messages that are waiting, for the given time.
void Pump(DWORD milliseconds = 50) { vx::testing::PumpMessagesFor(milliseconds); }

// Other tests' windows may be shown on the same screen for a moment: the
// screen is read again until the pixel passes or the time is up.
template <class Test>
bool PixelBecomes(int x, int y, Test test, DWORD milliseconds = 1000) {
    const DWORD end = GetTickCount() + milliseconds;
    for (;;) {
        if (test(ScreenPixel(x, y))) return true;
        if (static_cast<LONG>(GetTickCount() - end) >= 0) return false;
        Pump(20);
    }
}

class HTMLWindowUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd_ = CreateWindowExW(WS_EX_TOPMOST, HTMLayoutClassNameW(), L"page", WS_POPUP | WS_VISIBLE, 10, 10, 420, 760, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        HTMLayoutSetCallback(hwnd_, [this](const HTMLLoadRequest& request) {
            requests_.push_back(request.uri);
            if (request.uri == L"res:logo.png")
                HTMLayoutDataReady(request.hwnd, request.uri, vx::html::fixture::kLogoPng);
        });
        ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, vx::html::fixture::kWindowPage));
        ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &recorder_));
        HTMLayoutUpdateWindow(hwnd_);
    }
    void TearDown() override {
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    }

    HELEMENT Element(const wchar_t* id) { return FindById(HTMLayoutGetRootElement(hwnd_), id); }
    RECT Rect(const wchar_t* id) {
        RECT rect{};
        std::shared_ptr<vx::html::View> view = vx::html::FindView(hwnd_);
        EXPECT_TRUE(view && view->ElementRect(Element(id), rect)) << "no place for #" << std::string(id, id + wcslen(id));
        return rect;
    }
    static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    void Send(UINT message, POINT at, WPARAM keys) { SendMessageW(hwnd_, message, keys, MAKELPARAM(at.x, at.y)); }
    void Click(POINT at) {
        Send(WM_LBUTTONDOWN, at, MK_LBUTTON);
        Send(WM_LBUTTONUP, at, 0);
    }
    Recorded& Events() { return recorder_.events; }

    HWND hwnd_ = nullptr;
    Recorder recorder_;
    std::vector<std::wstring> requests_;
};

// A list filled element by element and then restyled is laid out once, when it is painted.
TEST_F(HTMLWindowUiTest, RestylingAChangedPageLeavesItsLayoutToThePaint) {
    Pump();
    std::shared_ptr<vx::html::View> view = vx::html::FindView(hwnd_);
    ASSERT_TRUE(view->LaidOut());
    HTMLayoutSetElementHtml(Element(L"wrap"), HTMLPart::Inner, "<b>new</b> words");
    ASSERT_FALSE(view->LaidOut());
    HTMLayoutUpdateElementEx(Element(L"cmd_apply"), kUpdateResetStyleThis);
    EXPECT_FALSE(view->LaidOut());
    Pump();
    EXPECT_TRUE(view->LaidOut());  // the whole window was asked to paint again
}

TEST_F(HTMLWindowUiTest, LaysOutTextTablePictureButtonsAndList) {
    Pump();
    vx::testing::SaveScreenshot(hwnd_, L"html_window_fixture.png");

    // Buttons of fixed size side by side, with their margin between them.
    RECT apply = Rect(L"cmd_apply"), close = Rect(L"cmd_close");
    EXPECT_EQ(apply.right - apply.left, 82);
    EXPECT_EQ(apply.bottom - apply.top, 22);
    EXPECT_EQ(close.left, apply.right + 6);
    EXPECT_EQ(close.top, apply.top);
    EXPECT_EQ(apply.left, 4);  // the body's padding

    // Text wraps inside a narrow block, and a paragraph follows the toolbar.
    RECT text = Rect(L"text"), wrap = Rect(L"wrap"), link = Rect(L"link");
    EXPECT_GE(text.top, apply.bottom);
    EXPECT_EQ(wrap.right - wrap.left, 120);
    EXPECT_GT(wrap.bottom - wrap.top, 3 * (link.bottom - link.top));
    EXPECT_GT(link.left, text.left);
    EXPECT_LT(link.right, text.right);

    // The picture comes from the host at its own size.
    RECT logo = Rect(L"logo");
    EXPECT_EQ(logo.right - logo.left, 20);
    EXPECT_EQ(logo.bottom - logo.top, 10);
    EXPECT_GE(logo.top, wrap.bottom);

    // Table columns line up; the spanning cell covers the first two.
    RECT c11 = Rect(L"c11"), c12 = Rect(L"c12"), c13 = Rect(L"c13"), c21 = Rect(L"c21"), c23 = Rect(L"c23");
    EXPECT_EQ(c12.left, c11.right);
    EXPECT_EQ(c21.left, c11.left);
    EXPECT_EQ(c21.right, c12.right);
    EXPECT_EQ(c23.left, c13.left);
    EXPECT_EQ(c23.right, c13.right);
    EXPECT_EQ(c21.top, c11.bottom);
    EXPECT_GT(c21.right - c21.left, c13.right - c13.left);

    // Options stack in their groups; an empty group still has a place.
    RECT p1 = Rect(L"p1"), p2 = Rect(L"p2"), p3 = Rect(L"p3");
    EXPECT_EQ(p1.bottom - p1.top, 18);
    EXPECT_EQ(p2.top, p1.bottom);
    EXPECT_GT(p3.top, p2.bottom);
    EXPECT_EQ(p1.left, Rect(L"listview").left + 1 + 10);
    EXPECT_EQ(Rect(L"group_content_3").bottom - Rect(L"group_content_3").top, 10);

    // The collapsed section shows its heading only; the select its current option's text only.
    EXPECT_FALSE(vx::html::FindView(hwnd_)->ElementRect(Element(L"section_body"), text));
    EXPECT_FALSE(vx::html::FindView(hwnd_)->ElementRect(Element(L"popup"), text));
}

TEST_F(HTMLWindowUiTest, HostAnswersResourcesByNameAndNothingIsFetched) {
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0], L"res:logo.png");
    // A picture nobody answers has no size; a web address is asked of the host, never fetched.
    requests_.clear();
    HTMLayoutLoadHtml(hwnd_, R"(<body><img id="web" src="http://example.com/a.png"><img id="gone" src="missing.png"></body>)");
    HTMLayoutUpdateWindow(hwnd_);
    EXPECT_EQ(requests_, (std::vector<std::wstring>{L"http://example.com/a.png", L"missing.png"}));
    EXPECT_EQ(Rect(L"web").right - Rect(L"web").left, 0);
}

TEST_F(HTMLWindowUiTest, StyleChangesMoveWhatFollows) {
    // A wider block wraps into fewer lines: everything after it moves up.
    const RECT logo = Rect(L"logo");
    ASSERT_TRUE(HTMLayoutSetStyleAttribute(Element(L"wrap"), "width", L"400px"));
    HTMLayoutUpdateElement(Element(L"wrap"), false);
    EXPECT_LT(Rect(L"logo").top, logo.top);

    // A change inside a block of fixed height is laid out in place, as a whole layout would.
    const RECT p1 = Rect(L"p1"), p2 = Rect(L"p2");
    ASSERT_TRUE(HTMLayoutSetStyleAttribute(Element(L"p1"), "padding-left", L"30px"));
    HTMLayoutUpdateElementEx(Element(L"p1"), kUpdateResetStyleThis);
    HELEMENT p1Element = Element(L"p1");
    EXPECT_EQ(Rect(L"p1").top, p1.top);
    EXPECT_EQ(Rect(L"p2").top, p2.top);
    auto view = vx::html::FindView(hwnd_);
    const vx::html::LayoutBox* box = view->CurrentLayout().BoxOf(p1Element);
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->runs.empty());
    const float inPlace = box->runs[0].x;
    HTMLayoutUpdateWindow(hwnd_);
    EXPECT_EQ(view->CurrentLayout().BoxOf(p1Element)->runs[0].x, inPlace);
    EXPECT_EQ(inPlace, 30);
}

// Rows as the main window's list has them: a table per row, the title
// clipped in a block of given width.
constexpr char kRowsPage[] = R"(<html><head><style>
    body { margin: 0; font: 12px Tahoma }
    #rows { height: 200px; overflow: auto }
    option { display: block; padding: 4px }
    .text { width: 150px }
    .title { white-space: nowrap; overflow: hidden }
    .note { overflow: hidden }
    option.marked .title { padding-left: 20px }
    option.tall .title { height: 40px }
    </style></head><body><div id="rows">
    <option id="r1" class="row"><table><tr><td><div class="text"><div id="t1" class="title">One</div><div id="n1" class="note">a</div></div></td></tr></table></option>
    <option id="r2" class="row"><table><tr><td><div class="text"><div id="t2" class="title">Two</div></div></td></tr></table></option>
    </div></body></html>)";

// A class changed on one row of a long list lays out that row's changed part
// alone, as the list marks the applied profile; a change that makes it taller
// moves the rows below as a whole layout would.
TEST_F(HTMLWindowUiTest, AClassChangeLaysOutTheChangedPartOfItsRowAlone) {
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, kRowsPage));
    auto view = vx::html::FindView(hwnd_);
    const vx::html::LayoutBox* otherRow = view->CurrentLayout().BoxOf(Element(L"r2"));
    const RECT r2 = Rect(L"r2");

    ASSERT_TRUE(HTMLayoutSetAttributeByName(Element(L"r1"), "class", L"row marked"));
    HTMLayoutUpdateElementEx(Element(L"r1"), kUpdateResetStyleDeep);
    const vx::html::LayoutBox* title = view->CurrentLayout().BoxOf(Element(L"t1"));
    ASSERT_TRUE(title && !title->runs.empty());
    const float inPlace = title->runs[0].x;
    EXPECT_EQ(view->CurrentLayout().BoxOf(Element(L"r2")), otherRow) << "the other row is not laid out again";
    HTMLayoutUpdateWindow(hwnd_);
    EXPECT_EQ(view->CurrentLayout().BoxOf(Element(L"t1"))->runs[0].x, inPlace) << "as a whole layout places it";
    EXPECT_EQ(inPlace, 20);

    ASSERT_TRUE(HTMLayoutSetAttributeByName(Element(L"r1"), "class", L"row tall"));
    HTMLayoutUpdateElementEx(Element(L"r1"), kUpdateResetStyleDeep);
    EXPECT_EQ(Rect(L"r2").top, r2.top + 40 - (Rect(L"t2").bottom - Rect(L"t2").top));
}

// A row's text replaced, as an edited profile's name is shown: that text is
// laid out alone while the row keeps its height; text that makes it taller
// moves the rows below.
TEST_F(HTMLWindowUiTest, ReplacedTextLaysOutItsBlockAloneWhileItKeepsItsHeight) {
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, kRowsPage));
    auto view = vx::html::FindView(hwnd_);
    const vx::html::LayoutBox* otherRow = view->CurrentLayout().BoxOf(Element(L"r2"));
    const RECT r2 = Rect(L"r2");

    ASSERT_TRUE(HTMLayoutSetElementInnerText16(Element(L"t1"), L"Renamed"));
    const vx::html::LayoutBox* title = view->CurrentLayout().BoxOf(Element(L"t1"));
    ASSERT_TRUE(title && title->runs.size() == 1);
    EXPECT_EQ(title->runs[0].text, L"Renamed");
    EXPECT_EQ(view->CurrentLayout().BoxOf(Element(L"r2")), otherRow) << "the other row is not laid out again";
    EXPECT_EQ(Rect(L"r2").top, r2.top);

    // Words that wrap onto a second line in the note's width.
    ASSERT_TRUE(HTMLayoutSetElementInnerText16(Element(L"n1"), L"words enough to wrap onto more than one line here"));
    EXPECT_GT(Rect(L"r2").top, r2.top);
    const RECT moved = Rect(L"r2");
    HTMLayoutUpdateWindow(hwnd_);
    EXPECT_EQ(Rect(L"r2").top, moved.top) << "as a whole layout places it";
}

// A row taken out of a long list moves the rows after it up without laying
// them out again, to where a whole layout puts them; one whose margins join
// its neighbours' is laid out with the page.
TEST_F(HTMLWindowUiTest, ARemovedRowMovesTheRowsAfterItUp) {
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, kRowsPage));
    auto view = vx::html::FindView(hwnd_);
    const vx::html::LayoutBox* otherRow = view->CurrentLayout().BoxOf(Element(L"r2"));
    const RECT r1 = Rect(L"r1"), rows = Rect(L"rows");

    ASSERT_TRUE(HTMLayoutDeleteElement(Element(L"r1")));
    EXPECT_EQ(view->CurrentLayout().BoxOf(Element(L"r2")), otherRow) << "the other row is not laid out again";
    EXPECT_EQ(Rect(L"r2").top, r1.top);
    EXPECT_EQ(Rect(L"rows").bottom, rows.bottom) << "the list keeps its height";
    const RECT moved = Rect(L"r2");
    HTMLayoutUpdateWindow(hwnd_);
    EXPECT_EQ(Rect(L"r2").top, moved.top) << "as a whole layout places it";

    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, R"(<body style="margin: 0"><div id="list" style="height: 100px">
        <p id="a" style="margin: 10px 0">a</p><p id="b" style="margin: 0">b</p><p id="c" style="margin: 10px 0">c</p>
        </div></body>)"));
    const RECT a = Rect(L"a");
    ASSERT_TRUE(HTMLayoutDeleteElement(Element(L"b")));
    EXPECT_EQ(Rect(L"c").top, a.bottom + 10) << "the margins of a and c join once b is gone";
}

// A row added at the end of a list, as the list adds a profile (a copy of
// its template put in and then filled), is laid out alone below the last one,
// where a whole layout puts it; one added first is laid out with the page.
TEST_F(HTMLWindowUiTest, AnAddedRowIsLaidOutAloneBelowTheLastOne) {
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, kRowsPage));
    auto view = vx::html::FindView(hwnd_);
    const vx::html::LayoutBox* firstRow = view->CurrentLayout().BoxOf(Element(L"r1"));
    const RECT r1 = Rect(L"r1"), r2 = Rect(L"r2");

    HELEMENT rows = Element(L"rows");
    HELEMENT copy = HTMLayoutCloneElement(Element(L"r2"));
    const unsigned end = HTMLayoutGetChildrenCount(rows);
    ASSERT_TRUE(HTMLayoutInsertElement(copy, rows, end));
    ASSERT_TRUE(HTMLayoutSetElementHtml(
        copy, HTMLPart::Outer,
        R"(<option id="r3" class="row"><table><tr><td><div class="text"><div class="title">Three</div></div></td></tr></table></option>)"));
    HTMLayout_UnuseElement(copy);
    EXPECT_EQ(view->CurrentLayout().BoxOf(Element(L"r1")), firstRow) << "the other rows are not laid out again";
    const RECT added = Rect(L"r3");
    EXPECT_EQ(added.top, r2.bottom);
    EXPECT_EQ(added.bottom - added.top, r2.bottom - r2.top);
    HTMLayoutUpdateWindow(hwnd_);
    EXPECT_EQ(Rect(L"r3").top, added.top) << "as a whole layout places it";

    HELEMENT first = HTMLayoutCloneElement(Element(L"r2"));
    ASSERT_TRUE(HTMLayoutInsertElement(first, rows, 0));
    EXPECT_EQ(Rect(L"r1").top, r1.top + (r2.bottom - r2.top)) << "the rows below move down";
    HTMLayout_UnuseElement(first);
}

// A list's current option set from the program is a change of state: the
// page keeps its layout, and the option is restyled where it is.
TEST_F(HTMLWindowUiTest, SettingAListsValueKeepsThePageLaidOut) {
    auto view = vx::html::FindView(hwnd_);
    const vx::html::LayoutBox* other = view->CurrentLayout().BoxOf(Element(L"p3"));
    VALUE value;
    ValueInit(value);
    ValueStringDataSet(value, L"2");
    ASSERT_TRUE(HTMLayoutControlSetValue(Element(L"listview"), value));
    ValueClear(value);
    EXPECT_TRUE(Element(L"p2")->State() & vx::html::kStateCurrent);
    EXPECT_EQ(view->CurrentLayout().BoxOf(Element(L"p3")), other) << "the list is not laid out again";
}

TEST_F(HTMLWindowUiTest, InlineBlocksAlignInTheirLine) {
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, R"(<body style="margin: 0"><div id="line">
        <span id="tall" style="display: inline-block; width: 10px; height: 40px"></span>
        <span id="top" style="display: inline-block; width: 10px; height: 10px; vertical-align: top"></span>
        <span id="middle" style="display: inline-block; width: 10px; height: 10px; vertical-align: middle"></span>
        <span id="bottom" style="display: inline-block; width: 10px; height: 10px; vertical-align: bottom"></span>
        <span id="base" style="display: inline-block; width: 10px; height: 10px"></span></div>
        <div id="centred"><span id="icon" style="display: inline-block; width: 16px; height: 30px; vertical-align: middle"></span></div>
        </body>)"));
    const RECT line = Rect(L"line"), tall = Rect(L"tall");
    EXPECT_EQ(Rect(L"top").top, line.top);
    EXPECT_EQ(Rect(L"bottom").bottom, line.bottom);
    EXPECT_NEAR(Rect(L"middle").top, line.top + (line.bottom - line.top - 10) / 2.0, 0.5);
    EXPECT_EQ(Rect(L"base").bottom, tall.bottom);
    // A line of nothing but a middle-aligned block is as tall as the block.
    const RECT centred = Rect(L"centred");
    EXPECT_EQ(centred.bottom - centred.top, 30);
    EXPECT_EQ(Rect(L"icon").top, centred.top);
}

TEST_F(HTMLWindowUiTest, InputsShowTheirValue) {
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, R"(<body><input id="close" type="button" name="cmd_close" value="Close">
        <input id="name" value="Home"><input id="secret" type="hidden" value="x"></body>)"));
    auto view = vx::html::FindView(hwnd_);
    const vx::html::LayoutBox* box = view->CurrentLayout().BoxOf(Element(L"close"));
    ASSERT_TRUE(box && box->runs.size() == 1);
    EXPECT_EQ(box->runs[0].text, L"Close");
    EXPECT_EQ(box->width, box->runs[0].width + 2 * 8 + 2 * 1);  // padding and border of the engine's buttons
    EXPECT_EQ(view->CurrentLayout().BoxOf(Element(L"name"))->runs[0].text, L"Home");
    EXPECT_EQ(view->CurrentLayout().BoxOf(Element(L"secret")), nullptr);
    Click(Centre(Rect(L"close")));
    ASSERT_EQ(Events().behavior.size(), 1u);
    EXPECT_EQ(Events().behavior[0].command, HTMLBehaviorCommand::ButtonClick);
}

TEST_F(HTMLWindowUiTest, NewPageLetsGoOfTheOldOne) {
    HELEMENT p1 = Element(L"p1");
    ASSERT_TRUE(HTMLayout_UseElement(p1));
    Click(Centre(Rect(L"p1")));
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, "<p id=fresh>fresh</p>"));
    EXPECT_EQ(HTMLayoutGetParentElement(p1), nullptr) << "nothing holds the old page";
    EXPECT_TRUE(HTMLayout_UnuseElement(p1));
    EXPECT_GT(Rect(L"fresh").right, 0);
}

TEST_F(HTMLWindowUiTest, PicturesOfEachKindTakeTheirSize) {
    // 3 x 2 BMP, 1 x 1 GIF, and bytes that are no picture.
    const std::string bmp(
        "\x42\x4d\x4e\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x03\x00\x00\x00\x02\x00\x00\x00"
        "\x01\x00\x18\x00\x00\x00\x00\x00\x18\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00",
        78);
    const std::string gif(
        "\x47\x49\x46\x38\x39\x61\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00"
        "\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
        35);
    HTMLayoutSetCallback(hwnd_, [&](const HTMLLoadRequest& request) {
        if (request.uri == L"BKGND.bmp") HTMLayoutDataReady(request.hwnd, request.uri, bmp);
        if (request.uri == L"dot.gif") HTMLayoutDataReady(request.hwnd, request.uri, gif);
        if (request.uri == L"bad.png") HTMLayoutDataReady(request.hwnd, request.uri, "not a picture");
    });
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, "<body><img id=bmp src='BKGND.bmp'><img id=gif src='dot.gif'>"
                                         "<img id=bad src='bad.png'><img id=scaled src='BKGND.bmp' width=30></body>"));
    struct Case {
        const wchar_t* id;
        LONG width, height;
    } cases[] = {{L"bmp", 3, 2}, {L"gif", 1, 1}, {L"bad", 0, 0}, {L"scaled", 30, 20}};
    for (const Case& c : cases) {
        RECT r = Rect(c.id);
        EXPECT_EQ(r.right - r.left, c.width) << std::string(c.id, c.id + wcslen(c.id));
        EXPECT_EQ(r.bottom - r.top, c.height) << std::string(c.id, c.id + wcslen(c.id));
    }
}

TEST_F(HTMLWindowUiTest, ButtonClickFiresItsEventsOnce) {
    Click(Centre(Rect(L"cmd_apply")));
    ASSERT_EQ(Events().behavior.size(), 1u);
    EXPECT_EQ(Events().behavior[0].command, HTMLBehaviorCommand::ButtonClick);
    EXPECT_EQ(Events().behavior[0].element, Element(L"cmd_apply"));
    ASSERT_EQ(Events().mouse.size(), 2u);
    EXPECT_EQ(Events().mouse[0].command, HTMLMouseCommand::Down);
    EXPECT_EQ(Events().mouse[1].command, HTMLMouseCommand::Up);
    EXPECT_TRUE(Events().mouse[1].handled);
    EXPECT_EQ(Events().mouse[1].target, Element(L"cmd_apply"));

    // Pressed on one button and released on another: no click.
    Events() = {};
    Send(WM_LBUTTONDOWN, Centre(Rect(L"cmd_apply")), MK_LBUTTON);
    Send(WM_LBUTTONUP, Centre(Rect(L"cmd_close")), 0);
    EXPECT_TRUE(Events().behavior.empty());
}

TEST_F(HTMLWindowUiTest, LinkClickReportsTheLinkAndPlainTextIsNotHandled) {
    Click(Centre(Rect(L"link")));
    ASSERT_EQ(Events().behavior.size(), 1u);
    EXPECT_EQ(Events().behavior[0].command, HTMLBehaviorCommand::HyperlinkClick);
    std::wstring href;
    HTMLayoutGetAttributeByName(Events().behavior[0].element, "href", href);
    EXPECT_EQ(href, L"http://example.com/");

    Events() = {};
    RECT text = Rect(L"wrap");
    Click(POINT{text.left + 2, text.top + 2});
    ASSERT_EQ(Events().mouse.size(), 2u);
    EXPECT_FALSE(Events().mouse[1].handled);
    EXPECT_EQ(Events().mouse[1].target, Element(L"wrap"));
}

TEST_F(HTMLWindowUiTest, ListviewOptionsBecomeCurrentByClickAndKeys) {
    Click(Centre(Rect(L"p2")));
    EXPECT_TRUE(Element(L"p2")->State() & vx::html::kStateCurrent);
    EXPECT_EQ(HTMLayoutGetFocusElement(hwnd_), Element(L"p2"));
    ASSERT_FALSE(Events().behavior.empty());
    EXPECT_EQ(Events().behavior[0].command, HTMLBehaviorCommand::SelectionChanged);
    EXPECT_TRUE(Events().mouse[1].handled);  // the list took the mouse up

    MSG down{hwnd_, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(HTMLayoutTranslateMessage(&down));
    EXPECT_TRUE(Element(L"p3")->State() & vx::html::kStateCurrent);
    EXPECT_FALSE(Element(L"p2")->State() & vx::html::kStateCurrent);
    MSG up{hwnd_, WM_KEYDOWN, VK_UP, 0, 0, {}};
    EXPECT_TRUE(HTMLayoutTranslateMessage(&up));
    EXPECT_TRUE(Element(L"p2")->State() & vx::html::kStateCurrent);
    MSG letter{hwnd_, WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(HTMLayoutTranslateMessage(&letter));

    Events() = {};
    Send(WM_LBUTTONDBLCLK, Centre(Rect(L"p1")), MK_LBUTTON);
    ASSERT_EQ(Events().mouse.size(), 1u);
    EXPECT_EQ(Events().mouse[0].command, HTMLMouseCommand::DoubleClick);
    EXPECT_TRUE(Events().mouse[0].handled);
    EXPECT_EQ(Events().mouse[0].target, Element(L"p1"));
}

TEST_F(HTMLWindowUiTest, DraggingMovesAnOptionWithinAndBetweenGroups) {
    // Below the option of another group: it moves there, after that option.
    RECT p3 = Rect(L"p3");
    Send(WM_LBUTTONDOWN, Centre(Rect(L"p1")), MK_LBUTTON);
    Send(WM_MOUSEMOVE, Centre(Rect(L"p2")), MK_LBUTTON);
    Send(WM_LBUTTONUP, POINT{p3.left + 5, p3.bottom - 2}, 0);
    EXPECT_EQ(Element(L"p1")->Parent(), Element(L"group_content_2"));
    EXPECT_EQ(Element(L"group_content_2")->Child(1), Element(L"p1"));
    EXPECT_TRUE(Element(L"p1")->State() & vx::html::kStateCurrent);

    // Above an option of the same group: before it.
    RECT p3Now = Rect(L"p3");
    Send(WM_LBUTTONDOWN, Centre(Rect(L"p1")), MK_LBUTTON);
    Send(WM_MOUSEMOVE, POINT{p3Now.left + 5, p3Now.top + 1}, MK_LBUTTON);
    Send(WM_LBUTTONUP, POINT{p3Now.left + 5, p3Now.top + 1}, 0);
    EXPECT_EQ(Element(L"group_content_2")->Child(0), Element(L"p1"));

    // Into an empty group.
    Send(WM_LBUTTONDOWN, Centre(Rect(L"p2")), MK_LBUTTON);
    Send(WM_MOUSEMOVE, Centre(Rect(L"group_content_3")), MK_LBUTTON);
    Send(WM_LBUTTONUP, Centre(Rect(L"group_content_3")), 0);
    EXPECT_EQ(Element(L"p2")->Parent(), Element(L"group_content_3"));

    // A press without moving drags nothing.
    Click(Centre(Rect(L"p3")));
    EXPECT_EQ(Element(L"p3")->Parent(), Element(L"group_content_2"));
}

TEST_F(HTMLWindowUiTest, ClickOnHeadingExpandsAndCollapsesSection) {
    EXPECT_TRUE(Element(L"section")->State() & vx::html::kStateCollapsed);
    Click(Centre(Rect(L"heading")));
    EXPECT_TRUE(Element(L"section")->State() & vx::html::kStateExpanded);
    RECT body = Rect(L"section_body");
    EXPECT_GT(body.bottom - body.top, 0);
    ASSERT_FALSE(Events().behavior.empty());
    EXPECT_EQ(Events().behavior.back().command, HTMLBehaviorCommand::Expanded);
    // A click in the opened body leaves it open; on the heading it closes.
    Click(Centre(body));
    EXPECT_TRUE(Element(L"section")->State() & vx::html::kStateExpanded);
    Click(Centre(Rect(L"heading")));
    EXPECT_TRUE(Element(L"section")->State() & vx::html::kStateCollapsed);
}

// The open list of a select is a window of its own under the select: the
// page around it stays as it is, and no window around it cuts it off.
TEST_F(HTMLWindowUiTest, SelectOpensItsListInAWindowOfItsOwnAndTakesTheChosenOption) {
    VALUE value;
    ValueInit(value);
    ValueStringDataSet(value, L"Work");
    ASSERT_TRUE(HTMLayoutControlSetValue(Element(L"profiles"), value));
    HTMLayoutUpdateWindow(hwnd_);
    RECT closed = Rect(L"profiles");
    EXPECT_GT(closed.bottom - closed.top, 0);
    const RECT heading = Rect(L"heading");
    auto view = vx::html::FindView(hwnd_);
    const vx::html::DropDown& list = view->Input().OpenedList();

    Click(Centre(closed));
    EXPECT_TRUE(Element(L"profiles")->State() & vx::html::kStateExpanded);
    ASSERT_TRUE(list.IsOpen());
    ASSERT_TRUE(IsWindowVisible(list.Window()));
    RECT under = closed, shown{};
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&under), 2);
    GetWindowRect(list.Window(), &shown);
    EXPECT_EQ(shown.top, under.bottom);
    EXPECT_EQ(shown.left, under.left);
    EXPECT_GE(shown.right, under.right) << "wide enough for its options";
    EXPECT_EQ(Rect(L"heading").top, heading.top) << "nothing of the page moves";
    RECT home{};
    ASSERT_TRUE(list.ElementRect(Element(L"s1"), home));
    EXPECT_EQ(shown.bottom - shown.top, 2 * (home.bottom - home.top) + 2) << "as tall as its two options and border";
    SendMessageW(list.Window(), WM_MOUSEMOVE, 0, MAKELPARAM(Centre(home).x, Centre(home).y));
    EXPECT_TRUE(Element(L"s1")->State() & vx::html::kStateHover);
    SendMessageW(list.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Centre(home).x, Centre(home).y));
    SendMessageW(list.Window(), WM_LBUTTONUP, 0, MAKELPARAM(Centre(home).x, Centre(home).y));
    EXPECT_FALSE(list.IsOpen());
    EXPECT_FALSE(IsWindowVisible(list.Window()));
    EXPECT_FALSE(Element(L"profiles")->State() & vx::html::kStateExpanded);
    EXPECT_FALSE(Element(L"s1")->State() & vx::html::kStateHover);
    EXPECT_EQ(Element(L"profiles")->ControlValue(), L"Home");
    EXPECT_EQ(Events().behavior.back().command, HTMLBehaviorCommand::SelectionChanged);

    // Opened again, a click elsewhere closes it and chooses nothing.
    Click(Centre(Rect(L"profiles")));
    ASSERT_TRUE(list.IsOpen());
    Click(Centre(Rect(L"logo")));
    EXPECT_FALSE(list.IsOpen());
    EXPECT_FALSE(Element(L"profiles")->State() & vx::html::kStateExpanded);
    EXPECT_EQ(Element(L"profiles")->ControlValue(), L"Home");
}

// With the focus on a select the keys choose, closed or open; F4 and Alt+Down
// open its list, Enter closes it, Esc closes it with the choice it opened with.
TEST_F(HTMLWindowUiTest, SelectKeysChooseOpenAndCloseItsList) {
    std::string page = "<body style='margin:0'><widget id=pick type=select><popup>";
    for (int i = 1; i <= 30; ++i) page += "<option id=o" + std::to_string(i) + " style='height:20px'>" + std::to_string(i) + "</option>";
    page += "</popup></widget><p id=after>after</p></body>";
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, page));
    HTMLayoutUpdateWindow(hwnd_);
    ASSERT_TRUE(HTMLayoutSetFocusElement(Element(L"pick")));
    auto view = vx::html::FindView(hwnd_);
    const vx::html::DropDown& list = view->Input().OpenedList();
    auto key = [&](UINT code, bool alt = false) {
        SendMessageW(hwnd_, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, code, alt ? (1 << 29) : 0);
    };
    auto value = [&] { return Element(L"pick")->ControlValue(); };
    EXPECT_EQ(SendMessageW(hwnd_, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
    key(VK_DOWN);
    EXPECT_EQ(value(), L"1");
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_UP);
    EXPECT_EQ(value(), L"2") << "the arrows choose while the list is closed";
    EXPECT_FALSE(list.IsOpen());
    key(VK_END);
    EXPECT_EQ(value(), L"30");
    key(VK_HOME);
    EXPECT_EQ(value(), L"1");

    key(VK_F4);
    ASSERT_TRUE(list.IsOpen());
    EXPECT_EQ(SendMessageW(hwnd_, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS) << "Enter and Esc are the list's";
    RECT shown{}, row{};
    GetWindowRect(list.Window(), &shown);
    ASSERT_TRUE(list.ElementRect(Element(L"o1"), row));
    EXPECT_EQ(shown.bottom - shown.top, 10 * 20 + 2) << "ten rows, then it scrolls";
    key(VK_NEXT);
    EXPECT_EQ(value(), L"10");
    key(VK_END);
    EXPECT_EQ(value(), L"30");
    RECT last{};
    ASSERT_TRUE(list.ElementRect(Element(L"o30"), last));
    EXPECT_LE(last.bottom, shown.bottom - shown.top) << "the chosen option is scrolled into sight";
    EXPECT_GE(last.top, 0);
    key(VK_ESCAPE);
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(value(), L"1") << "Esc goes back to the choice the list opened with";

    key(VK_DOWN, true);
    ASSERT_TRUE(list.IsOpen()) << "Alt+Down";
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_RETURN);
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(value(), L"3") << "Enter keeps the choice";
    // The wheel scrolls the open list; the window losing the keyboard closes it.
    key(VK_F4);
    ASSERT_TRUE(list.ElementRect(Element(L"o1"), row));
    SendMessageW(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    RECT scrolled{};
    ASSERT_TRUE(list.ElementRect(Element(L"o1"), scrolled));
    EXPECT_EQ(scrolled.top, row.top - 48);
    SendMessageW(hwnd_, WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(list.IsOpen());
}

TEST_F(HTMLWindowUiTest, WheelScrollsTheOverflowingBlock) {
    RECT before = Rect(L"line1");
    POINT at = Centre(Rect(L"scroller"));
    ClientToScreen(hwnd_, &at);
    SendMessageW(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(at.x, at.y));
    RECT after = Rect(L"line1");
    // Four lines of 30 pixels in 50 visible: at most 70 to scroll, 48 per notch.
    EXPECT_EQ(after.top, before.top - 48);
    SendMessageW(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(Rect(L"line1").top, before.top - 70);
    SendMessageW(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(5 * WHEEL_DELTA)), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(Rect(L"line1").top, before.top);
    // The scrolled content is hit where it is shown.
    SendMessageW(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(at.x, at.y));
    RECT line3 = Rect(L"line3");
    EXPECT_EQ(vx::html::FindView(hwnd_)->ElementAt(Centre(line3)), Element(L"line3"));
}

// A block that scrolls but whose height nobody gives takes the height its
// window leaves it: as the body, as a share in percent, as the last block
// under a header. Its content is then reached by the keys and the wheel.
TEST_F(HTMLWindowUiTest, BlocksSizedByTheirWindowScrollToTheirLastLine) {
    std::string lines;
    for (int i = 1; i <= 30; ++i) lines += "<p style='margin:0; height:20px' id=line" + std::to_string(i) + ">line</p>";
    struct Case {
        const char* name;
        std::string page;
        int top, bottom;  // where the scrolling block lies in the 300 x 200 window
    } cases[] = {
        {"the body", "<html><body id=box style='margin:0; padding:10px; overflow-y:auto'>" + lines + "</body></html>", 0, 200},
        {"a share in percent",
         "<html style='height:100%'><body style='margin:0; height:100%'><div style='height:50px'></div>"
         "<div id=box style='height:50%; overflow:auto'>" + lines + "</div></body></html>", 50, 150},
        {"the last block under a header",
         "<html><body style='margin:4px'><div style='height:40px'></div><div id=box style='overflow-y:auto; margin-top:6px;"
         " border:2px solid black'>" + lines + "</div></body></html>", 50, 196},
    };
    SetWindowPos(hwnd_, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, c.page));
        HTMLayoutUpdateWindow(hwnd_);
        const RECT box = Rect(L"box");
        EXPECT_EQ(box.top, c.top);
        EXPECT_EQ(box.bottom, c.bottom);
        auto view = vx::html::FindView(hwnd_);
        RECT track, thumb;
        ASSERT_TRUE(view->CurrentLayout().BoxOf(Element(L"box"))->ScrollbarRects(track, thumb));
        EXPECT_EQ(track.bottom - track.top, box.bottom - box.top - (c.bottom == 196 ? 4 : 0));

        auto key = [&](UINT code) { SendMessageW(hwnd_, WM_KEYDOWN, code, 0); };
        key(VK_END);
        EXPECT_LE(Rect(L"line30").bottom, box.bottom) << "the last line shows";
        EXPECT_GT(Rect(L"line30").bottom, box.bottom - 20);
        key(VK_HOME);
        const RECT first = Rect(L"line1");
        EXPECT_GE(first.top, box.top);
        key(VK_NEXT);
        EXPECT_LT(Rect(L"line1").top, first.top - 40) << "a page down";
        key(VK_PRIOR);
        EXPECT_EQ(Rect(L"line1").top, first.top);
        key(VK_DOWN);
        EXPECT_EQ(Rect(L"line1").top, first.top - 20);
        key(VK_UP);
        EXPECT_EQ(Rect(L"line1").top, first.top);
        POINT at = Centre(box);
        ClientToScreen(hwnd_, &at);
        SendMessageW(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(at.x, at.y));
        EXPECT_EQ(Rect(L"line1").top, first.top - 48);
    }
    // Content shorter than the window leaves the block as tall as its content.
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, "<body id=box style='margin:0; overflow-y:auto'><p style='margin:0; height:20px'>one</p></body>"));
    HTMLayoutUpdateWindow(hwnd_);
    EXPECT_EQ(Rect(L"box").bottom, 20);
    EXPECT_FALSE(vx::html::FindView(hwnd_)->CurrentLayout().BoxOf(Element(L"box"))->scrollbar);
    MSG end{hwnd_, WM_KEYDOWN, VK_END, 0, 0, {}};
    EXPECT_FALSE(HTMLayoutTranslateMessage(&end)) << "nothing to scroll";
}

TEST_F(HTMLWindowUiTest, BackgroundPicturesArePlacedAndRepeated) {
    Pump();
    // Red at alpha 200 over white.
    auto isPicture = [](COLORREF c) { return GetRValue(c) >= 250 && GetGValue(c) >= 50 && GetGValue(c) <= 60; };
    auto isWhite = [](COLORREF c) { return c == RGB(255, 255, 255); };
    auto pixel = [this](int x, int y) { return WindowPixel(hwnd_, x, y); };
    const RECT corner = Rect(L"corner"), band = Rect(L"band");
    // No repeat, at the bottom right: 20 x 10 pixels there and nothing elsewhere.
    EXPECT_PRED1(isPicture, pixel(corner.right - 1, corner.bottom - 1));
    EXPECT_PRED1(isPicture, pixel(corner.right - 20, corner.bottom - 10));
    EXPECT_PRED1(isWhite, pixel(corner.right - 21, corner.bottom - 1));
    EXPECT_PRED1(isWhite, pixel(corner.right - 1, corner.bottom - 11));
    EXPECT_PRED1(isWhite, pixel(corner.left, corner.top));
    // Repeated across, 5 pixels down, and not beyond its 10 rows.
    for (int x : {0, 19, 20, 55, 99}) EXPECT_PRED1(isPicture, pixel(band.left + x, band.top + 5)) << x;
    EXPECT_PRED1(isPicture, pixel(band.left + 50, band.top + 14));
    EXPECT_PRED1(isWhite, pixel(band.left + 50, band.top + 4));
    EXPECT_PRED1(isWhite, pixel(band.left + 50, band.top + 15));
}

TEST_F(HTMLWindowUiTest, HoverFollowsTheMouse) {
    Send(WM_MOUSEMOVE, Centre(Rect(L"cmd_apply")), 0);
    EXPECT_TRUE(Element(L"cmd_apply")->State() & vx::html::kStateHover);
    EXPECT_TRUE(Element(L"toolbar")->State() & vx::html::kStateHover);
    Send(WM_MOUSEMOVE, Centre(Rect(L"cmd_close")), 0);
    EXPECT_FALSE(Element(L"cmd_apply")->State() & vx::html::kStateHover);
    EXPECT_TRUE(Element(L"cmd_close")->State() & vx::html::kStateHover);
    SendMessageW(hwnd_, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(Element(L"cmd_close")->State() & vx::html::kStateHover);
    EXPECT_FALSE(Element(L"toolbar")->State() & vx::html::kStateHover);
}

TEST_F(HTMLWindowUiTest, KeysScrollTheCurrentOptionIntoView) {
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, vx::html::fixture::kLongListPage));
    HTMLayoutUpdateWindow(hwnd_);
    const RECT list = Rect(L"list");
    Click(Centre(Rect(L"o2")));
    for (int i = 0; i < 3; ++i) {
        MSG down{hwnd_, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
        ASSERT_TRUE(HTMLayoutTranslateMessage(&down));
    }
    ASSERT_TRUE(Element(L"o5")->State() & vx::html::kStateCurrent);
    EXPECT_EQ(Rect(L"o5").bottom, list.bottom - 1);  // scrolled just far enough
    for (int i = 0; i < 4; ++i) {
        MSG up{hwnd_, WM_KEYDOWN, VK_UP, 0, 0, {}};
        ASSERT_TRUE(HTMLayoutTranslateMessage(&up));
    }
    EXPECT_TRUE(Element(L"o1")->State() & vx::html::kStateCurrent);
    EXPECT_EQ(Rect(L"o1").top, list.top + 1);
}

TEST_F(HTMLWindowUiTest, ScrollBarPagesAndDragsItsThumb) {
    const RECT lineBefore = Rect(L"line1");
    auto view = vx::html::FindView(hwnd_);
    const vx::html::LayoutBox* box = view->CurrentLayout().BoxOf(Element(L"scroller"));
    RECT track, thumb;
    ASSERT_TRUE(box && box->ScrollbarRects(track, thumb));
    EXPECT_EQ(track.right - track.left, 16);
    // A click on the track below the thumb scrolls by a page, at most to the end.
    Click(POINT{track.left + 8, track.bottom - 1});
    EXPECT_EQ(Rect(L"line1").top, lineBefore.top - 50);
    Click(POINT{track.left + 8, track.bottom - 1});
    EXPECT_EQ(Rect(L"line1").top, lineBefore.top - 70);
    // The thumb dragged back to the top.
    box = view->CurrentLayout().BoxOf(Element(L"scroller"));
    ASSERT_TRUE(box->ScrollbarRects(track, thumb));
    POINT grip = Centre(thumb);
    Send(WM_LBUTTONDOWN, grip, MK_LBUTTON);
    Send(WM_MOUSEMOVE, POINT{grip.x, grip.y - 100}, MK_LBUTTON);
    Send(WM_LBUTTONUP, POINT{grip.x, grip.y - 100}, 0);
    EXPECT_EQ(Rect(L"line1").top, lineBefore.top);
    EXPECT_TRUE(Events().behavior.empty()) << "the scroll bar is no element to click";
}

TEST_F(HTMLWindowUiTest, TitleBecomesTheTooltip) {
    Send(WM_MOUSEMOVE, Centre(Rect(L"cmd_apply")), 0);
    HWND tooltip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
    while (tooltip && GetWindow(tooltip, GW_OWNER) != hwnd_) tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr);
    ASSERT_NE(tooltip, nullptr);
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Apply the profile");
}

TEST_F(HTMLWindowUiTest, HandlerMarksEventsHandledForThoseAfterIt) {
    struct Taker : HTMLEventHandler {
        bool HandleMouse(HTMLMouseParams&) override { return true; }
        bool HandleBehaviorEvent(HTMLBehaviorParams&) override { return true; }
    } taker;
    ASSERT_TRUE(HTMLayoutWindowDetachEventHandler(hwnd_, &recorder_));
    ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &taker));
    ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &recorder_));
    RECT text = Rect(L"wrap");
    Click(POINT{text.left + 2, text.top + 2});  // plain text: no element handles it
    ASSERT_EQ(Events().mouse.size(), 2u);
    EXPECT_TRUE(Events().mouse[0].handled);
    EXPECT_TRUE(Events().mouse[1].handled);
    Click(Centre(Rect(L"cmd_close")));
    ASSERT_EQ(Events().behavior.size(), 1u);
    EXPECT_TRUE(Events().behavior[0].handled);
    HTMLayoutWindowDetachEventHandler(hwnd_, &taker);
}

TEST_F(HTMLWindowUiTest, WindowDestroyedByAHandlerEndsTheEvents) {
    struct Closer : HTMLEventHandler {
        bool HandleBehaviorEvent(HTMLBehaviorParams&) override {
            DestroyWindow(window);
            return true;
        }
        HWND window;
    } closer;
    closer.window = hwnd_;
    ASSERT_TRUE(HTMLayoutWindowDetachEventHandler(hwnd_, &recorder_));
    ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &closer));
    ASSERT_TRUE(HTMLayoutWindowAttachEventHandler(hwnd_, &recorder_));
    Click(Centre(Rect(L"cmd_apply")));
    EXPECT_FALSE(IsWindow(hwnd_));
    ASSERT_EQ(Events().mouse.size(), 1u) << "the press only";
    EXPECT_TRUE(Events().behavior.empty());
}

TEST_F(HTMLWindowUiTest, DetachedHandlerHearsNothing) {
    ASSERT_TRUE(HTMLayoutWindowDetachEventHandler(hwnd_, &recorder_));
    Click(Centre(Rect(L"cmd_apply")));
    EXPECT_TRUE(Events().mouse.empty());
    EXPECT_FALSE(HTMLayoutWindowDetachEventHandler(hwnd_, &recorder_));
}

TEST_F(HTMLWindowUiTest, HostilePagesAreLaidOutAndPainted) {
    // As deep as a tree gets, in blocks, inline blocks, tables and inline
    // elements; a cell that spans a thousand columns; a word wider than the window.
    std::string page = "<body>";
    for (int i = 0; i < 300; ++i) page += i % 3 == 0 ? "<div style='padding-left:1px'>" : i % 3 == 1 ? "<span style='display:inline-block'>" : "<b>";
    page += "deep";
    for (int i = 0; i < 40; ++i) page += "<table><tr><td colspan=100000>x<td>y";
    page += "<p id=long>" + std::string(5000, 'w') + "</p>";
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, page));
    HTMLayoutUpdateWindow(hwnd_);
    Click(POINT{50, 50});
    EXPECT_GT(HTMLayoutGetMinWidth(hwnd_), 420u);
    RECT longWord = Rect(L"long");
    EXPECT_GT(longWord.right - longWord.left, 0);
}

TEST(HtmlMinimumSize, FixedPageIsExact) {
    HWND hwnd = CreateWindowExW(0, HTMLayoutClassNameW(), L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_TRUE(HTMLayoutLoadHtml(hwnd, vx::html::fixture::kFixedPage));
    const unsigned width = HTMLayoutGetMinWidth(hwnd);
    EXPECT_EQ(width, 320u + 10 + 4 + 6);
    EXPECT_EQ(HTMLayoutGetMinHeight(hwnd, width), 200u + 10 + 4 + 6);
    // Text wraps to the narrowest width no word overflows.
    HTMLayoutLoadHtml(hwnd, "<body style='margin:0'><p style='margin:0'>aaaa aaaaaaaa aa</p></body>");
    const unsigned narrow = HTMLayoutGetMinWidth(hwnd);
    EXPECT_GT(narrow, 0u);
    EXPECT_GT(HTMLayoutGetMinHeight(hwnd, narrow), HTMLayoutGetMinHeight(hwnd, 1000));
    DestroyWindow(hwnd);
    EXPECT_EQ(vx::html::FindView(hwnd), nullptr);
    EXPECT_EQ(HTMLayoutGetMinWidth(hwnd), 0u);
}

// A dialog that hosts the engine in its own procedure and turns itself into
// a layered window, as the skinned dialogs do.
INT_PTR CALLBACK HostingDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    BOOL handled = FALSE;
    LRESULT result = HTMLayoutProcND(dialog, message, wParam, lParam, &handled);
    if (handled) {
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
        return TRUE;
    }
    if (message == WM_INITDIALOG) {
        SetWindowLongW(dialog, GWL_EXSTYLE, GetWindowLongW(dialog, GWL_EXSTYLE) | WS_EX_LAYERED);
        return TRUE;
    }
    return FALSE;
}

TEST(HtmlDialogHost, LayeredDialogShowsItsPage) {
    struct {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } form{{WS_POPUP, 0, 0, 20, 20, 200, 100}, 0, 0, 0};
    HWND dialog = CreateDialogIndirectParamW(nullptr, &form.header, nullptr, HostingDialog, 0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(HTMLayoutLoadHtml(dialog, vx::html::fixture::kFixedPage));
    SetWindowPos(dialog, HWND_TOPMOST, 30, 30, static_cast<int>(HTMLayoutGetMinWidth(dialog)), 220,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    HTMLayoutUpdateWindow(dialog);
    Pump(100);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(dialog, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 255);
    RECT rect{};
    GetWindowRect(dialog, &rect);
    // The page's background shows at the dialog's bottom right corner, beside the block.
    EXPECT_TRUE(PixelBecomes(rect.right - 2, rect.bottom - 2, [](COLORREF c) { return c == RGB(0x20, 0xc0, 0x40); }));
    vx::testing::SaveScreenshot(dialog, L"html_window_layered.png");
    DestroyWindow(dialog);
    EXPECT_EQ(vx::html::FindView(dialog), nullptr);
}

}  // namespace
