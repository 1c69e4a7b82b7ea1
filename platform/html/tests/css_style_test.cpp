/*
 * Checks computed styles end to end: pages are loaded into a Document and the results are read
 * from elements. Most cases set a style attribute on one div inside a body with 10px navy text and
 * check a single property. The later tests cover inheritance, cascade order, media types, broken
 * sheets, restyles on class and state changes, and sheets loaded through a host or from disk. The
 * last two tests check that equal styles share one object and that styles no element holds are
 * dropped.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "fixture_page.h"
#include "html/css_stylesheet.h"
#include "html/html_document.h"
#include "html_test_support.h"
#include "temp_dir.h"
#include "text/text_encoding.h"

using namespace vx::html;
using vx::html::fixture::FindById;

namespace {

// The computed style of the element "t", which sits in a body of 10px text
// in dark blue, given its own declarations.
ComputedStyle StyleWith(const std::string& declarations) {
    // Each call loads a fresh document, so no case sees another case's style.
    Document document;
    // The empty second argument gives no base folder, so relative picture addresses stay as
    // written.
    document.Load("<body style='font-size: 10px; color: #000080'><div id=t></div></body>", {});
    Element* t = FindById(document.Root(), L"t");
    // Setting the style attribute replaces the element's declarations and restyles it before Style
    // is read.
    t->SetAttribute(L"style", vx::Utf8ToWide(declarations));
    return t->Style();
}

// Matches the body's #000080, the colour that inherits into t and that currentColor and colourless
// borders take.
constexpr Color kNavy{0, 0, 0x80, 255};
constexpr Color kRed{255, 0, 0, 255};

// Each case pairs declarations with a check on the style they produce. Numbers follow from the
// 10px font: 12pt gives 16px and 2em gives 20px.
TEST(CssStyle, PropertiesForTheLayout) {
    struct Case {
        const char* declarations;
        std::function<bool(const ComputedStyle&)> holds;
    } cases[] = {
        {"display: none", [](auto& s) { return s.display == Display::None; }},
        {"display: inline-block", [](auto& s) { return s.display == Display::InlineBlock; }},
        {"display: table-cell", [](auto& s) { return s.display == Display::TableCell; }},
        {"display: flex", [](auto& s) { return s.display == Display::Block; }},  // unknown: the engine's block stays
        {"width: 12pt; height: 2em", [](auto& s) { return s.width == Length::Px(16) && s.height == Length::Px(20); }},
        {"width: 50%; height: auto", [](auto& s) { return s.width == Length::Percent(50) && s.height.IsAuto(); }},
        {"width: 100", [](auto& s) { return s.width == Length::Px(100); }},
        {"width: -5px", [](auto& s) { return s.width.IsAuto(); }},
        {"min-width: 30px; min-height: 10%", [](auto& s) { return s.minWidth == Length::Px(30) && s.minHeight == Length::Percent(10); }},
        {"margin: 1px 2px 3px", [](auto& s) {
             // With three values the left margin copies the right one, so it is 2px.
             return s.margin[kTop] == Length::Px(1) && s.margin[kRight] == Length::Px(2) &&
                    s.margin[kBottom] == Length::Px(3) && s.margin[kLeft] == Length::Px(2);
         }},
        {"margin: 0 auto; margin-top: -1em", [](auto& s) {
             // The later margin-top overrides the shorthand's 0: -1em at 10px gives -10px, while
             // both side margins stay auto.
             return s.margin[kTop] == Length::Px(-10) && s.margin[kLeft].IsAuto() && s.margin[kRight].IsAuto();
         }},
        {"padding: 0.5em; padding-left: 4px", [](auto& s) {
             // 0.5em at 10px gives 5px on every side until padding-left overrides the left side
             // with 4px. The next case shows a negative padding ending at 0.
             return s.padding[kTop] == Length::Px(5) && s.padding[kBottom] == Length::Px(5) && s.padding[kLeft] == Length::Px(4);
         }},
        {"padding: -1px", [](auto& s) { return s.padding[kTop] == Length::Px(0); }},
        {"border: 2px solid red", [](auto& s) {
             // All four sides take the shorthand's width, style and colour. The case after it has
             // a width but no style, so the width is forced to 0.
             return s.borderWidth[kTop] == 2 && s.borderWidth[kLeft] == 2 && s.borderStyle[kBottom] == BorderStyle::Solid &&
                    s.borderColor[kRight] == kRed;
         }},
        {"border: 3px", [](auto& s) { return s.borderWidth[kTop] == 0 && s.borderStyle[kTop] == BorderStyle::None; }},
        {"border-bottom: 1px dashed", [](auto& s) {
             // No colour given, so the bottom border takes the element's navy. The other sides
             // have no style and stay 0.
             return s.borderWidth[kBottom] == 1 && s.borderColor[kBottom] == kNavy && s.borderWidth[kTop] == 0;
         }},
        {"border-style: solid; border-width: thin thick; border-color: red", [](auto& s) {
             // thin gives 1 and thick gives 5. With two values the left side copies the right
             // side's width. In the next case medium gives 3.
             return s.borderWidth[kTop] == 1 && s.borderWidth[kRight] == 5 && s.borderColor[kLeft] == kRed;
         }},
        {"border-left-style: solid; border-left-width: medium", [](auto& s) { return s.borderWidth[kLeft] == 3; }},
        {"visibility: hidden", [](auto& s) { return s.visibility == Visibility::Hidden; }},
        {"background-color: red", [](auto& s) { return s.backgroundColor == kRed; }},
        {"background-color: currentColor", [](auto& s) { return s.backgroundColor == kNavy; }},
        {"background-image: url(images/bg.png); background-repeat: repeat-x", [](auto& s) {
             // With no base folder, the relative address stays as written.
             return s.backgroundImage == L"images/bg.png" && s.backgroundRepeat == BackgroundRepeat::RepeatX;
         }},
        {"background: red url('a b.png') no-repeat right bottom", [](auto& s) {
             // right and bottom become 100% on each axis.
             return s.backgroundColor == kRed && s.backgroundImage == L"a b.png" &&
                    s.backgroundRepeat == BackgroundRepeat::NoRepeat && s.backgroundPositionX == Length::Percent(100) &&
                    s.backgroundPositionY == Length::Percent(100);
         }},
        {"background: url(x.png)", [](auto& s) {
             // The shorthand resets what it does not name: transparent colour, repeat and a
             // position of 0%.
             return s.backgroundColor.a == 0 && s.backgroundRepeat == BackgroundRepeat::Repeat &&
                    s.backgroundPositionX == Length::Percent(0);
         }},
        {"background-position: center", [](auto& s) {
             // A single keyword centres the other axis at 50%.
             return s.backgroundPositionX == Length::Percent(50) && s.backgroundPositionY == Length::Percent(50);
         }},
        {"background-position: top", [](auto& s) {
             // top sets only the vertical position, and the horizontal one goes to 50%.
             return s.backgroundPositionX == Length::Percent(50) && s.backgroundPositionY == Length::Percent(0);
         }},
        {"background-position: bottom left", [](auto& s) {
             // The keywords may come in either order; left and bottom still reach their own axes.
             return s.backgroundPositionX == Length::Percent(0) && s.backgroundPositionY == Length::Percent(100);
         }},
        {"background-position: 4px 1em", [](auto& s) {
             // The first length is horizontal and the second vertical, so 1em at 10px gives 10px.
             // In the next case a keyword after a length still sets the horizontal position.
             return s.backgroundPositionX == Length::Px(4) && s.backgroundPositionY == Length::Px(10);
         }},
        {"background-position: 4px left", [](auto& s) { return s.backgroundPositionX == Length::Percent(0); }},
        {"font-family: \"Segoe UI\", Courier New, monospace", [](auto& s) {
             // Quoted and unquoted family names both end up as plain strings, in the order
             // written.
             return *s.fontFamily == std::vector<std::wstring>{L"Segoe UI", L"Courier New", L"monospace"};
         }},
        {"font-size: 150%", [](auto& s) { return s.fontSize == 15; }},
        {"font-size: 2em; width: 1em", [](auto& s) { return s.fontSize == 20 && s.width == Length::Px(20); }},
        {"font-size: 9pt", [](auto& s) { return s.fontSize == 12; }},
        {"font-size: medium", [](auto& s) { return s.fontSize == kDefaultFontSize; }},
        {"font-weight: bold; font-style: italic", [](auto& s) { return s.fontWeight == 700 && s.fontStyle == FontStyle::Italic; }},
        {"font-weight: 600", [](auto& s) { return s.fontWeight == 600; }},
        {"font-weight: bolder", [](auto& s) { return s.fontWeight == 700; }},
        {"font: italic bold 12pt/1.5 \"Segoe UI\", Tahoma", [](auto& s) {
             // 12pt gives 16px. The unitless 1.5 after the slash stays a multiplier rather than
             // becoming pixels.
             return s.fontStyle == FontStyle::Italic && s.fontWeight == 700 && s.fontSize == 16 &&
                    s.lineHeight == Length{1.5f, LengthUnit::Number} &&
                    *s.fontFamily == std::vector<std::wstring>{L"Segoe UI", L"Tahoma"};
         }},
        {"font: 20px/30px Arial", [](auto& s) { return s.fontSize == 20 && s.lineHeight == Length::Px(30); }},
        {"text-align: center; vertical-align: middle", [](auto& s) {
             // text-align and vertical-align are set together and each keeps its own value.
             return s.textAlign == TextAlign::Center && s.verticalAlign == VerticalAlign::Middle;
         }},
        {"line-height: 150%", [](auto& s) { return s.lineHeight == Length::Px(15); }},
        {"line-height: normal", [](auto& s) { return s.lineHeight.IsAuto(); }},
        {"white-space: nowrap", [](auto& s) { return s.whiteSpace == WhiteSpace::NoWrap; }},
        {"text-decoration: underline", [](auto& s) { return s.underline; }},
        {"text-decoration: overline underline", [](auto& s) { return s.underline; }},
        {"text-decoration: none", [](auto& s) { return !s.underline; }},
        {"cursor: pointer", [](auto& s) { return s.cursor == Cursor::Pointer; }},
        {"cursor: hand", [](auto& s) { return s.cursor == Cursor::Pointer; }},
        {"overflow: hidden", [](auto& s) { return s.overflowX == Overflow::Hidden && s.overflowY == Overflow::Hidden; }},
        {"overflow: hidden auto; overflow-x: scroll", [](auto& s) {
             // Two overflow values set x and then y. The later overflow-x overrides x only.
             return s.overflowX == Overflow::Scroll && s.overflowY == Overflow::Auto;
         }},
        {"behavior: listview", [](auto& s) { return s.behavior == Behavior::Listview; }},
        {"behavior: expandable", [](auto& s) { return s.behavior == Behavior::Expandable; }},
        {"behavior: button", [](auto& s) { return s.behavior == Behavior::Button; }},
        {"behavior: select", [](auto& s) { return s.behavior == Behavior::Select; }},
        {"behavior: nonsense", [](auto& s) { return s.behavior == Behavior::None; }},
        {"float: right; clear: both", [](auto& s) { return s.floating == Float::Right && s.clear == Clear::Both; }},
        {"float: left; float: middle; clear: sideways", [](auto& s) {
             // Invalid values are dropped: float keeps the earlier left, and clear keeps its
             // initial None.
             return s.floating == Float::Left && s.clear == Clear::None;
         }},
        // declarations that do not parse are left out, the rest of the block stands
        {"color: red; width: ; bogus: 1; height: 10px x; width: 7px", [](auto& s) {
             // Only the well-formed declarations apply: red and the last width of 7px. The height
             // with trailing junk is dropped.
             return s.color == kRed && s.width == Length::Px(7) && s.height.IsAuto();
         }},
        {"color: red !important; color: blue", [](auto& s) { return s.color == kRed; }},
        {"color: red ! important; width: 5px !bogus", [](auto& s) { return s.color == kRed && s.width.IsAuto(); }},
        {"/* note */ color: /* x */ red", [](auto& s) { return s.color == kRed; }},
    };
    // The declarations are printed with any failure, to show which case broke.
    for (const Case& c : cases) EXPECT_TRUE(c.holds(StyleWith(c.declarations))) << c.declarations;
}

