#pragma once
// Pieces of the plug-ins' configuration XML: text elements written and read,
// numbers read, the document's top element.
#include <string>

#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {

// Adds <name>text</name> to the parent; an empty text gives an empty element.
void AddTextElement(xml::Node& parent, const wchar_t* name, std::wstring text);
// The element's first text, or an empty text.
std::wstring TextOf(const xml::Node& element);
// The decimal number of that child's text; 0 when it has none.
int ChildNumber(const xml::Node& parent, const wchar_t* name);
// The decimal number of the element's text; `value` stays as it is for an
// empty text.
void ReadNumber(const xml::Node& element, int& value);
// The single top element of a parsed text, or null.
const xml::Node* TopElement(const xml::ParseResult& parsed);

}  // namespace vx
