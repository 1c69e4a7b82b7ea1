// What goes into the skin's pages: escaping, placeholders, CSS strings, and
// the links a page may open.
#include <gtest/gtest.h>

#include "html_windows/html_host.h"
#include "html_windows/page_text.h"

namespace vx {
namespace {

// Markup characters and both quote kinds become entities; non-ASCII text comes out as UTF-8 bytes.
TEST(PageText, EscapesMarkupAndQuotesAndKeepsUnicode) {
    EXPECT_EQ(EscapeHtml(std::wstring_view(L"<b>x</b> & \"y\" 'z'")), "&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot; &#39;z&#39;");
    EXPECT_EQ(EscapeHtml(std::wstring_view(L"\u0414\u043e\u043c \u5bb6")), "\xD0\x94\xD0\xBE\xD0\xBC \xE5\xAE\xB6");
}

// "$APPLY_PROFILE" is a prefix of "$APPLY_PROFILE_TIP", so filling the shorter key first would
// leave "_TIP" behind in the title.
TEST(PageText, FillsPlaceholdersOnceLongestFirst) {
    const std::vector<Placeholder> values{
        {"$APPLY_PROFILE", "Apply"}, {"$APPLY_PROFILE_TIP", "Apply it now"}, {"$NAME", "$APPLY_PROFILE & more"}};
    EXPECT_EQ(FillPlaceholders("<a title=\"$APPLY_PROFILE_TIP\">$APPLY_PROFILE</a>", values),
              "<a title=\"Apply it now\">Apply</a>");
    // An inserted text is not searched again, and an unknown placeholder stays.
    EXPECT_EQ(FillPlaceholders("$NAME|$OTHER|$", values), "$APPLY_PROFILE & more|$OTHER|$");
}

// Backslashes double and double quotes take a backslash, so the value stays one CSS string; single
// quotes pass unchanged.
TEST(PageText, CssStringsKeepPathsAndQuotesWhole) {
    EXPECT_EQ(CssString(L"C:\\Program Files (x86)\\a\"b.ico"), L"\"C:\\\\Program Files (x86)\\\\a\\\"b.ico\"");
    EXPECT_EQ(AttributeSelector(L"option", L"value", L"Bob's \"den\""), L"option[value=\"Bob's \\\"den\\\"\"]");
}

TEST(PageLinks, OnlyWebAndMailLinksOpen) {
    EXPECT_TRUE(IsOpenableLink(L"https://vorlask.example/"));
    EXPECT_TRUE(IsOpenableLink(L"HTTP://vorlask.example/"));
    EXPECT_TRUE(IsOpenableLink(L"mailto:support@vorlask.example"));
    for (const wchar_t* href : {L"file:///C:/Windows/notepad.exe", L"C:\\Windows\\notepad.exe", L"\\\\server\\share\\x.exe",
                                L"javascript:alert(1)", L"ms-settings:", L"httpx://a", L""})
        EXPECT_FALSE(IsOpenableLink(href)) << std::string(href, href + wcslen(href));
}

}  // namespace
}  // namespace vx