TEST(CssStyle, ColoursInEveryWrittenForm) {
    // Each value is written after "color: ". Percentages scale to 255 and alpha to 255: 50% and
    // 0.5 both give 128. Out-of-range channels are clamped, so 300 gives 255 and -4 gives 0.
    struct Case {
        const char* value;
        Color color;
    } cases[] = {
        {"#abc", {0xAA, 0xBB, 0xCC, 255}},
        {"#A0b1C2", {0xA0, 0xB1, 0xC2, 255}},
        {"rgb(1, 2, 3)", {1, 2, 3, 255}},
        {"rgb(100%, 0%, 50%)", {255, 0, 128, 255}},
        {"rgba(1,2,3,0.5)", {1, 2, 3, 128}},
        {"rgb(300, -4, 0)", {255, 0, 0, 255}},
        {"Red", {255, 0, 0, 255}},
        {"lightgray", {0xD3, 0xD3, 0xD3, 255}},
        // the whole list of names, first to last, in any case
        {"AliceBlue", {0xF0, 0xF8, 0xFF, 255}},
        {"LIGHTGOLDENRODYELLOW", {0xFA, 0xFA, 0xD2, 255}},
        {"papayawhip", {0xFF, 0xEF, 0xD5, 255}},
        {"rebeccapurple", {0x66, 0x33, 0x99, 255}},
        {"yellowgreen", {0x9A, 0xCD, 0x32, 255}},
        {"transparent", {0, 0, 0, 0}},
        {"inherit", kNavy},
        // not colours: the inherited one stays
        {"#abcd", kNavy},
        {"#ggg", kNavy},
        {"rgb(1, 2)", kNavy},
        {"nosuchcolour", kNavy},
        {"red blue", kNavy},
    };
    // A value that is not a colour drops the declaration, so the navy inherited from the body
    // stays.
    for (const Case& c : cases) EXPECT_EQ(StyleWith(std::string("color: ") + c.value).color, c.color) << c.value;
}

