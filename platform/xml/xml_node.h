#pragma once
// The program's XML document model: a tree of nodes whose element names are
// matched without regard to letter case. Reading and writing live in
// xml_reader.h and xml_writer.h.
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::xml {

// DocType: a document type declaration that only names the root (<!DOCTYPE name>).
enum class NodeType : unsigned char { Document, Element, Text, CData, Comment, Declaration, DocType };

// The node types that carry a name of their own.
constexpr bool HasName(NodeType type) {
    return type == NodeType::Element || type == NodeType::Declaration || type == NodeType::DocType;
}

// Kept in the tree's own memory for as long as the tree lives.
struct Attribute {
    std::wstring_view name;
    std::wstring_view value;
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
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node;
        using difference_type = std::ptrdiff_t;
        using pointer = Node*;
        using reference = Node&;

        Iterator() = default;
        Iterator(Node* const* at, Node* const* end, std::wstring_view name) : at_(at), end_(end), name_(name) {
            SkipOthers();
        }
        Node& operator*() const { return **at_; }
        Node* operator->() const { return *at_; }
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
        Node* const* at_ = nullptr;
        Node* const* end_ = nullptr;
        std::wstring_view name_;
    };

    ElementRange(Node* const* first, Node* const* end, std::wstring_view name) : first_(first), end_(end), name_(name) {}
    Iterator begin() const { return {first_, end_, name_}; }
    Iterator end() const { return {end_, end_, name_}; }

private:
    Node* const* first_;
    Node* const* end_;
    std::wstring_view name_;
};

class NodeStore;

// A node lives in the store of its tree and is reached through its tree; the
// tree itself is held by a std::unique_ptr<Node> to its root. Adding a held
// tree under a node of another tree moves it into that tree; a detached
// subtree is held on its own and outlives the tree it came from.
class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() = default;
    // Deleting a root handle releases its tree (see node_store.h).
    void operator delete(Node* root, std::destroying_delete_t);

    static std::unique_ptr<Node> NewElement(std::wstring_view name);
    static std::unique_ptr<Node> NewDocument();

    NodeType Type() const { return type_; }
    bool IsElement() const { return type_ == NodeType::Element; }
    const std::wstring& Name() const { return *name_; }
    // Text, CDATA content, comment text or declaration body, kept in the
    // tree's own memory for as long as the tree lives.
    std::wstring_view Value() const { return value_; }
    void SetValue(std::wstring_view value);
    Node* Parent() const { return parent_; }

    // Children of every kind, in document order.
    size_t NodeCount() const { return childCount_; }
    Node* NodeAt(size_t index) const { return children_[index]; }

    // Child elements of that name (case-insensitive), or of any name when the
    // name is empty, in one pass: loop over these rather than over an index.
    ElementRange Elements(std::wstring_view name = {}) const { return {children_, children_ + childCount_, name}; }

    // Child elements by name (case-insensitive); index counts only elements of
    // that name. Each call walks the children from the first.
    Node* Child(std::wstring_view name, size_t index = 0) const;
    size_t ChildCount(std::wstring_view name) const;
    // Child elements of any name; each call walks the children from the first.
    Node* ChildElement(size_t index) const;
    size_t ChildElementCount() const;
    bool HasChildElements() const;

    // The first text node's value, or the first CDATA section's; null when
    // there is none.
    const std::wstring_view* FirstText() const;
    const std::wstring_view* FirstCData() const;
    // The first text of the first child element of that name; empty when
    // there is no such child or it has no text.
    std::wstring ChildText(std::wstring_view name) const;

    const std::wstring_view* Attribute(std::wstring_view name) const;
    std::span<const vx::xml::Attribute> Attributes() const { return {attributes_, attributeCount_}; }
    void AddAttribute(std::wstring_view name, std::wstring_view value);

    Node* AddElement(std::wstring_view name);
    Node* AddText(std::wstring_view text);
    Node* AddCData(std::wstring_view text);
    // Takes a whole tree (or a detached subtree) as the last child.
    Node* AddChild(std::unique_ptr<Node> child);
    // Removes the first child of the given type; false when there is none.
    bool RemoveFirst(NodeType type);
    std::unique_ptr<Node> Detach(Node* child);
    // A copy of this node and everything below it, as a tree of its own.
    std::unique_ptr<Node> Clone() const;

private:
    friend class Parser;
    friend class NodeStore;
    Node(NodeStore* store, NodeType type, const std::wstring* name) : store_(store), name_(name), type_(type) {}

    Node* Append(Node* child);
    Node* AddLeaf(NodeType type, std::wstring_view value);
    void RemoveAt(size_t index);
    Node* CopyInto(NodeStore* store) const;

    // Nothing here owns memory of its own: a node goes with its store's blocks.
    NodeStore* store_;
    const std::wstring* name_;
    Node* parent_ = nullptr;
    Node** children_ = nullptr;
    size_t childCount_ = 0;
    size_t childCapacity_ = 0;
    std::wstring_view value_;
    // Attributes are never removed: the room is the count rounded up to a power of two.
    vx::xml::Attribute* attributes_ = nullptr;
    size_t attributeCount_ = 0;
    NodeType type_;
};

}  // namespace vx::xml
