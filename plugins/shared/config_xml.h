#pragma once
// Pieces of the plug-ins' configuration XML: text elements written, numbers
// read, the document's top element. Values are read as xml_value.h reads them,
// element text and CDATA alike.
#include <string>

#include "plugin_sdk/xml_value.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {

// Adds <name>text</name> to the parent; an empty text gives an empty element.
void AddTextElement(xml::Node& parent, const wchar_t* name, std::wstring text);
// The decimal number of that child's value; 0 when it has none.
int ChildNumber(const xml::Node& parent, const wchar_t* name);
// The decimal number of the element's value; `value` stays as it is for an
// empty one.
void ReadNumber(const xml::Node& element, int& value);
// The same for a number written unsigned ("%lu"): read whole, up to
// 4294967295, and kept in the value's 32 bits.
void ReadUnsignedNumber(const xml::Node& element, int& value);
// The single top element of a parsed text, or null.
const xml::Node* TopElement(const xml::ParseResult& parsed);

}  // namespace vx
