#pragma once
// The program's XML document model: a tree of nodes whose element names are
// matched without regard to letter case. Reading and writing live in
// xml_reader.h and xml_writer.h.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx::xml {

enum class NodeType { Document, Element, Text, CData, Comment, Declaration };

struct Attribute {
    std::wstring name;
    std::wstring value;
};

bool NamesEqual(std::wstring_view a, std::wstring_view b);

class Node {
public:
    Node(NodeType type, std::wstring name, std::wstring value = {});
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    static std::unique_ptr<Node> NewElement(std::wstring name);
    static std::unique_ptr<Node> NewDocument();

    NodeType Type() const { return type_; }
    bool IsElement() const { return type_ == NodeType::Element; }
    const std::wstring& Name() const { return name_; }
    // Text, CDATA content, comment text or declaration body.
    const std::wstring& Value() const { return value_; }
    void SetValue(std::wstring value) { value_ = std::move(value); }
    Node* Parent() const { return parent_; }

    // Children of every kind, in document order.
    size_t NodeCount() const { return children_.size(); }
    Node* NodeAt(size_t index) const { return children_[index].get(); }

    // Child elements by name (case-insensitive); index counts only elements of that name.
    Node* Child(std::wstring_view name, size_t index = 0) const;
    size_t ChildCount(std::wstring_view name) const;
    // Child elements of any name.
    Node* ChildElement(size_t index) const;
    size_t ChildElementCount() const;
    bool HasChildElements() const;

    // The first text node, or the first CDATA section; null when there is none.
    const std::wstring* FirstText() const;
    const std::wstring* FirstCData() const;

    const std::wstring* Attribute(std::wstring_view name) const;
    const std::vector<vx::xml::Attribute>& Attributes() const { return attributes_; }
    void AddAttribute(std::wstring name, std::wstring value);

    Node* AddElement(std::wstring name);
    Node* AddText(std::wstring text);
    Node* AddCData(std::wstring text);
    Node* AddChild(std::unique_ptr<Node> child);
    // Removes the first child of the given type; false when there is none.
    bool RemoveFirst(NodeType type);
    std::unique_ptr<Node> Detach(Node* child);
    std::unique_ptr<Node> Clone() const;

private:
    friend class Parser;
    NodeType type_;
    std::wstring name_;
    std::wstring value_;
    Node* parent_ = nullptr;
    std::vector<vx::xml::Attribute> attributes_;
    std::vector<std::unique_ptr<Node>> children_;
};

}  // namespace vx::xml