TEST(CssStyle, InheritanceTakesTextPropertiesOnly) {
    Document document;
    document.Load(R"page(<div id=outer style="color: red; font: bold 20px Verdana; cursor: pointer; white-space: nowrap;
                       text-align: right; line-height: 2; visibility: hidden; margin: 5px; background-color: red;
                       border: 1px solid; behavior: button; width: 10px">
                      <span id=inner>x</span><span id=forced style="margin: inherit; width: inherit; color: initial"></span>
                    </div>)page",
                  {});
    // inner sets nothing itself, so everything here is inherited or initial.
    const ComputedStyle& inner = FindById(document.Root(), L"inner")->Style();
    EXPECT_EQ(inner.color, kRed);
    EXPECT_EQ(inner.fontWeight, 700);
    EXPECT_EQ(inner.fontSize, 20);
    EXPECT_EQ(*inner.fontFamily, std::vector<std::wstring>{L"Verdana"});
    EXPECT_EQ(inner.cursor, Cursor::Pointer);
    EXPECT_EQ(inner.whiteSpace, WhiteSpace::NoWrap);
    EXPECT_EQ(inner.textAlign, TextAlign::Right);
    EXPECT_EQ(inner.lineHeight, (Length{2, LengthUnit::Number}));
    EXPECT_EQ(inner.visibility, Visibility::Hidden);
    // Box properties are not inherited: margin stays 0, the background is transparent, the border
    // is 0, there is no behavior and the width is auto.
    EXPECT_EQ(inner.margin[kTop], Length::Px(0));
    EXPECT_EQ(inner.backgroundColor.a, 0);
    EXPECT_EQ(inner.borderWidth[kTop], 0);
    EXPECT_EQ(inner.behavior, Behavior::None);
    EXPECT_TRUE(inner.width.IsAuto());
    // The inherit keyword copies box properties from the parent on request. The initial keyword
    // sets colour back to opaque black, not to the parent's red.
    const ComputedStyle& forced = FindById(document.Root(), L"forced")->Style();
    EXPECT_EQ(forced.margin[kLeft], Length::Px(5));
    EXPECT_EQ(forced.width, Length::Px(10));
    EXPECT_EQ(forced.color, (Color{0, 0, 0, 255}));
}

