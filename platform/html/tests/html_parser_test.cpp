/*
 * Checks the HTML reader and writer by parsing pages and comparing what is written back. Most
 * tests go through Reserialise, so each expectation is written as the canonical text the writer
 * produces: lower-case tags, double-quoted attributes, explicit end tags and escaped text, all
 * inside one html root. Other tests walk the tree built from the shared fixture page, replace
 * content with fragments through SetOuterHtml and SetInnerHtml, and decode raw bytes into wide
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixture_page.h"
#include "html/html_document.h"
#include "html/html_parser.h"
#include "html/html_writer.h"
#include "text/text_encoding.h"

using namespace vx::html;

namespace {

// Parses the page and writes the root back out, so every parser rule is observed through the
// writer's output and these expectations depend on the writer staying stable.
std::wstring Reserialise(std::wstring_view page) { return OuterHtml(*ParseDocument(page)); }

// Each case pairs loose markup with the single tree it must turn into.
TEST(HTMLParser, ReadsTagSoupAsSkinPagesWriteIt) {
    struct Case {
        const wchar_t* page;
        const wchar_t* tree;
    } cases[] = {
        // declarations, document types and comments are skipped
        {L"<?xml version=\"1.0\"?><!DOCTYPE html><!-- a -->x<!---->y", L"<html>xy</html>"},
        {L"a<!-- <b> -- --> c", L"<html>a c</html>"},
        // the page's own html element is the root, its attributes kept; body and html end tags close nothing
        {L"<html lang=en><body><p>a</p></body></html><p>b", L"<html lang=\"en\"><body><p>a</p><p>b</p></body></html>"},
        {L"<p>one<html id=x dir=rtl>", L"<html id=\"x\" dir=\"rtl\"><p>one</p></html>"},
        // void elements and "/>" close at once
        {L"<br><img src=a.png>x<hr/><input value=1>", L"<html><br><img src=\"a.png\">x<hr><input value=\"1\"></html>"},
        {L"<div/><span />t", L"<html><div></div><span></span>t</html>"},
        // unknown tags are ordinary elements; tags and attribute names are lower-cased
        {L"<WIDGET Name=ListView><POPUP><Local>x</LOCAL></popup></widget>",
         L"<html><widget name=\"ListView\"><popup><local>x</local></popup></widget></html>"},
        // attributes: quoted, unquoted, bare, the first of duplicates wins
        {L"<a href='x\"y' title=\"it's\" checked b=c=d id=1 ID=2>",
         L"<html><a href=\"x&quot;y\" title=\"it's\" checked=\"\" b=\"c=d\" id=\"1\"></a></html>"},
        // character references; a bare or unknown one stays text
        {L"&lt;&amp;&gt; &quot;&apos; &#65;&#x42;&#x43 &copy;&nbsp;|", L"<html>&lt;&amp;&gt; \"' ABC \u00a9\u00a0|</html>"},
        {L"Tom & Jerry &nosuch; &amp &#; &#xZ; a&b", L"<html>Tom &amp; Jerry &amp;nosuch; &amp;amp &amp;#; &amp;#xZ; a&amp;b</html>"},
        {L"&#0;&#xD800;&#x110000;&#99999999999;", L"<html>\ufffd\ufffd\ufffd\ufffd</html>"},
        {L"<p title='&lt;b&gt; &amp x'>", L"<html><p title=\"&lt;b&gt; &amp;amp x\"></p></html>"},
        // end tags close the nearest open element of their name; stray ones are ignored
        {L"<div><span>a</div>b", L"<html><div><span>a</span></div>b</html>"},
        {L"<div>a</span>b</div>", L"<html><div>ab</div></html>"},
        {L"</p>x</>y</ z>", L"<html>xy</html>"},
        // options, list items, paragraphs and table cells close their open predecessor
        {L"<select><option value=1>a<option value=2>b</select>",
         L"<html><select><option value=\"1\">a</option><option value=\"2\">b</option></select></html>"},
        {L"<ul><li>a<li>b</ul><p>c<div>d</div>",
         L"<html><ul><li>a</li><li>b</li></ul><p>c</p><div>d</div></html>"},
        {L"<table><tr><td>1<td>2<tr><th>3</table>",
         L"<html><table><tr><td>1</td><td>2</td></tr><tr><th>3</th></tr></table></html>"},
        // style and script text is raw; title text has references but no tags
        {L"<style>a > b { content: \"</p>&amp;\" }</style><p>",
         L"<html><style>a > b { content: \"</p>&amp;\" }</style><p></p></html>"},
        {L"<script>if (a < b && c) x();</SCRIPT >z", L"<html><script>if (a < b && c) x();</script>z</html>"},
        {L"<title>A &amp; <b>B</b></title>", L"<html><title>A &amp; &lt;b&gt;B&lt;/b&gt;</title></html>"},
        // a '<' that starts no tag is text
        {L"a < b <3 <> <", L"<html>a &lt; b &lt;3 &lt;&gt; &lt;</html>"},
        // an unfinished tag at the end of the text is dropped
        {L"<p>a<div class=\"x", L"<html><p>a</p></html>"},
        {L"<p>a</p", L"<html><p>a</p></html>"},
        {L"", L"<html></html>"},
    };
    // The page is attached to each failure message because all cases share one loop and one test
    // name.
    for (const Case& c : cases) EXPECT_EQ(Reserialise(c.page), c.tree) << c.page;
}

// Text already in the writer's form must come back character for character, which ties the parser
// and the writer to the same conventions for quoting, escaping and void elements.
TEST(HTMLParser, CanonicalPagesRoundTripUnchanged) {
    const wchar_t* pages[] = {
        L"<html></html>",
        L"<html lang=\"ru\"><head><style>p > b { color: red }</style></head><body id=\"b\">"
        L"<p class=\"a b\">\u041f\u0440\u0438\u0432\u0435\u0442 &amp; &lt;hi&gt;</p><br><img src=\"i.png\" alt=\"&quot;q&quot;\">"
        L"<widget name=\"listview\"><option value=\"1\"><div class=\"title\">x</div></option></widget></body></html>",
        L"<html><table><tr><td>1</td></tr></table><input type=\"text\" value=\"\"></html>",
    };
    for (const wchar_t* page : pages) EXPECT_EQ(Reserialise(page), page);
}

// Checks that one pass reaches a fixed point: whatever the writer produced from messy input must
// parse into a tree that writes out identically, even after the first pass repaired duplicates,
// unclosed tags or a comment opener inside script text.
TEST(HTMLParser, ReadingWhatWasWrittenGivesTheSameTree) {
    // The fixture is UTF-8 text, so it is widened before going to the wide-string parser.
    std::wstring fixture = vx::Utf8ToWide(fixture::kMainPage);
    const std::wstring messy[] = {
        fixture,
        L"<div a=1 a=2 b><p>x<p>y<li>z</div>&amp;&#60; <q <r",
        L"<table><td>a<tr>b<select><option>1<option>2</select>",
        L"<style>x</style><script><!-- </script>tail",
    };
    for (const std::wstring& page : messy) {
        // The first pass may change the text; only the second must leave it alone.
        std::wstring once = Reserialise(page);
        EXPECT_EQ(Reserialise(once), once) << page;
    }
}

// Loads the fixture through Document rather than ParseDocument and checks the tree by position, so
// reordering the fixture's body shifts every index used here.
TEST(HTMLParser, TheMainPageBecomesTheExpectedTree) {
    Document document;
    document.Load(fixture::kMainPage, {});
    Element* root = document.Root();
    // The page's own html element is the root, so its id attribute is found on the root itself.
    EXPECT_EQ(*root->Id(), L"page");
    // ASSERT rather than EXPECT, because the child indexes below would run past the end otherwise.
    ASSERT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(root->Child(0)->Tag(), L"head");
    Element* body = root->Child(1);
    EXPECT_EQ(body->Tag(), L"body");
    std::vector<std::wstring> tags;
    for (size_t i = 0; i < body->ChildCount(); ++i) tags.push_back(body->Child(i)->Tag());
    EXPECT_EQ(tags, (std::vector<std::wstring>{L"div", L"widget", L"div", L"div", L"widget", L"local", L"input"}));
    Element* status = body->Child(0)->Child(2);
    EXPECT_EQ(*status->Id(), L"status");
    EXPECT_EQ(status->InnerText(), L"Ready & waiting");
    Element* local = body->Child(5);
    // The lookup uses an upper-case name, which must still find an attribute the parser stored in
    // lower case.
    EXPECT_EQ(*local->GetAttribute(L"KIND"), L"first");
    EXPECT_EQ(local->Attributes().size(), 2u);
    EXPECT_EQ(body->Child(3)->Child(0)->ChildCount(), 2u) << "the group template's first child is the group";
}

TEST(HTMLParser, FragmentsReplaceContentOrTheElement) {
    NodeRef<Element> root = ParseDocument(L"<div id=list><p id=old>x</p><p id=keep></p></div>");
    Element* list = root->Child(0);
    // Holding the element in a NodeRef keeps it usable after SetOuterHtml detaches it, which the
    // checks that follow rely on.
    NodeRef<Element> old(list->Child(0));
    ASSERT_TRUE(SetOuterHtml(*old, L"<option value=1>a</option>text<option value=2>b</option>"));
    // The fragment's nodes, text included, take the replaced element's place, ahead of its later
    // sibling.
    EXPECT_EQ(InnerHtml(*list), L"<option value=\"1\">a</option>text<option value=\"2\">b</option><p id=\"keep\"></p>");
    EXPECT_EQ(old->Parent(), nullptr) << "the replaced element is out of the tree but still valid";
    EXPECT_EQ(old->InnerText(), L"x");
    // A detached element has no parent to be replaced in, so the call reports failure.
    EXPECT_FALSE(SetOuterHtml(*old, L"<b></b>")) << "no parent to replace it in";
    // Fragments follow the same repair rules as pages: the second li closes the first, and the
    // trailing text lands inside the still-open li.
    SetInnerHtml(*list, L"<li>1<li>2</ul>&amp;");
    EXPECT_EQ(InnerHtml(*list), L"<li>1</li><li>2&amp;</li>") << "the stray </ul> closes nothing";
    // Unlike a full page, where the html tag supplies the root and its attributes, a fragment
    // drops the html tag and its attributes.
    SetInnerHtml(*list, L"<html x=1><p>y");
    EXPECT_EQ(OuterHtml(*root), L"<html><div id=\"list\"><p>y</p></div></html>") << "an html tag in a fragment is ignored";
}

TEST(HTMLParser, DecodesUtf8WithOrWithoutItsMark) {
    EXPECT_EQ(DecodePageText("\xEF\xBB\xBF\xD0\x9F\xE2\x82\xAC"), L"\u041f\u20ac");
    EXPECT_EQ(DecodePageText("\xD0\x9F\xF0\x9F\x98\x80"), L"\u041f\U0001F600");
    // The length is given explicitly so the embedded NUL reaches the decoder, which must replace
    // it rather than end the text there.
    EXPECT_EQ(DecodePageText(std::string("a\0b", 3)), L"a\ufffdb");
    // Only the first and last characters and the presence of a replacement are pinned, leaving
    // open how many replacements the decoder emits for the bytes in between.
    std::wstring broken = DecodePageText("a\xFF\xC3(b");
    EXPECT_EQ(broken.front(), L'a');
    EXPECT_EQ(broken.back(), L'b');
    EXPECT_NE(broken.find(L'\ufffd'), std::wstring::npos);
}

}  // namespace
