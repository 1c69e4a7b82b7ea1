#include <gtest/gtest.h>

#include "summary_html.h"

namespace {

TEST(SummaryHtml, RowsEscapeWhatTheyShow) {
    EXPECT_EQ(vx::HtmlCaptionRow(L"Proxy & <DNS>"), L"<tr><th colspan='2'>Proxy &amp; &lt;DNS&gt;</th></tr>");
    EXPECT_EQ(vx::HtmlDataRow(L"Home page", L"http://a/?x=1&y=\"2\""),
              L"<tr><td>Home page</td><td>http://a/?x=1&amp;y=&quot;2&quot;</td></tr>");
    EXPECT_EQ(vx::HtmlHeadingRow({L"Name", L"Value", L"Type", L"Data"}),
              L"<tr><th>Name</th><th>Value</th><th>Type</th><th>Data</th></tr>");
    EXPECT_EQ(vx::HtmlNoEntries(L"No <routes>"), L"<center>No &lt;routes&gt;</center>");
}

}  // namespace
