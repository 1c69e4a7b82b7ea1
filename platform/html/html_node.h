#pragma once
// The document tree of the HTML engine: elements and text nodes.
//
// Nodes are reference counted. A parent holds one reference on each child, and
// anyone who keeps an element beyond the current call (the program through its
// element handles, the document for its root) holds another; an element removed
// from the tree thus stays valid, detached, while somebody still uses it.
//
// No tree is ever deeper than kMaxTreeDepth: the parser flattens deeper input
// and insertions that would exceed it are refused, so later passes over the
// tree may rely on the bound. The passes here walk the tree iteratively anyway.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "html/computed_style.h"
#include "html/css_declaration.h"
#include "html/html_text.h"
#include "html/shared_name.h"
#include "html/shared_styles.h"

namespace vx::html {

class Document;
class Element;
struct LayoutBox;

constexpr size_t kMaxTreeDepth = 256;
// Attributes beyond this many on one element are dropped by the parser.
constexpr size_t kMaxAttributes = 256;

enum class NodeType : uint8_t { Element, Text };

class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeType Type() const { return type_; }
    bool IsElement() const { return type_ == NodeType::Element; }
    Element* Parent() const { return parent_; }
    // Position among the parent's nodes (elements and texts).
    size_t Index() const { return index_; }

    void AddRef() { ++refs_; }
    // Frees the node, and the part of its subtree that nobody else holds, when
    // this was the last reference.
    void Release();

    // References held by the program through its element handles, counted
    // apart so that an unbalanced release cannot free a node still in a tree.
    void Use() {
        ++uses_;
        AddRef();
    }
    bool Unuse() {
        if (uses_ == 0) return false;
        --uses_;
        Release();
        return true;
    }

protected:
    explicit Node(NodeType type) : type_(type) {}
    virtual ~Node() = default;

private:
    friend class Element;
    Element* parent_ = nullptr;
    size_t index_ = 0;
    unsigned refs_ = 0;
    unsigned uses_ = 0;
    // Last: the one-byte fields of an element fill the space after it.
    NodeType type_;
};

// An owning reference to a node.
template <typename T>
class NodeRef {
public:
    NodeRef() = default;
    explicit NodeRef(T* node) : node_(node) {
        if (node_) node_->AddRef();
    }
    NodeRef(const NodeRef& other) : NodeRef(other.node_) {}
    NodeRef(NodeRef&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
    NodeRef& operator=(NodeRef other) noexcept {
        std::swap(node_, other.node_);
        return *this;
    }
    ~NodeRef() {
        if (node_) node_->Release();
    }
    T* get() const { return node_; }
    T* operator->() const { return node_; }
    T& operator*() const { return *node_; }
    explicit operator bool() const { return node_ != nullptr; }

private:
    T* node_ = nullptr;
};

class TextNode : public Node {
public:
    static NodeRef<TextNode> Create(std::wstring text);
    const std::wstring& Text() const { return text_; }
    void AppendText(std::wstring_view text) { text_.append(text); }

private:
    explicit TextNode(std::wstring text) : Node(NodeType::Text), text_(std::move(text)) {}
    std::wstring text_;
};

// Run-time states of an element, matched by the state pseudo-classes.
enum ElementState : unsigned {
    kStateCurrent = 1u << 0,
    kStateHover = 1u << 1,
    kStateFocus = 1u << 2,
    kStateExpanded = 1u << 3,
    kStateCollapsed = 1u << 4,
    kStateDropTarget = 1u << 5,  // takes what is being dragged
};

struct Attribute {
    SharedName name;  // lower case
    std::wstring value;
};

class Element : public Node {
public:
    // The tag is stored in lower case.
    static NodeRef<Element> Create(std::wstring_view tag);

    const std::wstring& Tag() const { return tag_.Text(); }

    // --- attributes (names without regard to case) ---
    const std::wstring* GetAttribute(std::wstring_view name) const;
    const std::vector<Attribute>& Attributes() const { return attributes_; }
    void SetAttribute(std::wstring_view name, std::wstring value);
    // False when the element has no such attribute.
    bool RemoveAttribute(std::wstring_view name);
    // Adds the attribute only when the element does not have it yet (the
    // first of duplicated attributes wins); false when it was not added.
    bool AddAttributeIfMissing(std::wstring_view name, std::wstring value);
    const std::wstring* Id() const { return GetAttribute(L"id"); }
    // Each name of the class attribute, in order, duplicates included.
    template <typename Visit>
    void ForEachClass(Visit&& visit) const;
    bool HasClass(std::wstring_view name) const;

