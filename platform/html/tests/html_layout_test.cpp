// Pages of plain CSS laid out in the engine's window as a browser lays them
// out. Each expected rectangle is followed by the one a browser gives for the
// same page at the same viewport width, with the same font (DejaVu Sans, which
// the test prefix holds for these pages), before rounding to whole pixels. The
// text of an inline element reaches to the next whole pixel.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <string>

#include "html/html_document.h"
#include "html/html_layout.h"
#include "html/html_node.h"
#include "html/html_text.h"
#include "html/html_view.h"
#include "html/htmlayout.h"
#include "html_test_support.h"
#include "screenshot.h"
#include "window_fixture_page.h"

namespace {

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class HTMLLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd_ = CreateWindowExW(0, HTMLayoutClassNameW(), L"layout", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        HTMLayoutSetCallback(hwnd_, [](const HTMLLoadRequest& request) {
            if (request.uri == L"res:logo.png") HTMLayoutDataReady(request.hwnd, request.uri, vx::html::fixture::kLogoPng);
        });
    }
    void TearDown() override { DestroyWindow(hwnd_); }

    void Load(const char* body) {
        const std::string page =
            std::string("<!DOCTYPE html><html><body style=\"margin:0; font: 12px 'DejaVu Sans'\">") + body + "</body></html>";
        ASSERT_TRUE(HTMLayoutLoadHtml(hwnd_, page));
        HTMLayoutUpdateWindow(hwnd_);
    }

    struct Expected {
        const wchar_t* id;
        RECT rect;
    };
    void ExpectRects(std::initializer_list<Expected> expected) {
        std::shared_ptr<vx::html::View> view = vx::html::FindView(hwnd_);
        ASSERT_TRUE(view);
        for (const Expected& e : expected) {
            RECT actual{};
            const std::wstring id(e.id);
            EXPECT_TRUE(view->ElementRect(vx::html::fixture::FindById(HTMLayoutGetRootElement(hwnd_), id), actual));
            EXPECT_EQ(Text(actual), Text(e.rect)) << "#" << std::string(id.begin(), id.end());
        }
    }

    HWND hwnd_ = nullptr;
};

// A column of given width keeps it, spare width goes to the columns without one,
// a width in percent is of the table, and a spanning cell widens its columns in
// proportion to their widths.
// The height asked for a width is the height of the page laid out at that
// width, also where blocks of given height clip a long content that the
// height measure need not lay out, and where an inline block takes its
// baseline from such content.
TEST_F(HTMLLayoutTest, TheMeasuredHeightIsTheLaidOutHeight) {
    std::string longList;
    for (int i = 0; i < 200; ++i) longList += "<p style='margin: 3px'>Profile " + std::to_string(i) + "</p>";
    const std::string pages[] = {
        "<div style='height: 40px; overflow: auto'>" + longList + "</div><p>after</p>",
        "<table><tr><td><div style='height: 120px; overflow: hidden; padding: 5px'>" + longList +
            "</div></td><td>beside</td></tr></table>",
        "<div>text <span style='display: inline-block'><div style='height: 30px; overflow: hidden; font-size: 30px'>"
        "Big<br>Big<br>Big</div></span> more</div>",
        "<div style='height: 20px; overflow: hidden; min-height: 50px; border: 2px solid'>" + longList + "</div>",
    };
    for (const std::string& page : pages) {
        Load(page.c_str());
        auto view = vx::html::FindView(hwnd_);
        ASSERT_TRUE(view);
        const vx::html::LayoutBox* root = view->CurrentLayout().Root();
        ASSERT_NE(root, nullptr);
        const float laidOut = std::ceil(root->height + root->margin.top + root->margin.bottom);
        EXPECT_EQ(HTMLayoutGetMinHeight(hwnd_, 500), static_cast<unsigned>(laidOut)) << page.substr(0, 120);
    }
}

