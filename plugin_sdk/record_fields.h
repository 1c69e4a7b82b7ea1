#pragma once
// How the records of a list plug-in stand in its configuration XML, told once
// per record type as a table of fields: each field's element, in the order
// the writer writes them, and what it holds. The table reads and writes the
// records; every value is read as xml_value.h reads it (element text and
// CDATA alike) and every number is written as its decimal text.
//
//   const RecordFields<ROUTE> kRouteFields{
//       {TextField(L"destination", &ROUTE::destination), ...,
//        NumberField(L"metric", &ROUTE::metric), ...},
//       MissingNumbers::kKeepDefault};
//   WriteRecordList(L"routes", L"route", kRouteFields, routes)
//     -> <plugin><routes><route><destination>..</destination>...</route>...</routes></plugin>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "xml/xml_node.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"
#include "xml_value.h"

namespace vx {

// The decimal text a configuration XML holds for a number ("%d", or "%lu"
// for an unsigned one).
std::wstring DecimalText(long long number);
// The number a value's decimal text gives: its leading sign and digits, 0
// without any. A number beyond the range of its field (an int, or an
// unsigned 32-bit number up to 4294967295, which is never negative) is
// refused and reads as 0, as a text without a number does: it never wraps
// into another number, so 4294967297 never reads as 1 (on) nor -1 as
// 4294967295 (every bit set).
int32_t SignedNumberOfText(const std::wstring& text);
uint32_t UnsignedNumberOfText(const std::wstring& text);

// What a number whose element is missing, or holds no value, reads as.
enum class MissingNumbers {
    kKeepDefault,  // the record's own default
    kZero,         // 0
};

template <class Record>
struct RecordFields;

template <class Record>
struct RecordField {
    const wchar_t* element;
    // Reads the field from its element's value; `hasValue` false for a
    // missing element or one without a value.
    std::function<void(Record&, const std::wstring& value, bool hasValue, MissingNumbers)> read;
    // Adds the field's element, with its value, to the record's element.
    std::function<void(xml::Node& parent, const Record&)> write;
    // In place of `read`, for a field made of elements: reads it from its
    // element, when there is one.
    std::function<void(Record&, const xml::Node& element)> readElement = nullptr;
};

// A text written as element text (an empty one as an empty element).
template <class Record>
RecordField<Record> TextField(const wchar_t* element, std::wstring Record::*member) {
    return {element, [member](Record& record, const std::wstring& value, bool, MissingNumbers) { record.*member = value; },
            [element, member](xml::Node& parent, const Record& record) {
                xml::Node* node = parent.AddElement(element);
                if (!(record.*member).empty()) node->AddText(record.*member);
            }};
}

// A text written as a CDATA section (an empty one as an empty section).
template <class Record>
RecordField<Record> CDataField(const wchar_t* element, std::wstring Record::*member) {
    return {element, [member](Record& record, const std::wstring& value, bool, MissingNumbers) { record.*member = value; },
            [element, member](xml::Node& parent, const Record& record) {
                parent.AddElement(element)->AddCData(record.*member);
            }};
}

// A number (int, or an unsigned 32-bit one) written as its decimal text and
// read in the range of its type.
template <class Record, class Number>
RecordField<Record> NumberField(const wchar_t* element, Number Record::*member) {
    static_assert(sizeof(Number) == sizeof(uint32_t));
    return {element,
            [member](Record& record, const std::wstring& value, bool hasValue, MissingNumbers missing) {
                if (hasValue)
                    record.*member = std::is_signed_v<Number> ? static_cast<Number>(SignedNumberOfText(value))
                                                              : static_cast<Number>(UnsignedNumberOfText(value));
                else if (missing == MissingNumbers::kZero)
                    record.*member = 0;
            },
            [element, member](xml::Node& parent, const Record& record) {
                parent.AddElement(element)->AddText(DecimalText(record.*member));
            }};
}

// A number kept in an int but written and read unsigned ("%lu"): bit flags, say.
template <class Record>
RecordField<Record> UnsignedField(const wchar_t* element, int Record::*member) {
    RecordField<Record> field = NumberField(element, member);
    field.read = [member](Record& record, const std::wstring& value, bool hasValue, MissingNumbers missing) {
        if (hasValue) record.*member = static_cast<int>(UnsignedNumberOfText(value));
        else if (missing == MissingNumbers::kZero) record.*member = 0;
    };
    field.write = [element, member](xml::Node& parent, const Record& record) {
        parent.AddElement(element)->AddText(DecimalText(static_cast<uint32_t>(record.*member)));
    };
    return field;
}

template <class Record>
struct RecordFields {
    std::vector<RecordField<Record>> fields;
    MissingNumbers missingNumbers = MissingNumbers::kKeepDefault;

