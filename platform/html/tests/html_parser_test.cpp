#include <gtest/gtest.h>

#include "html/html_parser.h"
#include "html/html_writer.h"

using namespace vx::html;

TEST(HtmlParser, Smoke) {
    NodeRef<Element> root = ParseDocument(L"<p>a</p>");
    EXPECT_EQ(OuterHtml(*root), L"<html><p>a</p></html>");
}