TEST_F(HTMLLayoutTest, TableColumnsKeepTheirGivenWidths) {
    Load(R"html(<table id=t1 style="border-spacing:0; width:400px"><tr><td id=a style="width:100px">x</td><td id=b>yy</td><td id=c>zzzz zzzz</td></tr></table>
<table id=t2 style="border-spacing:0; width:400px"><tr><td id=p style="width:25%">x</td><td id=q>y</td></tr></table>
<table id=t3 style="border-spacing:0"><tr><td id=s1 style="width:50px">a</td><td id=s2 style="width:150px">b</td></tr>
<tr><td id=sp colspan=2><div style="width:400px; height:4px"></div></td></tr></table>
<table id=t4 style="border-spacing:0"><tr><td id=u1><div style="width:20px;height:4px"></div></td><td id=u2><div style="width:60px;height:4px"></div></td></tr>
<tr><td id=sp2 colspan=2><div style="width:162px; height:4px"></div></td></tr></table>)html");
    ExpectRects({
        {L"t1", {0, 0, 400, 16}},  // browser: 0,0,400,16
        {L"a", {0, 0, 102, 16}},  // browser: 0,0,102,16
        {L"b", {102, 0, 169, 16}},  // browser: 102,0,168.67,16
        {L"c", {169, 0, 400, 16}},  // browser: 168.67,0,400,16
        {L"t2", {0, 16, 400, 32}},  // browser: 0,16,400,32
        {L"p", {0, 16, 100, 32}},  // browser: 0,16,100,32
        {L"q", {100, 16, 400, 32}},  // browser: 100,16,400,32
        {L"t3", {0, 32, 402, 54}},  // browser: 0,32,402,54
        {L"s1", {0, 32, 102, 48}},  // browser: 0,32,102.47,48
        {L"s2", {102, 32, 402, 48}},  // browser: 102.47,32,402,48
        {L"sp", {0, 48, 402, 54}},  // browser: 0,48,402,54
        {L"t4", {0, 54, 164, 66}},  // browser: 0,54,164,66
        {L"u1", {0, 54, 43, 60}},  // browser: 0,54,42.94,60
        {L"u2", {43, 54, 164, 60}},  // browser: 42.94,54,164,60
        {L"sp2", {0, 60, 164, 66}},  // browser: 0,60,164,66
    });
}

// With no border or padding between them, a block's first and last children
// share their margins with it, through several levels; padding or overflow keeps them apart.
TEST_F(HTMLLayoutTest, MarginsOfFirstAndLastChildrenJoinTheirParents) {
    Load(R"html(<div id=m1 style="background:#eee"><div id=m2 style="margin-top:20px;height:10px"></div><div id=m3 style="margin-bottom:15px;height:10px"></div></div>
<div id=m4 style="height:10px; margin-top:5px"></div>
<div id=m5 style="padding-top:1px"><div id=m6 style="margin-top:20px;height:10px"></div></div>
<div id=m7 style="margin-top:8px"><div id=m8 style="margin-top:12px"><div id=m9 style="margin-top:4px;height:10px"></div></div>text</div>
<div id=m10 style="overflow:hidden"><div id=m11 style="margin-top:7px;height:10px"></div></div>)html");
    ExpectRects({
        {L"m1", {0, 20, 500, 40}},  // browser: 0,20,500,40
        {L"m2", {0, 20, 500, 30}},  // browser: 0,20,500,30
        {L"m3", {0, 30, 500, 40}},  // browser: 0,30,500,40
        {L"m4", {0, 55, 500, 65}},  // browser: 0,55,500,65
        {L"m5", {0, 65, 500, 96}},  // browser: 0,65,500,96
        {L"m6", {0, 86, 500, 96}},  // browser: 0,86,500,96
        {L"m7", {0, 108, 500, 132}},  // browser: 0,108,500,132
        {L"m8", {0, 108, 500, 118}},  // browser: 0,108,500,118
        {L"m9", {0, 108, 500, 118}},  // browser: 0,108,500,118
        {L"m10", {0, 132, 500, 149}},  // browser: 0,132,500,149
        {L"m11", {0, 139, 500, 149}},  // browser: 0,139,500,149
    });
}

