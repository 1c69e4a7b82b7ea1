#pragma once
// Pieces of the configuration XML of the plug-ins whose records are not yet
// told by a field table (record_fields.h): text elements written, numbers
// read as the table reads them, element text and CDATA alike.
#include <string>

#include "plugin_sdk/record_fields.h"
#include "plugin_sdk/xml_value.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

namespace vx {

// Adds <name>text</name> to the parent; an empty text gives an empty element.
void AddTextElement(xml::Node& parent, const wchar_t* name, std::wstring text);
// Adds <name>number</name>, the number's decimal text (DecimalText).
void AddNumberElement(xml::Node& parent, const wchar_t* name, long long number);
// The number of that child's value (NumberOfText, kept in 32 bits); 0 when it has none.
int ChildNumber(const xml::Node& parent, const wchar_t* name);
// The number of the element's value, kept in 32 bits (a number written
// unsigned comes back whole); `value` stays as it is for an empty one.
void ReadNumber(const xml::Node& element, int& value);

}  // namespace vx