TEST(CssStyle, CascadeOrder) {
    Document document;
    document.Load(R"page(<style>
        #a { color: red }                       /* an id beats any number of classes */
        .x.y.z.w { color: blue; width: 1px }
        div.x { width: 2px }                    /* same weight, later: wins */
        .x { width: 3px; height: 4px !important; min-width: 9px !important }
        div { display: inline }                 /* the page beats the engine's own sheet */
        #b { height: 8px }
        #c { color: blue !important }
      </style>
      <div id=a class="x y z w" style="height: 5px"></div>
      <div id=b class=x style="min-width: 1px !important"></div>
      <div id=c style="color: red"></div>
      <div id=d style="color: red !important"></div>)page",
                  {});
    const ComputedStyle& a = FindById(document.Root(), L"a")->Style();
    // A single id outranks four classes, so #a's red beats the blue of .x.y.z.w.
    EXPECT_EQ(a.color, kRed);
    EXPECT_EQ(a.width, Length::Px(1)) << ".x.y.z.w outweighs div.x";
    // An important rule outranks a plain style attribute.
    EXPECT_EQ(a.height, Length::Px(4)) << "important beats the style attribute";
    // A page rule outranks the engine's own display for div.
    EXPECT_EQ(a.display, Display::Inline);
    const ComputedStyle& b = FindById(document.Root(), L"b")->Style();
    // For b, div.x (one class and one tag) outranks .x alone.
    EXPECT_EQ(b.width, Length::Px(2));
    EXPECT_EQ(b.minWidth, Length::Px(1)) << "an important style attribute beats an important rule";
    // #b's plain height loses to the important height of .x.
    EXPECT_EQ(b.height, Length::Px(4));
    // An important rule outranks a plain style attribute even at lower specificity.
    EXPECT_EQ(FindById(document.Root(), L"c")->Style().color, (Color{0, 0, 255, 255}));

    Element* d = FindById(document.Root(), L"d");
    // SetStyleProperty adds a run-time declaration that d's important style attribute still
    // outranks.
    ASSERT_TRUE(d->SetStyleProperty(L"color", L"blue"));
    EXPECT_EQ(d->Style().color, kRed) << "an important style attribute beats a plain run-time style";
    ASSERT_TRUE(d->SetStyleProperty(L"width", L"6px"));
    // Setting a property again replaces its run-time value rather than adding a second one.
    ASSERT_TRUE(d->SetStyleProperty(L"width", L"7px"));
    EXPECT_EQ(d->Style().width, Length::Px(7));
    // An empty value removes the run-time declaration, so width goes back to auto.
    ASSERT_TRUE(d->SetStyleProperty(L"width", L""));
    EXPECT_TRUE(d->Style().width.IsAuto());
    // An unknown property or a value that does not parse returns false and changes nothing.
    EXPECT_FALSE(d->SetStyleProperty(L"nosuch", L"1"));
    EXPECT_FALSE(d->SetStyleProperty(L"width", L"wide"));
    EXPECT_TRUE(d->Style().width.IsAuto());
}