// The margins of an empty block meet through it, and with those around it.
TEST_F(HTMLLayoutTest, MarginsMeetThroughEmptyBlocks) {
    Load(R"html(<div id=e1 style="height:10px"></div><p id=e2></p><div id=e3 style="margin-top:5px;height:10px"></div>
<div id=e4 style="margin-top:8px"><div id=e5 style="margin:20px 0"></div></div><div id=e6 style="height:10px"></div>
<div id=e7 style="background:#eee"><div id=e8 style="margin-top:6px"></div><div id=e9 style="margin-top:4px;height:10px"></div></div>)html");
    ExpectRects({
        {L"e1", {0, 0, 500, 10}},   // browser: 0,0,500,10
        {L"e2", {0, 22, 500, 22}},  // browser: 0,22,500,22
        {L"e3", {0, 22, 500, 32}},  // browser: 0,22,500,32
        {L"e4", {0, 52, 500, 52}},  // browser: 0,52,500,52
        {L"e5", {0, 52, 500, 52}},  // browser: 0,52,500,52
        {L"e6", {0, 52, 500, 62}},  // browser: 0,52,500,62
        {L"e7", {0, 68, 500, 78}},  // browser: 0,68,500,78
        {L"e8", {0, 68, 500, 68}},  // browser: 0,68,500,68
        {L"e9", {0, 68, 500, 78}},  // browser: 0,68,500,78
    });
}

// An inline block sits on the baseline of its last line; one without lines, or
// one that clips, on its bottom margin edge.
TEST_F(HTMLLayoutTest, InlineBlocksSitOnTheBaselineOfTheirLastLine) {
    Load(R"html(<div id=line style="line-height:20px"><span id=ib style="display:inline-block; padding:5px; border:1px solid; line-height:14px">mini<br>bus</span> <span id=empty style="display:inline-block;width:20px;height:20px;background:red"></span> <span id=hid style="display:inline-block;overflow:hidden;height:30px;line-height:14px">clip</span> <span id=text>on line</span></div>)html");
    ExpectRects({
        {L"line", {0, 0, 500, 40}},  // browser: 0,0,500,40
        {L"ib", {0, 0, 38, 40}},  // browser: 0,0,37.97,40
        {L"empty", {42, 11, 62, 31}},  // browser: 41.8,11,61.8,31
        {L"hid", {66, 1, 86, 31}},  // browser: 65.63,1,86.52,31
        {L"text", {90, 20, 131, 34}},  // browser: 90.34,20,130.77,34
    });
}

// A line holding only a box or a picture still keeps the descent and line height
// of its block's font.
TEST_F(HTMLLayoutTest, LinesKeepTheStrutOfTheirBlock) {
    Load(R"html(<div id=s1 style="font-size:20px"><span id=box style="display:inline-block;width:30px;height:30px;background:red"></span></div>
<div id=s2><img id=pic src="res:logo.png"></div>
<div id=s3 style="line-height:40px"><span id=box3 style="display:inline-block;width:30px;height:10px;background:red"></span></div>)html");
    ExpectRects({
        {L"s1", {0, 0, 500, 35}},  // browser: 0,0,500,35
        {L"box", {0, 0, 30, 30}},  // browser: 0,0,30,30
        {L"s2", {0, 35, 500, 49}},  // browser: 0,35,500,49
        {L"pic", {0, 36, 20, 46}},  // browser: 0,36,20,46
        {L"s3", {0, 49, 500, 89}},  // browser: 0,49,500,89
        {L"box3", {0, 63, 30, 73}},  // browser: 0,63,30,73
    });
}

// Shrink-to-fit boxes, a button and centred text as wide as the fractional
// advances of their text and the kerning of its pairs of letters make them.
TEST_F(HTMLLayoutTest, TextIsMeasuredInFractionsOfAPixel) {
    Load(R"html(<span id=w style="display:inline-block">Sometimes the words drift apart</span><br>
<span id=w2 style="display:inline-block; font-size: 13px">Apply the selected profile now</span><br>
<button id=btn style="font: 12px 'DejaVu Sans'; padding: 2px 8px; border: 1px solid #707070; margin:0">Restore the previous one</button>
<div style="text-align:center; width:300px"><span id=c style="display:inline-block">Centred text wants a middle</span></div>
<div id=bold style="float:left; font-weight:bold">Bold Words Wander Widely</div>)html");
    ExpectRects({
        {L"w", {0, 0, 195, 14}},  // browser: 0,0,194.67,14
        {L"w2", {0, 14, 197, 29}},  // browser: 0,14,197.34,29
        {L"btn", {0, 29, 168, 49}},  // browser: 0,29,168.31,49
        {L"c", {65, 49, 235, 63}},  // browser: 64.63,49,235.38,63
        {L"bold", {0, 63, 183, 77}},  // browser: 0,63,183.45,77
    });
}

