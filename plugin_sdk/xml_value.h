#pragma once
// The value an element of a plug-in's configuration XML holds. XML makes no
// difference between a value written as element text and one written as a
// CDATA section, and neither do the plug-ins: whichever form a profile holds
// (another program's, an edited one), it is read the same way here. Each
// plug-in keeps writing its values in the form it always wrote.
#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace vx {

// Whether the element holds a value: some text or a CDATA section.
bool HoldsValue(const xml::Node& element);
// The element's text and CDATA sections in document order, as one text;
// empty when it holds none.
std::wstring ElementValue(const xml::Node& element);
// The value of the first child element of that name; empty when there is none.
std::wstring ChildValue(const xml::Node& parent, std::wstring_view name);
// Makes the value the element's only text, as one CDATA section, whatever
// form its earlier value had.
void SetCDataValue(xml::Node& element, std::wstring value);

}  // namespace vx