TEST(CssStyle, MediaTypeChoosesTheRules) {
    const char* page = R"page(<style>
        .t { color: black }
        @media screen { .t { color: red } }
        @media contrast-screen { .t { color: yellow } @media all { .t { width: 3px } } }
        @media print, SCREEN { .t { height: 1px } }
        @media not screen { .t { min-width: 2px } }
        @media screen and (min-width: 1px) { .t { color: green } }
        @font-face { font-family: x; src: url(x.ttf) }
        @import "missing.css";
      </style>
      <style media="contrast-screen">.t { text-align: center }</style>
      <div id=t class=t></div>)page";
    // The expectations below show screen as the media type in use until SetMediaType is called.
    Document document;
    document.Load(page, {});
    Element* t = FindById(document.Root(), L"t");
    // The query with a feature test adds nothing here, so the plain screen rule's red stands.
    EXPECT_EQ(t->Style().color, kRed);
    // Media names match in any case: "print, SCREEN" applies.
    EXPECT_EQ(t->Style().height, Length::Px(1));
    EXPECT_TRUE(t->Style().width.IsAuto());
    // min-width stays 0, so the rule under "not screen" is skipped.
    EXPECT_EQ(t->Style().minWidth, Length::Px(0));
    // A style element whose media attribute names another type is skipped whole.
    EXPECT_EQ(t->Style().textAlign, TextAlign::Left);

    // Changing the media type restyles the page. The contrast-screen rules and their nested
    // "@media all" now apply, "not screen" applies, and the print/screen height is lost.
    document.SetMediaType(L"contrast-screen");
    EXPECT_EQ(t->Style().color, (Color{255, 255, 0, 255}));
    EXPECT_EQ(t->Style().width, Length::Px(3));
    EXPECT_TRUE(t->Style().height.IsAuto());
    EXPECT_EQ(t->Style().minWidth, Length::Px(2));
    EXPECT_EQ(t->Style().textAlign, TextAlign::Center);

    // The media type survives a reload of the same page.
    document.Load(page, {});
    EXPECT_EQ(FindById(document.Root(), L"t")->Style().color, (Color{255, 255, 0, 255})) << "kept for the next load";
}