// Cells centre their content vertically unless told otherwise.
TEST_F(HTMLLayoutTest, TableCellsCentreTheirContent) {
    Load(R"html(<table style="border-spacing:0"><tr><td id=tall style="height:60px; width:20px">x</td><td id=cell><div id=mid style="height:10px;width:30px"></div></td><td id=top style="vertical-align:top"><div id=topc style="height:10px;width:30px"></div></td></tr></table>)html");
    ExpectRects({
        {L"tall", {0, 0, 22, 62}},  // browser: 0,0,22,62
        {L"cell", {22, 0, 54, 62}},  // browser: 22,0,54,62
        {L"mid", {23, 26, 53, 36}},  // browser: 23,26,53,36
        {L"top", {54, 0, 86, 62}},  // browser: 54,0,86,62
        {L"topc", {55, 1, 85, 11}},  // browser: 55,1,85,11
    });
}

// A picture of display block stands on a line of its own and is centred by auto
// margins; an inline one stays on the line.
TEST_F(HTMLLayoutTest, PicturesOfDisplayBlockAreBlocks) {
    Load(R"html(<div style="width:300px">before<img id=bimg src="res:logo.png" style="display:block"><img id=cimg src="res:logo.png" style="display:block; margin: 4px auto"><span id=afterimg>after</span> <img id=iimg src="res:logo.png"></div>)html");
    ExpectRects({
        {L"bimg", {0, 14, 20, 24}},  // browser: 0,14,20,24
        {L"cimg", {140, 28, 160, 38}},  // browser: 140,28,160,38
        {L"afterimg", {0, 42, 29, 56}},  // browser: 0,42,28.39,56
        {L"iimg", {32, 43, 52, 53}},  // browser: 32.22,43,52.22,53
    });
}

// Floats go to their side, the lines beside them (also in the next block) are
// shortened, clear moves a block below them, and a block that clips holds its floats.
TEST_F(HTMLLayoutTest, FloatsShortenTheLinesBesideThem) {
    Load(R"html(<div id=fc style="width:300px; line-height:16px">
<div id=fl style="float:left;width:50px;height:40px"></div><img id=fr src="res:logo.png" style="float:right; margin-left:5px"><span id=w1 style="display:inline-block;width:80px;height:10px"></span> <span id=w2 style="display:inline-block;width:80px;height:10px"></span> <span id=w3 style="display:inline-block;width:80px;height:10px"></span> <span id=w4 style="display:inline-block;width:80px;height:10px"></span>
<p id=pp style="margin:0"><span id=w5 style="display:inline-block;width:200px;height:10px"></span></p>
<div id=cl style="clear:left;height:10px"></div>
<div id=about style="background:#eee">Text<button id=ok style="float:right; width:75px; height:23px; padding:0; border:0; margin:0">OK</button></div>
<div id=after style="height:5px"></div>
</div>
<div id=holder style="overflow:hidden; width:200px"><div id=f2 style="float:left; width:30px; height:50px"></div></div>)html");
    ExpectRects({
        {L"fc", {0, 0, 300, 79}},  // browser: 0,0,300,79
        {L"fl", {0, 0, 50, 40}},  // browser: 0,0,50,40
        {L"fr", {280, 0, 300, 10}},  // browser: 280,0,300,10
        {L"w1", {50, 2, 130, 12}},  // browser: 50,2,130,12
        {L"w2", {134, 2, 214, 12}},  // browser: 133.83,2,213.83,12
        {L"w3", {50, 18, 130, 28}},  // browser: 50,18,130,28
        {L"w4", {134, 18, 214, 28}},  // browser: 133.83,18,213.83,28
        {L"pp", {0, 32, 300, 48}},  // browser: 0,32,300,48
        {L"w5", {50, 34, 250, 44}},  // browser: 50,34,250,44
        {L"cl", {0, 48, 300, 58}},  // browser: 0,48,300,58
        {L"about", {0, 58, 300, 74}},  // browser: 0,58,300,74
        {L"ok", {225, 58, 300, 81}},  // browser: 225,58,300,81
        {L"after", {0, 74, 300, 79}},  // browser: 0,74,300,79
        {L"holder", {0, 79, 200, 129}},  // browser: 0,79,200,129
        {L"f2", {0, 79, 30, 129}},  // browser: 0,79,30,129
    });
}

