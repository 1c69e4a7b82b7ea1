#pragma once
// Writes elements back as HTML text: lower-case tags, attribute values in
// double quotes, "&", "<", ">" (and '"' in values) as character references,
// void elements without end tags, the text of style and script as it is.
#include <string>

#include "html/html_node.h"

namespace vx::html {

std::wstring OuterHtml(const Element& element);
std::wstring InnerHtml(const Element& element);

}  // namespace vx::html