TEST(CssStyle, BrokenStyleSheetsKeepWhatCanBeRead) {
    // The parser skips what it cannot read and keeps the rest.
    StyleSheet sheet = ParseStyleSheet(LR"page(
        p { color: red }
        p:first-child, q { color: blue }
        } stray { } div { color: green }
        b { width: 1px; { nested } ; height: 2px }
        em { color: "unclosed" }
        a[href { color: red }  i { color: red }
    )page", {});
    std::vector<std::wstring> firstTags;
    for (const StyleRule& rule : sheet.rules) firstTags.push_back(rule.selectors[0].compounds[0].tag);
    // Only the p, div and b rules survive. Every rule that begins with p:first-child, stray, em,
    // a[href or i is gone.
    EXPECT_EQ(firstTags, (std::vector<std::wstring>{L"p", L"div", L"b"}));
    // The b rule keeps width and height; the nested block between them is skipped.
    EXPECT_EQ(sheet.rules[2].declarations.size(), 2u);
}

TEST(CssStyle, ClassAndStateChangesRestyle) {
    Document document;
    document.Load(fixture::kMainPage, {});
    Element* apply = FindById(document.Root(), L"cmd_profile_apply");
    const Color gray{0x80, 0x80, 0x80, 255};
    // The fixture's styles make this element gray to begin with.
    EXPECT_EQ(apply->Style().color, gray);
    apply->SetAttribute(L"class", L"button");
    // A change of the class attribute restyles the element at once.
    EXPECT_NE(apply->Style().color, gray);
    apply->SetAttribute(L"class", L"button disabled");
    EXPECT_EQ(apply->Style().color, gray);

    Element* office = FindById(document.Root(), L"p12");
    Element* title = FindById(document.Root(), L"p12_title");
    EXPECT_EQ(title->Style().fontWeight, 700) << "option.highlited .title";
    office->SetAttribute(L"class", L"");
    // Clearing the parent's class restyles its children too, so the title loses the bold that came
    // through the parent.
    EXPECT_EQ(title->Style().fontWeight, 400) << "a class change restyles the descendants too";
    EXPECT_EQ(office->Style().backgroundColor.a, 0);
    // As the results show, the first argument's bits are set and the second's are cleared.
    office->SetState(kStateCurrent, 0);
    EXPECT_EQ(office->Style().backgroundColor, (Color{0xC0, 0xD0, 0xFF, 255}));
    office->SetState(0, kStateCurrent);
    EXPECT_EQ(office->Style().backgroundColor.a, 0);
    EXPECT_EQ(FindById(document.Root(), L"listview")->Style().behavior, Behavior::Listview);
    // No page rule gives profiles its behavior; it comes from the engine's sheet.
    EXPECT_EQ(FindById(document.Root(), L"profiles")->Style().behavior, Behavior::Select) << "the engine's own sheet";
    EXPECT_EQ(FindById(document.Root(), L"body")->Style().fontSize, 12) << "9pt";
}

// Records every address asked for and serves only res:skin.css. Any other address fails and is
// left to the document.
class FakeHost : public ResourceHost {
public:
    bool LoadResource(const std::wstring& url, std::string& bytes) override {
        asked.push_back(url);
        if (url != L"res:skin.css") return false;
        // The url inside this sheet is what makes the test's later background checks differ by
        // where a picture is named.
        bytes = ".t { color: red; background-image: url(bkgnd.png) }";
        return true;
    }
    std::vector<std::wstring> asked;
};