// Blocks that hold their own floats (a block that clips, a table) go beside
// the floats around them.
TEST_F(HTMLLayoutTest, BlocksThatHoldTheirFloatsGoBesideFloats) {
    Load(R"html(<div style="width:300px"><div id=icon style="float:left;width:40px;height:40px;margin-right:6px"></div><div id=media style="overflow:hidden;height:20px"></div><table id=tbl style="border-spacing:0"><tr><td id=tcell><div style="width:30px;height:6px"></div></td></tr></table><div id=below style="overflow:hidden;height:10px"></div></div>)html");
    ExpectRects({
        {L"icon", {0, 0, 40, 40}},      // browser: 0,0,40,40
        {L"media", {46, 0, 300, 20}},   // browser: 46,0,300,20
        {L"tbl", {46, 20, 78, 28}},     // browser: 46,20,78,28
        {L"tcell", {46, 20, 78, 28}},   // browser: 46,20,78,28
        {L"below", {46, 28, 300, 38}},  // browser: 46,28,300,38
    });
}

// Thousands of floats in a row, each too wide to go beside the one before:
// each goes below the last, found without climbing past all those above it.
TEST_F(HTMLLayoutTest, ThousandsOfFloatsStackUnderEachOther) {
    std::string page = "<div style='width:400px'>";
    for (int i = 0; i < 3000; ++i) page += "<div style='float:left; width:300px; height:2px'></div>";
    page += "<div id=last style='float:right; width:300px; height:2px'></div></div>";
    Load(page.c_str());
    ExpectRects({{L"last", {100, 6000, 400, 6002}}});
}

// A style change inside a block of fixed height beside a float keeps its lines
// beside the float.
TEST_F(HTMLLayoutTest, ChangeBesideAFloatKeepsItsLinesThere) {
    Load(R"html(<div style="float:left; width:50px; height:100px"></div>
<div id=fixed style="height:40px"><span id=word style="display:inline-block; width:30px; height:10px"></span></div>)html");
    ExpectRects({{L"word", {50, 1, 80, 11}}});
    ASSERT_TRUE(HTMLayoutSetStyleAttribute(vx::html::fixture::FindById(HTMLayoutGetRootElement(hwnd_), L"word"), "width", L"40px"));
    HTMLayoutUpdateElementEx(vx::html::fixture::FindById(HTMLayoutGetRootElement(hwnd_), L"word"), kUpdateResetStyleThis);
    ExpectRects({{L"word", {50, 1, 90, 11}}});
}

