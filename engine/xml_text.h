#pragma once
#include <string>

#include "xml/xml_node.h"

namespace vx {

// The first text of the element; 1 when the element exists and has text,
// else 0 with the string untouched.
int GetNodeText(const xml::Node* element, std::wstring& text);

}  // namespace vx