TEST(CssStyle, LinkedSheetsComeFromTheHostOrTheBaseFolder) {
    vx::testing::TempDir dir;
    // The page is loaded with this folder as its base, so css/main.css is found on disk.
    CreateDirectoryW(dir.File(L"css").c_str(), nullptr);
    ASSERT_TRUE(vx::testing::WriteBytes(dir.File(L"css\\main.css"),
                                        "\xEF\xBB\xBF.u { width: 5px; background: url(../images/u.png) }"));
    FakeHost host;
    Document document;
    document.SetHost(&host);
    // An alternate stylesheet link is loaded too, while the icon link is not.
    document.Load(R"page(<link rel="stylesheet" href="res:skin.css"><link rel="Alternate StyleSheet" href="css/main.css">
                     <link rel=icon href=favicon.ico><link rel=stylesheet href=missing.css media=screen>
                     <div id=t class="t u" style="border-top: 1px solid; background-image: url(images/own.png)"></div>
                     <div id=abs style="background-image: url(C:\skins\x.png)"></div>)page",
                  dir.Path());
    // The host is asked for three addresses: the res: address as written, and two relative ones
    // turned into file URLs under the base folder.
    ASSERT_EQ(host.asked.size(), 3u);
    EXPECT_EQ(host.asked[0], L"res:skin.css");
    // The expected base is the folder as a file URL with forward slashes.
    std::wstring base = L"file:///";
    for (wchar_t c : dir.Path()) base.push_back(c == L'\\' ? L'/' : c);
    EXPECT_EQ(host.asked[1], base + L"css/main.css");
    EXPECT_EQ(host.asked[2], base + L"missing.css");
    const ComputedStyle& t = FindById(document.Root(), L"t")->Style();
    EXPECT_EQ(t.color, kRed);
    EXPECT_EQ(t.width, Length::Px(5)) << "read from the skin folder";
    // The style attribute's picture outranks the sheets and resolves against the page's base
    // folder.
    EXPECT_EQ(t.backgroundImage, base + L"images/own.png") << "the style attribute wins, resolved in the base folder";
    FindById(document.Root(), L"t")->SetAttribute(L"style", L"");
    // Once the attribute is gone, main.css's picture shows, resolved against the folder of that
    // sheet.
    EXPECT_EQ(FindById(document.Root(), L"t")->Style().backgroundImage, base + L"css/../images/u.png")
        << "relative to the style sheet";
    // An absolute Windows path is kept as written, backslashes and all.
    EXPECT_EQ(FindById(document.Root(), L"abs")->Style().backgroundImage, L"C:\\skins\\x.png");
}

}  // namespace

// Elements styled alike hold one style; a change to one element's style
// gives it a style of its own and leaves the others as they were.
TEST(CssStyle, ElementsStyledAlikeShareOneStyle) {
    Document document;
    document.Load("<style>.t { color: red }</style><body><p class=t id=a>a</p><p class=t id=b>b</p><p id=c>c</p></body>",
                  {});
    Element* a = FindById(document.Root(), L"a");
    Element* b = FindById(document.Root(), L"b");
    Element* c = FindById(document.Root(), L"c");
    // Equal styles give the very same object, so the addresses match.
    EXPECT_EQ(&a->Style(), &b->Style());
    EXPECT_NE(&a->Style(), &c->Style());

    // A run-time change gives a its own style and leaves b's untouched.
    ASSERT_TRUE(a->SetStyleProperty(L"width", L"30px"));
    EXPECT_EQ(a->Style().width, Length::Px(30));
    EXPECT_TRUE(b->Style().width.IsAuto()) << "the other element keeps its style";
    EXPECT_EQ(b->Style().color, kRed);
    ASSERT_TRUE(b->SetStyleProperty(L"width", L"30px"));
    // Once b's style equals a's again, the lookup returns a's kept style.
    EXPECT_EQ(&a->Style(), &b->Style()) << "alike again";
    ASSERT_TRUE(a->SetStyleProperty(L"width", L""));
    EXPECT_TRUE(a->Style().width.IsAuto());
    // Removing a's width returns a to auto, and b keeps 30px.
    EXPECT_EQ(b->Style().width, Length::Px(30));
}

// Styles no element holds any more are let go of, so that changing one
// element's style again and again does not pile them up.
TEST(CssStyle, StylesNobodyHoldsAreLetGo) {
    // Used alone here, without a document.
    SharedStyles styles;
    SharedStyle kept;
    // Each pass adds a new style and releases it at the end of the pass, except the one for i ==
    // 5. When the set reaches 256, the sweep leaves only the kept style, and the threshold stays
    // max(256, 2) = 256, so the set never grows past 257.
    for (int i = 0; i < 10000; ++i) {
        ComputedStyle style;
        style.width = Length::Px(static_cast<float>(i));
        SharedStyle shared = styles.Share(style);
        if (i == 5) kept = shared;
        EXPECT_EQ(shared->width, Length::Px(static_cast<float>(i)));
    }
    EXPECT_LT(styles.Size(), 600u);
    ComputedStyle five;
    five.width = Length::Px(5);
    // A held style survives every sweep, so sharing an equal style returns that same object.
    EXPECT_EQ(styles.Share(five), kept) << "a style still held is still shared";
}
