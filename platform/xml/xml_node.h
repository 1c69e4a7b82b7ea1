#pragma once
// The program's XML document model: a tree of nodes whose element names are
// matched without regard to letter case. Reading and writing live in
// xml_reader.h and xml_writer.h.
#include <cstddef>
#include <iterator>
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
// The name in the form NamesEqual compares: equal names fold to equal texts.
std::wstring FoldName(std::wstring_view name);

class Node;

// The child elements of a node, of one name or of any, in document order:
//   for (const Node& host : list->Elements(L"host")) ...
// One walk over the children, however many there are; the node's children
// must not be added or removed during it.
class ElementRange {
public:
    using Children = std::vector<std::unique_ptr<Node>>;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node;
        using difference_type = std::ptrdiff_t;
        using pointer = Node*;
        using reference = Node&;

        Iterator() = default;
        Iterator(Children::const_iterator at, Children::const_iterator end, std::wstring_view name)
            : at_(at), end_(end), name_(name) {
            SkipOthers();
        }
        Node& operator*() const { return **at_; }
        Node* operator->() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            SkipOthers();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void SkipOthers();
        Children::const_iterator at_;
        Children::const_iterator end_;
        std::wstring_view name_;
    };

    ElementRange(const Children& children, std::wstring_view name) : children_(children), name_(name) {}
    Iterator begin() const { return {children_.begin(), children_.end(), name_}; }
    Iterator end() const { return {children_.end(), children_.end(), name_}; }

private:
    const Children& children_;
    std::wstring_view name_;
};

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

    // Child elements of that name (case-insensitive), or of any name when the
    // name is empty, in one pass: loop over these rather than over an index.
    ElementRange Elements(std::wstring_view name = {}) const { return {children_, name}; }

    // Child elements by name (case-insensitive); index counts only elements of
    // that name. Each call walks the children from the first.
    Node* Child(std::wstring_view name, size_t index = 0) const;
    size_t ChildCount(std::wstring_view name) const;
    // Child elements of any name; each call walks the children from the first.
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
