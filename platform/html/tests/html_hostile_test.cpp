// Pages and style sheets that no skin should contain: each must load without
// a crash or a hang, and leave a tree within the engine's limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fixture_page.h"
#include "html/css_stylesheet.h"
#include "html/html_document.h"
#include "html/html_parser.h"
#include "html/html_writer.h"
#include "html/htmlayout.h"
#include "html_test_support.h"
#include "text/text_encoding.h"

using namespace vx::html;
using vx::html::fixture::FindById;

namespace {

// Visits every element under root in the order NextElementInTree gives, until it returns null, and
// keeps the largest Depth(). The loop does not recurse, so a tree nested 100,000 deep can be
// measured without a deep call stack.
size_t MaxDepth(Element* root) {
    size_t depth = 0;
    for (Element* e = root; e; e = e->NextElementInTree(root)) depth = std::max(depth, e->Depth());
    return depth;
}

// Loads, styles and writes the page; answers what it wrote.
std::wstring LoadAndWrite(std::string_view page) {
    Document document;
    document.Load(page, L"C:\\skins\\Default\\");
    // The computed style is thrown away; the call is there so that styling runs over whatever tree
    // the hostile page produced.
    document.Root()->Style();
    EXPECT_LE(MaxDepth(document.Root()), kMaxTreeDepth);
    return OuterHtml(*document.Root());
}

// The reserve sizes the text once: for example, "</div>" (6 bytes) repeated 100,000 times reserves
// 600,000 bytes.
std::string Repeat(std::string_view piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// A fixed sequence of pseudo-random numbers, so that every run tries the same inputs.
class Random {
public:
    // Next is the xorshift generator with shifts 13, 17 and 5. A zero state would give zero
    // forever, so the tests seed it with 7 and 2024.
    explicit Random(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // n must not be zero. The result is in 0..n-1.
    size_t Below(size_t n) { return Next() % n; }

private:
    uint32_t state_;
};

TEST(HtmlHostile, UnclosedEverything) {
    const char* pages[] = {
        "<div><p><span><table><tr><td><select><option><widget><popup><ul><li><b>",
        "<style>p { color: red",
        "<script>if (a < b) {",
        "<textarea>&amp; <p>",
        "<!-- never closed <p>",
        "<!DOCTYPE html",
        "<?xml version=\"1.0\"",
        "<p class=\"open",
        "<p class='open",
        "<p class=",
        "<p class",
        "<p/",
        "</p",
        "</",
        "<",
        "&#x1F600",
        "&#",
        "&",
        "<div style=\"color: rgb(1, 2",
        "<div style=\"background: url(",
        "<link rel=stylesheet href=",
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        std::wstring once = LoadAndWrite(page);
        // The written text must be a fixed point: loading it again and writing it gives back the
        // same text, so nothing drifts on a second pass.
        EXPECT_EQ(LoadAndWrite(vx::WideToUtf8(once)), once);
    }
}

TEST(HtmlHostile, HundredThousandDeepNesting) {
    const size_t levels = 100000;
    std::string page = Repeat("<div class=d>", levels) + "bottom" + Repeat("</div>", levels) + "<p id=after>after</p>";
    Document document;
    document.Load(page, {});
    Element* root = document.Root();
    // The depth reaches the limit exactly. It neither stops short of it nor goes past it.
    EXPECT_EQ(MaxDepth(root), kMaxTreeDepth);
    EXPECT_EQ(root->InnerText(), L"bottomafter");
    Element* after = FindById(root, L"after");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Parent(), root) << "the end tags closed what the start tags opened";

    size_t divs = 0;
    // The callback returns false for every element, and the count shows all matches were visited.
    EXPECT_TRUE(HTMLayoutSelectElements(root, ".d .d .d > .d", [&](HELEMENT) {
        ++divs;
        return false;
    }));
    // The first three divs lack the .d ancestors the selector needs, so 100,000 - 3 = 99,997
    // match. The count only comes out right if every div is still in the tree past the depth
    // limit.
    EXPECT_EQ(divs, levels - 3);

    // Follows the first child down to the element at the bottom of the capped tree.
    Element* deepest = root;
    while (deepest->ChildCount() > 0) deepest = deepest->Child(0);
    EXPECT_EQ(deepest->Style().display, Display::Block);
    std::wstring html = OuterHtml(*root);
    EXPECT_EQ(OuterHtml(*ParseDocument(html)), html) << "the flattened tree reads back the same";

    // Nothing makes the tree deeper afterwards.
    NodeRef<Element> chain = root->Child(0)->Clone();
    // The clone of root's first child carries the whole chain under it, so appending it to the
    // deepest element must be refused.
    EXPECT_FALSE(deepest->AppendNode(chain.get()));
    // Unlike AppendNode, markup set at the bottom is still accepted. The depth check and the text
    // check show it lands within the limit.
    SetInnerHtml(*deepest, L"<p><b><i>deeper</i></b></p>");
    EXPECT_LE(MaxDepth(root), kMaxTreeDepth);
    EXPECT_EQ(deepest->InnerText(), L"deeper");
}

TEST(HtmlHostile, TenMegabytesOfText) {
    // 10 MiB is 10,485,760 bytes. In the first three cases every byte ends up as one character of
    // text.
    const size_t size = 10 * 1024 * 1024;
    struct Case {
        const char* label;
        std::string page;
        size_t textSize;
    } cases[] = {
        {"plain text", "<p>" + std::string(size, 'x') + "</p>", size},
        {"less-than signs", std::string(size, '<'), size},
        {"ampersands", std::string(size, '&'), size},
        {"one huge attribute", "<p title=\"" + std::string(size, 'a') + "\">t</p>", 1},
        {"a million attributes", "<p" + Repeat(" a b c d e f g h i j k l m n o p q r s t u v w x y z", 40000) + ">t", 1},
        {"stray end tags", "<div><div><div>t" + Repeat("</span>", size / 7), 1},
        {"start tags without end", Repeat("<a ", size / 3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Document document;
        document.Load(c.page, {});
        EXPECT_EQ(document.Root()->InnerText().size(), c.textSize);
        // The written page may be at most five times the input plus 16 characters, so no escaping
        // or repair multiplies the page without bound.
        EXPECT_LE(OuterHtml(*document.Root()).size(), c.page.size() * 5 + 16);
    }
    Document many;
    // 40,000 repeats of 26 names make 1,040,000 attributes in about 2 MB of markup. Repeated names
    // must collapse to the 26 distinct ones.
    many.Load("<p" + Repeat(" a b c d e f g h i j k l m n o p q r s t u v w x y z", 40000) + ">", {});
    EXPECT_EQ(many.Root()->Child(0)->Attributes().size(), 26u);
}

TEST(HtmlHostile, InvalidUtf8) {
    std::string bytes[] = {
        "<p title=\"\xFF\xFE\">\x80\x81</p>",
        "<p>\xC0\x80 overlong nul</p>",
        "<p>\xED\xA0\x80 encoded surrogate</p>",
        "<p>\xF4\x90\x80\x80 beyond U+10FFFF</p>",
        "<p>truncated \xE2\x82",
        "<\xC3>\xC3<\xC3/p>",
        std::string("<p>nul\0inside</p>", 16),
    };
    for (const std::string& page : bytes) {
        std::wstring once = LoadAndWrite(page);
        // Even the case with a NUL byte inside it must write no NUL character.
        EXPECT_EQ(once.find(L'\0'), std::wstring::npos);
        EXPECT_EQ(LoadAndWrite(vx::WideToUtf8(once)), once);
    }
    Random random(7);
    std::string noise(1 << 20, '\0');
    // Each byte takes the low 8 bits of a fresh number. Only a crash or hang fails here, since the
    // output is not checked.
    for (char& c : noise) c = static_cast<char>(random.Next());
    LoadAndWrite(noise);
}

TEST(HtmlHostile, RandomMarkupReadsBackTheSame) {
    const char* pieces[] = {"<",     ">",      "</",      "/>",     "=",      "\"",     "'",    " ",     "&",
                            ";",     "#",      "x",       "amp",    "<!--",   "-->",    "<!",   "<?",    "?>",
                            "div",   "p",      "li",      "option", "td",     "tr",     "style", "title", "html",
                            "body",  "class",  "id=",     "br",     "{",      "}",      "\xD0\x94", "\xFF", "\n"};
    Random random(2024);
    const std::string fixture = vx::html::fixture::kMainPage;
    // Even rounds join 1 to 200 random pieces. Odd rounds make 20 random erases, inserts or byte
    // changes to the fixture page. The fixed seed repeats the same 400 pages every run.
    for (int round = 0; round < 400; ++round) {
        std::string page;
        if (round % 2 == 0) {
            size_t count = 1 + random.Below(200);
            for (size_t i = 0; i < count; ++i) page += pieces[random.Below(std::size(pieces))];
        } else {
            page = fixture;
            for (int edit = 0; edit < 20; ++edit) {
                size_t at = random.Below(page.size());
                switch (random.Below(3)) {
                    case 0: page.erase(at, 1 + random.Below(20)); break;
                    case 1: page.insert(at, pieces[random.Below(std::size(pieces))]); break;
                    default: page[at] = static_cast<char>(random.Next()); break;
                }
            }
        }
        // On a failure the trace prints the page that broke the round trip.
        SCOPED_TRACE(page);
        std::wstring once = LoadAndWrite(page);
        // ASSERT stops at the first round that fails, so one bad page does not flood the log.
        ASSERT_EQ(LoadAndWrite(vx::WideToUtf8(once)), once);
    }
}

TEST(HtmlHostile, StyleSheetsAndSelectors) {
    const std::wstring sheets[] = {
        std::wstring(100000, L'{'),
        std::wstring(100000, L'}'),
        [] {
            std::wstring s;
            for (int i = 0; i < 100000; ++i) s += L"@media screen {";
            return s + L"p { color: red }";
        }(),
        [] {
            std::wstring s = L"p { ";
            for (int i = 0; i < 100000; ++i) s += L"color: red; width: calc((((1px; ";
            return s + L"}";
        }(),
        std::wstring(L"p ") + std::wstring(100000, L'a') + L" { color: red }",
        L"p { color: rgb(" + std::wstring(100000, L'(') + L") }",
        L"p { background: url(" + std::wstring(100000, L'\\') + L") }",
        L"p { font-family: \"" + std::wstring(100000, L'\\') + L" }",
        L"/* " + std::wstring(100000, L'*'),
        L"p[" + std::wstring(100000, L'[') + L"] { color: red }",
    };
    for (const std::wstring& text : sheets) {
        StyleSheet sheet = ParseStyleSheet(text, {});
        // Even 100,000 nested @media blocks leave at most kMaxMediaNesting blocks in the parsed
        // sheet.
        EXPECT_LE(sheet.mediaBlocks.size(), kMaxMediaNesting);
    }

    std::string deep = Repeat("<div>", 1000) + "<p>";
    Document document;
    document.Load("<style>div div div div div div div div div div p { color: red } * { width: 1px }</style>" + deep, {});
    Element* p = document.Root();
    while (p->ChildCount() > 0) p = p->Child(p->ChildCount() - 1);
    // A descendant selector of eleven compounds still matches inside a 1,000-deep tree.
    EXPECT_EQ(p->Style().color, (Color{255, 0, 0, 255}));
    // kMaxCompounds - 1 divs plus p make exactly kMaxCompounds compounds, which is still accepted.
    // A selector of 100,000 compounds is refused and returns false.
    std::string selector = Repeat("div ", kMaxCompounds - 1) + "p";
    size_t found = 0;
    EXPECT_TRUE(HTMLayoutSelectElements(document.Root(), selector, [&](HELEMENT) { return ++found, false; }));
    EXPECT_EQ(found, 1u);
    EXPECT_FALSE(HTMLayoutSelectElements(document.Root(), Repeat("div ", 100000), [](HELEMENT) { return false; }));
}

}  // namespace

// Tag and attribute names are kept once for all elements; pages full of
// made-up names, loaded one after the other, leave no pile of names behind.
TEST(HtmlHostile, MadeUpNamesDoNotPileUp) {
    // One document is reloaded for all 20 pages, so names from earlier loads can only linger if
    // something keeps them.
    Document document;
    for (int page = 0; page < 20; ++page) {
        std::string html;
        for (int i = 0; i < 1000; ++i) {
            // Page 3, item 17 gives tag t3x17 and attribute a3x17. Every page adds 2,000 names no
            // other page uses.
            const std::string name = std::to_string(page) + "x" + std::to_string(i);
            html += "<t" + name + " a" + name + "=1></t" + name + ">";
        }
        document.Load(html, {});
        std::wstring written = OuterHtml(*document.Root());
        // The last element of each page must be written with its attribute value quoted.
        EXPECT_NE(written.find(L"<t" + std::to_wstring(page) + L"x999 a" + std::to_wstring(page) + L"x999=\"1\">"),
                  std::wstring::npos);
    }
    // Passing needs names from earlier pages to be released, since 20 pages times 2,000 names far
    // exceed the bound.
    EXPECT_LT(SharedNameCount(), 10000u) << "40,000 names were made up";
}