// Where two sides of different colours meet, each takes its side of the
// corner's diagonal.
TEST_F(HTMLLayoutTest, BorderCornersAreMitred) {
    Load(R"html(<div id=box style="width:20px; height:20px; border-style:solid; border-width:10px;
                border-color:red lime blue yellow"></div>
<div id=thin style="width:20px; height:20px; border-style:solid; border-width:4px 0 0 12px; border-color:red yellow"></div>)html");
    UpdateWindow(hwnd_);
    vx::testing::SaveScreenshot(hwnd_, L"html_layout_borders.png");
    HDC dc = GetDC(hwnd_);
    struct Probe {
        int x, y;
        COLORREF color;
    } probes[] = {
        {7, 2, RGB(255, 0, 0)},   {2, 7, RGB(255, 255, 0)},  // top left
        {32, 2, RGB(255, 0, 0)},  {37, 7, RGB(0, 255, 0)},   // top right
        {2, 32, RGB(255, 255, 0)}, {7, 37, RGB(0, 0, 255)},  // bottom left
        {37, 32, RGB(0, 255, 0)}, {32, 37, RGB(0, 0, 255)},  // bottom right
        {20, 5, RGB(255, 0, 0)},  {5, 20, RGB(255, 255, 0)}, // the sides themselves
        // a corner three times wider than tall: its diagonal is shallow
        {5, 41, RGB(255, 0, 0)},  {3, 41, RGB(255, 255, 0)}, {11, 43, RGB(255, 0, 0)}, {8, 43, RGB(255, 255, 0)},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(GetPixel(dc, probe.x, probe.y), probe.color) << probe.x << "," << probe.y;
    ReleaseDC(hwnd_, dc);
}

// A character beyond the first plane is drawn as one glyph: in a font that
// lacks it, one empty box (two upright strokes across its middle), never one
// box for each of its two UTF-16 units.
TEST_F(HTMLLayoutTest, ACharacterBeyondTheFirstPlaneIsDrawnAsOneGlyph) {
    Load(R"html(<div id=smile style="font: 40px Tahoma; color: black; background: white">😀</div>
<div id=letters style="font: 40px Tahoma; color: black; background: white">😀Ш😀</div>)html");
    UpdateWindow(hwnd_);
    vx::testing::SaveScreenshot(hwnd_, L"html_layout_beyond_first_plane.png");
    HDC dc = GetDC(hwnd_);
    auto strokesAcross = [&](const wchar_t* id) {
        RECT box{};
        auto* element = vx::html::fixture::FindById(HTMLayoutGetRootElement(hwnd_), id);
        EXPECT_TRUE(vx::html::FindView(hwnd_)->ElementRect(element, box));
        const int y = (box.top + box.bottom) / 2;
        int strokes = 0;
        bool dark = false;
        for (int x = box.left; x < box.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            const bool now = GetRValue(c) + GetGValue(c) + GetBValue(c) < 384;
            if (now && !dark) ++strokes;
            dark = now;
        }
        return strokes;
    };
    EXPECT_EQ(strokesAcross(L"smile"), 2);
    EXPECT_EQ(strokesAcross(L"letters"), 2 + 3 + 2) << "a box, the three upright strokes of Sha, a box";
    ReleaseDC(hwnd_, dc);
}

// A picture repeated down, or both ways from a place left of and above the
// box, covers exactly its column or the whole box.
TEST_F(HTMLLayoutTest, RepeatedPicturesCoverTheirAxes) {
    Load(R"html(<div style="width:100px; height:50px; background: white url(res:logo.png) repeat-y 30px 5px"></div>
<div style="width:100px; height:50px; background: white url(res:logo.png) repeat -5px -3px"></div>)html");
    UpdateWindow(hwnd_);
    vx::testing::SaveScreenshot(hwnd_, L"html_layout_backgrounds.png");
    HDC dc = GetDC(hwnd_);
    // Red at alpha 200 over white.
    auto isPicture = [&](int x, int y) {
        const COLORREF c = GetPixel(dc, x, y);
        return GetRValue(c) >= 250 && GetGValue(c) >= 50 && GetGValue(c) <= 60;
    };
    for (int y : {0, 4, 5, 27, 49}) {
        EXPECT_TRUE(isPicture(30, y)) << y;
        EXPECT_TRUE(isPicture(49, y)) << y;
        EXPECT_FALSE(isPicture(29, y)) << y;
        EXPECT_FALSE(isPicture(50, y)) << y;
    }
    for (POINT p : {POINT{0, 50}, POINT{99, 50}, POINT{0, 99}, POINT{99, 99}, POINT{57, 73}})
        EXPECT_TRUE(isPicture(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_FALSE(isPicture(100, 75));
    ReleaseDC(hwnd_, dc);
}

// Each layout answers for the boxes it made: an element moved into another
// page has only that page's box, whatever becomes of the layout it left.
// A block that scrolls once its content overflows lays that content out
// beside its scroll bar, also when the overflow is found deep inside it; a
// margin below zero that pulls the content back leaves it without one.
TEST_F(HTMLLayoutTest, AScrollingBlockTakesItsScrollBarOnlyWhenItsContentOverflows) {
    Load(R"html(<div id=s1 style="height:100px; overflow:auto"><div><div id=a1 style="height:60px"></div><div id=b1 style="height:60px"></div><div id=c1 style="height:20px"></div></div></div>)html");
    ExpectRects({{L"s1", {0, 0, 500, 100}}, {L"a1", {0, 0, 484, 60}}, {L"b1", {0, 60, 484, 120}}, {L"c1", {0, 120, 484, 140}}});
    Load(R"html(<div id=s2 style="height:100px; overflow:auto"><div id=a2 style="height:120px"></div><div id=b2 style="height:10px; margin-top:-60px"></div></div>)html");
    ExpectRects({{L"s2", {0, 0, 500, 100}}, {L"a2", {0, 0, 500, 120}}, {L"b2", {0, 60, 500, 70}}});
}

// Content that reaches out of a block that does not clip is hit where it shows,
// under what comes later in the page.
TEST_F(HTMLLayoutTest, ContentBeyondItsBlockIsHitWhereItShows) {
    Load(R"html(<div id=short style="height:20px"><div id=tall style="height:60px"></div></div><div id=next style="height:20px"></div><div id=last style="height:20px"></div>)html");
    std::shared_ptr<vx::html::View> view = vx::html::FindView(hwnd_);
    ASSERT_TRUE(view);
    auto at = [&](LONG y) {
        const vx::html::Element* hit = view->ElementAt(POINT{10, y});
        const std::wstring* id = hit ? hit->Id() : nullptr;
        return id ? std::string(id->begin(), id->end()) : std::string("(none)");
    };
    EXPECT_EQ(at(10), "tall");
    EXPECT_EQ(at(30), "next");
    EXPECT_EQ(at(50), "last");
    Load(R"html(<div id=box style="height:20px"><div id=over style="height:60px"></div></div>)html");
    EXPECT_EQ(at(50), "over") << "below its block, nothing after it";
    EXPECT_EQ(at(70), "(none)");
}

TEST(LayoutBoxes, AnElementMovedToAnotherPageHasOnlyThatPagesBox) {
    using namespace vx::html;
    FontCache fonts;
    const ImageSource noImages = [](const std::wstring&) { return std::shared_ptr<Image>(); };
    Document first, second;
    first.Load("<body><p id=moved>text</p><p id=stays>more</p></body>", {});
    second.Load("<body><div id=target></div></body>", {});
    auto firstLayout = std::make_unique<Layout>(fonts, noImages);
    Layout secondLayout(fonts, noImages);
    Element* moved = fixture::FindById(first.Root(), L"moved");
    firstLayout->Build(*first.Root(), 300, 200);
    ASSERT_NE(firstLayout->BoxOf(moved), nullptr);

    ASSERT_TRUE(fixture::FindById(second.Root(), L"target")->AppendNode(moved));
    first.UpdateStyles();
    second.UpdateStyles();
    secondLayout.Build(*second.Root(), 300, 200);
    LayoutBox* box = secondLayout.BoxOf(moved);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->element.get(), moved);
    EXPECT_EQ(firstLayout->BoxOf(moved), nullptr) << "the page it left has no box of it";
    firstLayout->Build(*first.Root(), 300, 200);
    EXPECT_EQ(firstLayout->BoxOf(moved), nullptr);
    EXPECT_NE(firstLayout->BoxOf(fixture::FindById(first.Root(), L"stays")), nullptr);
    firstLayout.reset();
    EXPECT_EQ(secondLayout.BoxOf(moved), box) << "its box in the other page stays";
    secondLayout.Clear();
    EXPECT_EQ(secondLayout.BoxOf(moved), nullptr);
}

// A line cut at the edge of a box that clips ends in an ellipsis that lies
// within the box, after as much of the text as fits (whole characters, a
// surrogate pair being one, also in text the system lays out, as East Asian
// text) and never after a space;
// a line that fits, a box that does not clip and text-overflow: clip keep the
// whole text.
TEST_F(HTMLLayoutTest, CutLinesEndInAnEllipsisInsideTheirBox) {
    Load(R"html(<div id=long style="width:120px; white-space:nowrap; overflow:hidden; text-overflow:ellipsis">Sometimes the words drift apart</div>
<div id=two style="width:100px; white-space:nowrap; overflow:hidden; text-overflow:ellipsis"><b>Bold</b> then plain text here</div>
<div id=padded style="width:150px; padding-right:30px; white-space:nowrap; overflow:hidden; text-overflow:ellipsis">Sometimes the words drift apart</div>
<div id=russian style="width:160px; white-space:nowrap; overflow:hidden; text-overflow:ellipsis">Очень длинное название профиля</div>
<div id=emoji style="width:100px; white-space:nowrap; overflow:hidden; text-overflow:ellipsis">😀😃😄😁😆😅😂🙂🙃😉😊😇</div>
<div id=emoji_tahoma style="width:100px; font-family:Tahoma; white-space:nowrap; overflow:hidden; text-overflow:ellipsis">Дом 😀😃😄😁😆😅😂🙂🙃😉😊😇</div>
<div id=chinese style="width:100px; white-space:nowrap; overflow:hidden; text-overflow:ellipsis">很长的配置文件名称很长的配置文件名称</div>
<div id=fits style="width:300px; white-space:nowrap; overflow:hidden; text-overflow:ellipsis">Sometimes the words drift apart</div>
<div id=visible style="width:120px; white-space:nowrap; text-overflow:ellipsis">Sometimes the words drift apart</div>
<div id=clip style="width:120px; white-space:nowrap; overflow:hidden">Sometimes the words drift apart</div>)html");
    std::shared_ptr<vx::html::View> view = vx::html::FindView(hwnd_);
    ASSERT_TRUE(view);
    vx::html::Layout& layout = view->CurrentLayout();
    const std::wstring ellipsis = L"\u2026";
    struct Case {
        const wchar_t* id;
        std::wstring whole;
        float right;  // where the box's content ends; below zero: the text is not cut
    } cases[] = {
        {L"long", L"Sometimes the words drift apart", 120},
        {L"two", L"Bold then plain text here", 100},
        {L"padded", L"Sometimes the words drift apart", 150},
        {L"russian", L"Очень длинное название профиля", 160},
        {L"emoji", L"😀😃😄😁😆😅😂🙂🙃😉😊😇", 100},
        {L"emoji_tahoma", L"Дом 😀😃😄😁😆😅😂🙂🙃😉😊😇", 100},
        {L"chinese", L"很长的配置文件名称很长的配置文件名称", 100},
        {L"fits", L"Sometimes the words drift apart", -1},
        {L"visible", L"Sometimes the words drift apart", -1},
        {L"clip", L"Sometimes the words drift apart", -1},
    };
    for (const Case& c : cases) {
        const std::string id(c.id, c.id + wcslen(c.id));
        const vx::html::LayoutBox* box = layout.BoxOf(vx::html::fixture::FindById(HTMLayoutGetRootElement(hwnd_), c.id));
        ASSERT_NE(box, nullptr) << id;
        ASSERT_FALSE(box->runs.empty()) << id;
        std::wstring shown;
        for (const vx::html::TextRun& run : box->runs) shown += run.text;
        if (c.right < 0) {
            EXPECT_EQ(shown, c.whole) << id;
            continue;
        }
        const vx::html::TextRun& last = box->runs.back();
        ASSERT_GT(shown.size(), 1u) << id;
        ASSERT_EQ(shown.substr(shown.size() - 1), ellipsis) << id;
        const std::wstring kept = shown.substr(0, shown.size() - 1);
        ASSERT_FALSE(kept.empty()) << id;
        EXPECT_EQ(c.whole.substr(0, kept.size()), kept) << id;
        EXPECT_NE(kept.back(), L' ') << id;
        EXPECT_FALSE(vx::html::IsHighSurrogate(kept.back())) << id << ": half a pair";
        EXPECT_LE(last.x + last.width, c.right + 0.01f) << id;
        // One more word character (with the spaces before it) would not fit.
        size_t more = kept.size();
        while (more < c.whole.size() && c.whole[more] == L' ') ++more;
        more += vx::html::CharLength(c.whole, more);
        const std::wstring longer = last.text.substr(0, last.text.size() - 1) + c.whole.substr(kept.size(), more - kept.size());
        EXPECT_GT(last.x + last.font->Width(longer + ellipsis), c.right) << id;
    }
    UpdateWindow(hwnd_);
    vx::testing::SaveScreenshot(hwnd_, L"html_layout_ellipsis.png");
}

}  // namespace
