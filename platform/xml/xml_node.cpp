/*
 * Builds the Node tree on a NodeStore: each node, name, text and child or attribute array comes
 * from its tree's store. Deleting a root handle hands the node back to the store rather than
 * freeing it. Names compare without letter case through FoldCase. AddChild relinks the tree,
 * absorbs its whole store or copies it, depending on which store owns it and how many root handles
 * that store has.
 */
#include "xml/xml_node.h"

#include <algorithm>
#include <bit>
#include <cwctype>

#include "xml/node_store.h"

namespace vx::xml {
namespace {

wchar_t FoldCase(wchar_t c) {
    // ASCII capitals fold by adding 32 (L'A' 0x41 becomes L'a' 0x61) with no locale call; other
    // units go through std::towlower.
    if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
    return static_cast<wchar_t>(std::towlower(c));
}

}  // namespace

bool NamesEqual(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

void ElementRange::Iterator::SkipOthers() {
    while (at_ != end_ && !((*at_)->IsElement() && (name_.empty() || NamesEqual((*at_)->Name(), name_)))) ++at_;
}

std::wstring FoldName(std::wstring_view name) {
    std::wstring folded(name);
    for (wchar_t& c : folded) c = FoldCase(c);
    return folded;
}

// A destroying delete runs no destructor and frees no memory itself: ReleaseRoot either destroys
// the root's subtree or deletes the whole store.
void Node::operator delete(Node* root, std::destroying_delete_t) { root->store_->ReleaseRoot(root); }

namespace {

std::unique_ptr<Node> NewRoot(NodeStore* store, Node* node) {
    store->AddRoot();
    return std::unique_ptr<Node>(node);
}

// Nameless nodes share this one empty string, so Name() always has a string to return.
const std::wstring* NoName() {
    static const std::wstring none;
    return &none;
}

}  // namespace

std::unique_ptr<Node> Node::NewElement(std::wstring_view name) {
    NodeStore* store = NodeStore::Create();
    return NewRoot(store, store->NewNode(NodeType::Element, store->Intern(name)));
}

std::unique_ptr<Node> Node::NewDocument() {
    NodeStore* store = NodeStore::Create();
    return NewRoot(store, store->NewNode(NodeType::Document, NoName()));
}

Node* Node::Child(std::wstring_view name, size_t index) const {
    // Elements skips non-elements and other names, so index counts matches only: Child(L"a", 1) is
    // the second a element.
    for (Node& child : Elements(name)) {
        if (index == 0) return &child;
        --index;
    }
    return nullptr;
}

size_t Node::ChildCount(std::wstring_view name) const {
    size_t count = 0;
    for (const Node& child : Elements(name)) {
        (void)child;
        ++count;
    }
    return count;
}

Node* Node::ChildElement(size_t index) const { return Child({}, index); }

size_t Node::ChildElementCount() const { return ChildCount({}); }

bool Node::HasChildElements() const { return ChildElement(0) != nullptr; }

void Node::SetValue(std::wstring_view value) { value_ = store_->KeepText(value); }

const std::wstring_view* Node::FirstText() const {
    for (size_t i = 0; i < childCount_; ++i)
        if (children_[i]->type_ == NodeType::Text) return &children_[i]->value_;
    return nullptr;
}

const std::wstring_view* Node::FirstCData() const {
    for (size_t i = 0; i < childCount_; ++i)
        if (children_[i]->type_ == NodeType::CData) return &children_[i]->value_;
    return nullptr;
}

std::wstring Node::ChildText(std::wstring_view name) const {
    const Node* child = Child(name);
    const std::wstring_view* text = child ? child->FirstText() : nullptr;
    return text ? std::wstring(*text) : std::wstring();
}

const std::wstring_view* Node::Attribute(std::wstring_view name) const {
    for (const auto& attribute : Attributes())
        if (NamesEqual(attribute.name, name)) return &attribute.value;
    return nullptr;
}

void Node::AddAttribute(std::wstring_view name, std::wstring_view value) {
    // The room is full exactly when the count is zero or a power of two: at count 4, a room of 8
    // is taken and four attributes are copied, the old room staying in the store.
    if (attributeCount_ == 0 || std::has_single_bit(attributeCount_)) {
        auto* grown = store_->NewAttributeArray(attributeCount_ == 0 ? 1 : attributeCount_ * 2);
        std::copy(attributes_, attributes_ + attributeCount_, grown);
        attributes_ = grown;
    }
    // Name and value are copied into the store, so the caller's views may end after the call.
    attributes_[attributeCount_++] = {store_->KeepText(name), store_->KeepText(value)};
}

Node* Node::Append(Node* child) {
    if (childCount_ == childCapacity_) {
        // Capacity doubles from 1; the old array stays in the store's memory.
        const size_t capacity = childCapacity_ == 0 ? 1 : childCapacity_ * 2;
        Node** grown = store_->NewChildArray(capacity);
        std::copy(children_, children_ + childCount_, grown);
        children_ = grown;
        childCapacity_ = capacity;
    }
    child->parent_ = this;
    children_[childCount_++] = child;
    return child;
}

void Node::RemoveAt(size_t index) {
    std::copy(children_ + index + 1, children_ + childCount_, children_ + index);
    --childCount_;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    NodeStore* from = child->store_;
    if (from == store_) {
        // A root of this same store becomes a child: its handle is no longer counted, and the node
        // is relinked without a copy.
        store_->ForgetRoot();
        return Append(child.release());
    }
    // With other handles on that store, absorbing it would take their nodes too, so the tree is
    // copied and the handle's deletion at return releases the original.
    if (from->Roots() == 1) {
        // The child's tree is all its store holds: the store joins this one.
        store_->Absorb(from);
        return Append(child.release());
    }
    return Append(child->CopyInto(store_));
}

Node* Node::AddElement(std::wstring_view name) { return Append(store_->NewNode(NodeType::Element, store_->Intern(name))); }

Node* Node::AddLeaf(NodeType type, std::wstring_view value) {
    Node* leaf = store_->NewNode(type, NoName());
    leaf->value_ = store_->KeepText(value);
    return Append(leaf);
}

Node* Node::AddText(std::wstring_view text) { return AddLeaf(NodeType::Text, text); }

Node* Node::AddCData(std::wstring_view text) { return AddLeaf(NodeType::CData, text); }

bool Node::RemoveFirst(NodeType type) {
    for (size_t i = 0; i < childCount_; ++i) {
        if (children_[i]->type_ == type) {
            Node* removed = children_[i];
            RemoveAt(i);
            // Only the node slots are reused; the subtree's arrays and texts stay until the store
            // goes.
            store_->DestroySubtree(removed);
            return true;
        }
    }
    return false;
}

std::unique_ptr<Node> Node::Detach(Node* child) {
    for (size_t i = 0; i < childCount_; ++i) {
        if (children_[i] == child) {
            RemoveAt(i);
            child->parent_ = nullptr;
            // The detached node gets its own handle in the same store, so the store outlives both
            // trees.
            return NewRoot(store_, child);
        }
    }
    return nullptr;
}

Node* Node::CopyInto(NodeStore* store) const {
    // Names are interned in the target store; nameless nodes keep the shared empty name.
    Node* copy = store->NewNode(type_, HasName(type_) ? store->Intern(*name_) : name_);
    copy->value_ = store->KeepText(value_);
    for (const auto& attribute : Attributes()) copy->AddAttribute(attribute.name, attribute.value);
    for (size_t i = 0; i < childCount_; ++i) copy->Append(children_[i]->CopyInto(store));
    return copy;
}

std::unique_ptr<Node> Node::Clone() const {
    NodeStore* store = NodeStore::Create();
    return NewRoot(store, CopyInto(store));
}

}  // namespace vx::xml
