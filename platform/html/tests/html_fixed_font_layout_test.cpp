// Where the layout puts text and boxes, measured with fonts of fixed widths
// (fixed_fonts.h: a character is half the font size wide, a line of normal
// height is the font size tall), so each expected place follows from the
// page alone. The tests beside these (html_layout_test.cpp) lay pages out in
// a real font and compare with a browser.
#include <gtest/gtest.h>

#include <string>

#include "fixed_fonts.h"
#include "html/html_document.h"
#include "html/html_layout.h"
#include "html_test_support.h"

namespace {

using namespace vx::html;

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class FixedFontLayoutTest : public ::testing::Test {
protected:
    void Load(const std::string& body, float width = 200) {
        const std::string page = "<html><body style='margin: 0; font-size: 10px'>" + body + "</body></html>";
        ASSERT_TRUE(document_.Load(page, {}));
        document_.UpdateStyles();
        layout_.Build(*document_.Root(), width, 400);
    }
    Element* ById(const wchar_t* id) { return fixture::FindById(document_.Root(), id); }
    std::string RectOf(const wchar_t* id) {
        RECT rect{};
        if (!layout_.ElementRect(ById(id), rect)) return "(none)";
        return Text(rect);
    }
    struct Expected {
        const wchar_t* id;
        const char* rect;
    };
    void ExpectRects(std::initializer_list<Expected> expected) {
        for (const Expected& e : expected) {
            const std::wstring id(e.id);
            EXPECT_EQ(RectOf(e.id), e.rect) << "#" << std::string(id.begin(), id.end());
        }
    }

    fixture::FixedFonts fonts_;
    Document document_;
    Layout layout_{fonts_, [](const std::wstring&) { return std::shared_ptr<Image>(); }};
};

// A line takes words while they fit (a line filled to the last pixel
// included); the next word starts the next line.
TEST_F(FixedFontLayoutTest, WordsWrapWhereTheLineIsFull) {
    Load("<div style='width: 100px'><span id=a>aaaaaa bbbbbb cccccc</span> <span id=b>dd</span></div>"
         "<div style='width: 100px; text-align: right'><span id=c>aaaa</span></div>"
         "<div style='width: 100px; text-align: center'><span id=d>aaaa</span></div>");
    ExpectRects({
        {L"a", "0,0,100,10"},  // 30 + 5 + 30 + 5 + 30
        {L"b", "0,10,10,20"},
        {L"c", "80,20,100,30"},
        {L"d", "40,30,60,40"},
    });
}

// An inline block sits on the baseline of its last line; the line is as
// tall as what it holds above and below that baseline.
TEST_F(FixedFontLayoutTest, InlineBlocksSitOnTheirLastBaseline) {
    Load("<div id=line><span id=before>x</span><span id=ib style='display: inline-block; font-size: 20px'>Y<br>Z</span>"
         "<span id=after>x</span></div>");
    ExpectRects({
        {L"ib", "5,0,15,40"},      // its last baseline 20 + 16 down
        {L"before", "0,28,5,38"},  // on the same baseline: 36 - 8
        {L"after", "15,28,20,38"},
        {L"line", "0,0,200,40"},   // 36 above the baseline, 4 below
    });
}

// Lines beside a float are shortened until they pass its bottom; a block
// that clears goes under it.
TEST_F(FixedFontLayoutTest, LinesBesideAFloatAreShortened) {
    Load("<div style='width: 100px'><div id=f style='float: left; width: 30px; height: 25px'></div>"
         "<span id=t>aaaa aaaa aaaa bbbb</span><div id=cleared style='clear: left'>c</div></div>");
    ExpectRects({
        {L"f", "0,0,30,25"},
        {L"t", "30,0,100,20"},  // 70 beside the float, then bbbb on the next line
        {L"cleared", "0,25,100,35"},
    });
}

// Table columns without a given width share the spare width in proportion
// to their widest content (cells have 1px of padding on each side).
TEST_F(FixedFontLayoutTest, AutomaticColumnsShareTheSpareWidth) {
    Load("<table style='width: 100px'><tr><td id=a>aa</td><td id=b>aaaaaa</td></tr></table>");
    ExpectRects({
        {L"a", "0,0,27,12"},  // 12 + 56 * 12 / 44
        {L"b", "27,0,100,12"},
    });
}

// A line cut by its clipping box ends in an ellipsis after the characters
// that fit before it.
TEST_F(FixedFontLayoutTest, ACutLineEndsInAnEllipsisThatFits) {
    Load("<div id=cut style='width: 52px; overflow: hidden; text-overflow: ellipsis; white-space: nowrap'>"
         "abcdefghijkl</div>");
    const LayoutBox* box = layout_.BoxOf(ById(L"cut"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->runs.size(), 1u);
    EXPECT_EQ(box->runs[0].text, L"abcdefghi\u2026");  // 9 * 5 + 5 <= 52
    EXPECT_EQ(box->runs[0].width, 50);
}

// Names as a profile may carry them: characters beyond the first plane (an
// emoji is a surrogate pair), lone surrogates, Cyrillic. The text is put in
// place as UTF-16, as the program sets a title.
std::wstring Repeat(const std::wstring& piece, int times) {
    std::wstring out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

const std::wstring kSmile = L"\U0001F600";
const std::wstring kLoneHigh = L"\xD83D";
const std::wstring kLoneLow = L"\xDE00";

// Every character takes one advance, a surrogate pair as one and a lone
// surrogate as one.
TEST_F(FixedFontLayoutTest, EveryCharacterTakesOneAdvance) {
    const struct {
        const char* name;
        std::wstring text;
        int width;
    } cases[] = {
        {"plain letters", L"abcd", 20},
        {"pairs", kSmile + kSmile, 10},
        {"a lone high surrogate", L"a" + kLoneHigh + L"b", 15},
        {"a lone low surrogate", L"a" + kLoneLow + L"b", 15},
        {"a low before a high", kLoneLow + kLoneHigh, 10},
        {"Cyrillic with pairs", L"\x0416" + kSmile + L"\x0436" + kSmile, 20},
    };
    for (const auto& c : cases) {
        Load("<span id=name></span>");
        ById(L"name")->SetInnerText(c.text);
        document_.UpdateStyles();
        layout_.Build(*document_.Root(), 200, 400);
        EXPECT_EQ(RectOf(L"name"), "0,0," + std::to_string(c.width) + ",10") << c.name;
    }
}

// A long name cut by its clipping box keeps the whole characters that fit
// before the ellipsis (nine of five pixels each in 52, less a space they
// would end in), never half a pair.
TEST_F(FixedFontLayoutTest, AnEllipsisKeepsWholeCharacters) {
    const struct {
        const char* name;
        std::wstring text;
        std::wstring kept;
        int width;  // with the ellipsis
    } cases[] = {
        {"plain letters", L"abcdefghijkl", L"abcdefghi", 50},
        {"pairs", Repeat(kSmile, 12), Repeat(kSmile, 9), 50},
        {"a letter and pairs", L"a" + Repeat(kSmile, 11), L"a" + Repeat(kSmile, 8), 50},
        {"lone high surrogates", Repeat(kLoneHigh, 12), Repeat(kLoneHigh, 9), 50},
        {"lone low surrogates", Repeat(kLoneLow, 12), Repeat(kLoneLow, 9), 50},
        {"a lone high before letters", L"abcdefgh" + kLoneHigh + L"ijk", L"abcdefgh" + kLoneHigh, 50},
        {"Cyrillic and pairs", Repeat(L"\x0416" + kSmile, 6), Repeat(L"\x0416" + kSmile, 4) + L"\x0416", 50},
        {"a space before the cut", L"abcdefgh" + kSmile + L" xyz", L"abcdefgh" + kSmile, 50},
        {"a space at the cut", L"abcdefgh " + kSmile + kSmile + kSmile, L"abcdefgh", 45},
    };
    for (const auto& c : cases) {
        Load("<div id=cut style='width: 52px; overflow: hidden; text-overflow: ellipsis; white-space: nowrap'></div>");
        ById(L"cut")->SetInnerText(c.text);
        document_.UpdateStyles();
        layout_.Build(*document_.Root(), 200, 400);
        const LayoutBox* box = layout_.BoxOf(ById(L"cut"));
        ASSERT_NE(box, nullptr) << c.name;
        ASSERT_EQ(box->runs.size(), 1u) << c.name;
        EXPECT_EQ(box->runs[0].text, c.kept + L"\u2026") << c.name;
        EXPECT_EQ(box->runs[0].width, c.width) << c.name;
    }
}

// The narrowest width is the widest word's; the height at a width is the
// height of the lines the text takes there.
TEST_F(FixedFontLayoutTest, MinimumWidthAndHeightFollowTheWords) {
    Load("<p style='margin: 0'>aaaa bbbbbb cc</p>");
    EXPECT_EQ(layout_.MinWidth(*document_.Root()), 30);
    EXPECT_EQ(layout_.HeightFor(*document_.Root(), 30), 30);
    EXPECT_EQ(layout_.HeightFor(*document_.Root(), 60), 20);
    EXPECT_EQ(layout_.HeightFor(*document_.Root(), 70), 10);
}

}  // namespace
