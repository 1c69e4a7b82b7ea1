/*
 * Checks the row helpers of the summary HTML: each escapes &, <, > and double quotes in the text
 * it shows, labelled rows give an empty string for an empty value, and HtmlEntryRow keeps an empty
 * cell.
 */
#include <gtest/gtest.h>

#include "plugin_sdk/summary_html.h"

namespace {

TEST(SummaryHtml, RowsEscapeWhatTheyShow) {
    EXPECT_EQ(vx::HtmlCaptionRow(L"Proxy & <DNS>"), L"<tr><th colspan='2'>Proxy &amp; &lt;DNS&gt;</th></tr>");
    EXPECT_EQ(vx::HtmlDataRow(L"Home page", L"http://a/?x=1&y=\"2\""),
              L"<tr><td>Home page</td><td>http://a/?x=1&amp;y=&quot;2&quot;</td></tr>");
    // HtmlHeadingRow makes one <th> per title, in order.
    EXPECT_EQ(vx::HtmlHeadingRow({L"Name", L"Value", L"Type", L"Data"}),
              L"<tr><th>Name</th><th>Value</th><th>Type</th><th>Data</th></tr>");
    EXPECT_EQ(vx::HtmlNoEntries(L"No <routes>"), L"<div>No &lt;routes&gt;</div>");
}

// A label whose value was not detected is left out, not shown empty.
TEST(SummaryHtml, LabelsWithoutAValueAreLeftOut) {
    EXPECT_EQ(vx::HtmlDataRow(L"Gateway", L""), L"");
    EXPECT_EQ(vx::HtmlBoldLabelRow(L"Default browser", L""), L"");
    EXPECT_EQ(vx::HtmlBoldLabelRow(L"Scheme", L"A & B"), L"<tr><td><b>Scheme</b></td><td>A &amp; B</td></tr>");
    EXPECT_EQ(vx::HtmlEntryRow({L"host", L""}), L"<tr><td>host</td><td></td></tr>") << "a list keeps its columns";
}

}  // namespace
