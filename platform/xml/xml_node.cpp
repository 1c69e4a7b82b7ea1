#include "xml/xml_node.h"

#include <cwctype>

namespace vx::xml {
namespace {

wchar_t FoldCase(wchar_t c) {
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

Node::Node(NodeType type, std::wstring name, std::wstring value)
    : type_(type), name_(std::move(name)), value_(std::move(value)) {}

// Children are released iteratively so that a deep tree cannot exhaust the stack.
Node::~Node() {
    std::vector<std::unique_ptr<Node>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children_) pending.push_back(std::move(child));
        node->children_.clear();
    }
}

std::unique_ptr<Node> Node::NewElement(std::wstring name) {
    return std::make_unique<Node>(NodeType::Element, std::move(name));
}

std::unique_ptr<Node> Node::NewDocument() { return std::make_unique<Node>(NodeType::Document, std::wstring()); }

Node* Node::Child(std::wstring_view name, size_t index) const {
    for (const auto& child : children_) {
        if (child->type_ == NodeType::Element && NamesEqual(child->name_, name)) {
            if (index == 0) return child.get();
            --index;
        }
    }
    return nullptr;
}

size_t Node::ChildCount(std::wstring_view name) const {
    size_t count = 0;
    for (const auto& child : children_)
        if (child->type_ == NodeType::Element && NamesEqual(child->name_, name)) ++count;
    return count;
}

Node* Node::ChildElement(size_t index) const {
    for (const auto& child : children_) {
        if (child->type_ != NodeType::Element) continue;
        if (index == 0) return child.get();
        --index;
    }
    return nullptr;
}

size_t Node::ChildElementCount() const {
    size_t count = 0;
    for (const auto& child : children_)
        if (child->type_ == NodeType::Element) ++count;
    return count;
}

bool Node::HasChildElements() const { return ChildElement(0) != nullptr; }

const std::wstring* Node::FirstText() const {
    for (const auto& child : children_)
        if (child->type_ == NodeType::Text) return &child->value_;
    return nullptr;
}

const std::wstring* Node::FirstCData() const {
    for (const auto& child : children_)
        if (child->type_ == NodeType::CData) return &child->value_;
    return nullptr;
}

const std::wstring* Node::Attribute(std::wstring_view name) const {
    for (const auto& attribute : attributes_)
        if (NamesEqual(attribute.name, name)) return &attribute.value;
    return nullptr;
}

void Node::AddAttribute(std::wstring name, std::wstring value) {
    attributes_.push_back({std::move(name), std::move(value)});
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

Node* Node::AddElement(std::wstring name) { return AddChild(NewElement(std::move(name))); }

Node* Node::AddText(std::wstring text) {
    return AddChild(std::make_unique<Node>(NodeType::Text, std::wstring(), std::move(text)));
}

Node* Node::AddCData(std::wstring text) {
    return AddChild(std::make_unique<Node>(NodeType::CData, std::wstring(), std::move(text)));
}

bool Node::RemoveFirst(NodeType type) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if ((*it)->type_ == type) {
            children_.erase(it);
            return true;
        }
    }
    return false;
}

std::unique_ptr<Node> Node::Detach(Node* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<Node> detached = std::move(*it);
            children_.erase(it);
            detached->parent_ = nullptr;
            return detached;
        }
    }
    return nullptr;
}

std::unique_ptr<Node> Node::Clone() const {
    auto copy = std::make_unique<Node>(type_, name_, value_);
    copy->attributes_ = attributes_;
    for (const auto& child : children_) copy->AddChild(child->Clone());
    return copy;
}

}  // namespace vx::xml
