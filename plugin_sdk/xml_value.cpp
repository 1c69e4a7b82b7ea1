/*
 * Reads an element's value by joining its text and CDATA child nodes in order, so both forms read
 * alike, and writes a value by removing every text and CDATA child before adding a single CDATA
 * section.
 */
#include "xml_value.h"

namespace vx {
namespace {

bool IsValueNode(const xml::Node& node) {
    return node.Type() == xml::NodeType::Text || node.Type() == xml::NodeType::CData;
}

}  // namespace

bool HoldsValue(const xml::Node& element) {
    for (size_t i = 0; i < element.NodeCount(); ++i)
        if (IsValueNode(*element.NodeAt(i))) return true;
    return false;
}

std::wstring ElementValue(const xml::Node& element) {
    std::wstring value;
    for (size_t i = 0; i < element.NodeCount(); ++i)
        if (const xml::Node& node = *element.NodeAt(i); IsValueNode(node)) value += node.Value();
    return value;
}

std::wstring ChildValue(const xml::Node& parent, std::wstring_view name) {
    const xml::Node* child = parent.Child(name);
    return child ? ElementValue(*child) : std::wstring();
}

void SetCDataValue(xml::Node& element, std::wstring value) {
    // Each loop runs until RemoveFirst finds no node of that form left.
    for (xml::NodeType form : {xml::NodeType::Text, xml::NodeType::CData})
        while (element.RemoveFirst(form)) {
        }
    element.AddCData(std::move(value));
}

}  // namespace vx