    // The record an element holds: its fields from their child elements (the
    // first of each name, in any letter case), the others as the record's
    // defaults have them.
    Record Read(const xml::Node& element) const {
        Record record;
        ReadInto(element, record);
        return record;
    }
    // The same into a record, over the values it has.
    void ReadInto(const xml::Node& element, Record& record) const {
        for (const RecordField<Record>& field : fields) {
            const xml::Node* child = element.Child(field.element);
            if (field.readElement) {
                if (child) field.readElement(record, *child);
                continue;
            }
            const bool hasValue = child != nullptr && HoldsValue(*child);
            field.read(record, hasValue ? ElementValue(*child) : std::wstring(), hasValue, missingNumbers);
        }
    }
    // Adds the record as an element of that name to the parent.
    xml::Node* Write(xml::Node& parent, const wchar_t* name, const Record& record) const {
        xml::Node* element = parent.AddElement(name);
        for (const RecordField<Record>& field : fields) field.write(*element, record);
        return element;
    }
};

// A list of records of another kind, each an `itemName` element of the
// field's element, told by their own table.
template <class Record, class Item>
RecordField<Record> ListField(const wchar_t* element, const wchar_t* itemName, std::vector<Item> Record::*member,
                              const RecordFields<Item>& items) {
    return {element, nullptr,
            [element, itemName, member, &items](xml::Node& parent, const Record& record) {
                xml::Node* list = parent.AddElement(element);
                for (const Item& item : record.*member) items.Write(*list, itemName, item);
            },
            [itemName, member, &items](Record& record, const xml::Node& list) {
                for (const xml::Node& item : list.Elements(itemName)) (record.*member).push_back(items.Read(item));
            }};
}

// Fields of the record gathered in one element of their own, told by their
// own table over the same record: <ip><auto>1</auto><ip>..</ip></ip>.
template <class Record>
RecordField<Record> GroupField(const wchar_t* element, const RecordFields<Record>& group) {
    return {element, nullptr,
            [element, &group](xml::Node& parent, const Record& record) {
                xml::Node* node = parent.AddElement(element);
                for (const RecordField<Record>& field : group.fields) field.write(*node, record);
            },
            [&group](Record& record, const xml::Node& node) { group.ReadInto(node, record); }};
}

// Texts written as one element each, all of that name: <ip>..</ip><ip>..</ip>.
template <class Record>
RecordField<Record> TextListField(const wchar_t* element, std::vector<std::wstring> Record::*member) {
    return {element, nullptr,
            [element, member](xml::Node& parent, const Record& record) {
                for (const std::wstring& text : record.*member) {
                    xml::Node* node = parent.AddElement(element);
                    if (!text.empty()) node->AddText(text);
                }
            },
            [element, member](Record& record, const xml::Node& first) {
                for (const xml::Node& node : first.Parent()->Elements(element))
                    (record.*member).push_back(ElementValue(node));
            }};
}

// The single top element of a parsed configuration, whatever it is named; null
// when the text did not parse or holds no single element.
const xml::Node* ConfigTopElement(const xml::ParseResult& parsed);

// Empties the records and reads every `recordName` element of the top
// element's `listName` child, in document order. False, with no records, when
// the text does not parse or has no such list.
template <class Record>
bool ReadRecordList(const wchar_t* xml, const wchar_t* listName, const wchar_t* recordName,
                    const RecordFields<Record>& fields, std::vector<Record>& records) {
    records.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    const xml::Node* top = ConfigTopElement(parsed);
    const xml::Node* list = top ? top->Child(listName) : nullptr;
    if (!list) return false;
    for (const xml::Node& element : list->Elements(recordName)) records.push_back(fields.Read(element));
    return true;
}

// The formatted configuration XML <plugin><listName><recordName>...</recordName>...</listName></plugin>
// (no declaration).
template <class Record>
std::wstring WriteRecordList(const wchar_t* listName, const wchar_t* recordName, const RecordFields<Record>& fields,
                             const std::vector<Record>& records) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* list = root->AddElement(listName);
    for (const Record& record : records) fields.Write(*list, recordName, record);
    return xml::ToXmlString(*root);
}

}  // namespace vx