    // --- tree ---
    size_t NodeCount() const { return nodes_.size(); }
    Node* NodeAt(size_t index) const { return nodes_[index]; }
    size_t ChildCount() const { return elementCount_; }  // elements only
    // The n-th child element, null past the end; found from the nearer end,
    // so the last few are at hand at once however many come before them.
    Element* Child(size_t index) const;
    Element* NextElementInTree(const Element* scope) const;  // pre-order, within scope
    size_t Depth() const;                    // 0 for a top element
    Element* Top();
    bool IsInclusiveAncestorOf(const Node* node) const;
    // The document whose root this element is, or lies under; null when detached.
    Document* OwnerDocument() const;

    // Inserts the node before the n-th node (at the end when past it). A node
    // held elsewhere in a tree is moved. Refused (false) for the element itself
    // or one of its ancestors, for a document's root, and when the tree would
    // become deeper than kMaxTreeDepth.
    bool InsertNode(Node* node, size_t index);
    bool AppendNode(Node* node) { return InsertNode(node, nodes_.size()); }
    // Inserts an element before the n-th child element (at the end when past
    // it, without a search).
    bool InsertChild(Element* child, size_t elementIndex);
    // Detaches the node; it is freed unless somebody else holds it.
    void RemoveNode(Node* node);
    void RemoveAllNodes();
    // Text after the last node merges with a text node there.
    void AppendText(std::wstring_view text);

    // Deep copy of attributes, style settings and content; no state, detached.
    NodeRef<Element> Clone() const;

    // All text below the element, in document order.
    std::wstring InnerText() const;
    void SetInnerText(std::wstring_view text);

    // --- state ---
    unsigned State() const { return state_; }
    void SetState(unsigned set, unsigned clear);

    // --- style ---
    // The element's style as of the last style pass of its document, brought
    // up to date first.
    const ComputedStyle& Style();
    const ComputedStyle& CurrentStyle() const { return *style_; }
    const std::vector<Declaration>& InlineStyle() const;
    const std::vector<Declaration>& RuntimeStyle() const;
    // Sets one style property on the element over everything the style sheets
    // and the style attribute say; an empty value removes it. False when the
    // property is unknown or the value does not parse.
    bool SetStyleProperty(std::wstring_view name, std::wstring_view value);
    void MarkStyleDirty();

    // --- control value ---
    // A select control (behavior select or listview, or a select element) has
    // the value of its current option; any other element its own value, which
    // starts as its value attribute.
    std::wstring ControlValue();
    // For a select control: makes the option with that value current (false
    // when none has it); otherwise sets the element's own value.
    bool SetControlValue(std::wstring_view value);

private:
    friend class Document;
    friend class Layout;
    friend class StyleResolver;
    friend class TreeBuilder;
    friend class Node;
    explicit Element(SharedName tag) : Node(NodeType::Element), tag_(std::move(tag)) {}
    ~Element() override;

    void OnAttributeChanged(std::wstring_view name);
    void MarkOwnStyleDirty();
    // Appends a node that is in no tree, without the checks of InsertNode.
    void AppendUnchecked(Node* node);
    void Renumber(size_t from);
    bool IsSelectControl();

    // What few elements have: a style attribute, run-time style changes, a
    // value the program set, the document whose root the element is.
    struct Rare {
        std::vector<Declaration> inlineStyle;
        std::vector<Declaration> runtimeStyle;
        std::unique_ptr<std::wstring> value;  // none: the value attribute
        Document* document = nullptr;
    };
    Rare& MakeRare();
    Document* OwnDocument() const { return rare_ ? rare_->document : nullptr; }
    void SetOwnDocument(Document* document);

    // The one-byte fields first, where the node leaves room for them.
    uint8_t state_ = 0;               // ElementState bits
    bool styleDirty_ = true;          // this element and all below need a style pass
    bool ownStyleDirty_ = false;      // this element does; those below when its style changes
    bool descendantStyleDirty_ = false;
    SharedName tag_;
    std::vector<Attribute> attributes_;
    std::vector<Node*> nodes_;  // each holds one reference
    size_t elementCount_ = 0;   // of nodes_
    std::unique_ptr<Rare> rare_;
    SharedStyle style_ = InitialStyle();  // shared with the elements styled alike
    LayoutBox* layoutBox_ = nullptr;      // its box in its window's layout, kept by that layout
};

template <typename Visit>
void Element::ForEachClass(Visit&& visit) const {
    const std::wstring* value = GetAttribute(L"class");
    if (!value) return;
    const std::wstring_view text = *value;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsHtmlSpace(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsHtmlSpace(text[i])) ++i;
        if (i > start) visit(text.substr(start, i - start));
    }
}

// Option elements of a select control, in document order.
std::vector<Element*> OptionsOf(Element& control);
// The value of an option: its value attribute, else its text.
std::wstring OptionValue(const Element& option);

}  // namespace vx::html
