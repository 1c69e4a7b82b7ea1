/*
 * Keeps the node tree of a page: reference-counted nodes, and elements holding attributes and
 * child nodes in order, each child knowing its index. Inline and runtime declarations, a typed
 * value and an own document live in a record made only on first need. Changes to the tree, text
 * and attributes are told to the document found at the top of the tree. They also mark style
 * dirty, flagging ancestors so the next style update can find them. Walks use explicit stacks
 * rather than recursion. Insertion refuses cycles, elements that own a document and trees past the
 * depth limit. Form control values are read and written here too.
 */
#include "html/html_node.h"

#include <algorithm>
#include <utility>

#include "html/html_document.h"
#include "html/html_text.h"

namespace vx::html {
namespace {

const std::vector<Declaration> kNoDeclarations;

// Levels below the element, 0 when it has no child elements.
size_t Height(const Element& element) {
    size_t height = 0;
    // Pairs of element and level replace recursion; an element whose child has a child gives 2.
    std::vector<std::pair<const Element*, size_t>> pending{{&element, 0}};
    while (!pending.empty()) {
        auto [current, level] = pending.back();
        pending.pop_back();
        height = std::max(height, level);
        for (size_t i = 0; i < current->NodeCount(); ++i) {
            const Node* node = current->NodeAt(i);
            if (node->IsElement()) pending.emplace_back(static_cast<const Element*>(node), level + 1);
        }
    }
    return height;
}

}  // namespace

// Frees the nodes that lose their last reference, iteratively so that no
// tree can exhaust the stack.
void Node::Release() {
    // Only the last release frees. Each freed element drops its reference on each child, and a
    // child reaching zero joins the list, so a subtree held only by its parents goes in one pass.
    // Children referenced elsewhere survive, detached.
    if (--refs_ > 0) return;
    std::vector<Node*> doomed{this};
    while (!doomed.empty()) {
        Node* node = doomed.back();
        doomed.pop_back();
        if (node->IsElement()) {
            auto* element = static_cast<Element*>(node);
            for (Node* child : element->nodes_) {
                child->parent_ = nullptr;
                if (--child->refs_ == 0) doomed.push_back(child);
            }
            element->nodes_.clear();
            element->elementCount_ = 0;
        }
        delete node;
    }
}

NodeRef<TextNode> TextNode::Create(std::wstring text) { return NodeRef<TextNode>(new TextNode(std::move(text))); }

NodeRef<Element> Element::Create(std::wstring_view tag) {
    // Tags are stored lowercased, so comparisons against lowercase names such as img or option
    // match however the tag was written.
    return NodeRef<Element>(new Element(SharedName(AsciiLowerCopy(tag))));
}

Element::~Element() = default;

// --- attributes ---

const std::wstring* Element::GetAttribute(std::wstring_view name) const {
    // Names compare ignoring case; the first match wins.
    for (const Attribute& attribute : attributes_)
        if (EqualsIgnoreCase(attribute.name, name)) return &attribute.value;
    return nullptr;
}

void Element::SetAttribute(std::wstring_view name, std::wstring value) {
    for (Attribute& attribute : attributes_) {
        // An existing attribute keeps its stored name and place, and only its value changes; a new
        // one is stored with its name lowercased.
        if (EqualsIgnoreCase(attribute.name, name)) {
            attribute.value = std::move(value);
            OnAttributeChanged(attribute.name);
            return;
        }
    }
    attributes_.push_back({SharedName(AsciiLowerCopy(name)), std::move(value)});
    OnAttributeChanged(attributes_.back().name);
}

bool Element::RemoveAttribute(std::wstring_view name) {
    auto found = std::find_if(attributes_.begin(), attributes_.end(),
                              [&](const Attribute& attribute) { return EqualsIgnoreCase(attribute.name, name); });
    if (found == attributes_.end()) return false;
    // The name is copied out before erase, since the entry it lives in is destroyed.
    const SharedName removed = found->name;
    attributes_.erase(found);
    OnAttributeChanged(removed);
    return true;
}

bool Element::AddAttributeIfMissing(std::wstring_view name, std::wstring value) {
    // A full list or an existing name leaves the element unchanged and returns false.
    if (attributes_.size() >= kMaxAttributes || GetAttribute(name)) return false;
    attributes_.push_back({SharedName(AsciiLowerCopy(name)), std::move(value)});
    OnAttributeChanged(attributes_.back().name);
    return true;
}

bool Element::HasClass(std::wstring_view name) const {
    bool found = false;
    // Exact, case-sensitive comparison against each class.
    ForEachClass([&](std::wstring_view each) { found = found || each == name; });
    return found;
}

void Element::OnAttributeChanged(std::wstring_view name) {
    // The style attribute's declarations are parsed anew on each change. Its removal empties them
    // without making the rare record. Any attribute change, not only style, marks the element's
    // style dirty.
    if (name == L"style") {
        const std::wstring* value = GetAttribute(name);
        if (value) {
            std::vector<Declaration>& declarations = MakeRare().inlineStyle;
            declarations.clear();
            ParseDeclarationBlock(*value, {}, declarations);
        } else if (rare_) {
            rare_->inlineStyle.clear();
        }
    }
    MarkStyleDirty();
}

Element::Rare& Element::MakeRare() {
    if (!rare_) rare_ = std::make_unique<Rare>();
    return *rare_;
}

void Element::SetOwnDocument(Document* document) {
    // Setting null on an element without a rare record allocates nothing.
    if (document || rare_) MakeRare().document = document;
}

// Elements without a rare record share one empty list, so the reference returned is always valid.
const std::vector<Declaration>& Element::InlineStyle() const { return rare_ ? rare_->inlineStyle : kNoDeclarations; }

const std::vector<Declaration>& Element::RuntimeStyle() const {
    return rare_ ? rare_->runtimeStyle : kNoDeclarations;
}

// --- tree ---

Element* Element::Child(size_t index) const {
    // Counts element children only, skipping text, and scans from the nearer end: with 10
    // elements, index 7 walks from the back with fromEnd 2.
    if (index >= elementCount_) return nullptr;
    if (index < elementCount_ / 2) {
        for (Node* node : nodes_) {
            if (!node->IsElement()) continue;
            if (index == 0) return static_cast<Element*>(node);
            --index;
        }
    } else {
        size_t fromEnd = elementCount_ - 1 - index;
        for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
            if (!(*node)->IsElement()) continue;
            if (fromEnd == 0) return static_cast<Element*>(*node);
            --fromEnd;
        }
    }
    return nullptr;
}

// Pre-order walk: the first child element if any, else the next element sibling of this element or
// of the nearest ancestor below scope. Reaching scope ends it with null, so scope's own siblings
// are never visited; a null scope walks to the end of the tree.
Element* Element::NextElementInTree(const Element* scope) const {
    for (Node* node : nodes_)
        if (node->IsElement()) return static_cast<Element*>(node);
    const Element* current = this;
    while (current != scope) {
        const Element* parent = current->Parent();
        if (!parent) return nullptr;
        for (size_t i = current->index_ + 1; i < parent->nodes_.size(); ++i)
            if (parent->nodes_[i]->IsElement()) return static_cast<Element*>(parent->nodes_[i]);
        current = parent;
    }
    return nullptr;
}

size_t Element::Depth() const {
    size_t depth = 0;
    for (const Element* up = Parent(); up; up = up->Parent()) ++depth;
    return depth;
}

Element* Element::Top() {
    Element* top = this;
    while (top->Parent()) top = top->Parent();
    return top;
}

bool Element::IsInclusiveAncestorOf(const Node* node) const {
    for (const Node* up = node; up; up = up->Parent())
        if (up == this) return true;
    return false;
}

Document* Element::OwnerDocument() const { return const_cast<Element*>(this)->Top()->OwnDocument(); }

void Element::Renumber(size_t from) {
    // Rewrites each index from the changed position on, so index_ stays the node's position in
    // nodes_, which RemoveNode and NextElementInTree read directly.
    for (size_t i = from; i < nodes_.size(); ++i) nodes_[i]->index_ = i;
}

bool Element::InsertNode(Node* node, size_t index) {
    if (!node) return false;
    if (node->IsElement()) {
        auto* element = static_cast<Element*>(node);
        // Inserting an element into itself or its descendant is refused, as is a root that owns a
        // document. The combined depth must fit: a subtree of height 3 placed under an element at
        // depth 5 reaches 9.
        if (element->IsInclusiveAncestorOf(this) || element->OwnDocument()) return false;
        if (Depth() + 1 + Height(*element) > kMaxTreeDepth) return false;
    }
    // Holds the node while its old parent's RemoveNode releases that parent's reference.
    NodeRef<Node> keep(node);
    if (Element* oldParent = node->Parent()) {
        // The index is counted before removal; within the same parent, taking out an earlier node
        // shifts the target down one, so moving from 1 to index 4 inserts at 3.
        if (oldParent == this && node->index_ < index) --index;
        oldParent->RemoveNode(node);
    }
    index = std::min(index, nodes_.size());
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(index), node);
    node->AddRef();
    node->parent_ = this;
    if (node->IsElement()) ++elementCount_;
    Renumber(index);
    // The new element's style is marked dirty before the document hears of it.
    if (node->IsElement()) static_cast<Element*>(node)->MarkStyleDirty();
    if (Document* document = OwnerDocument()) document->OnNodeInserted(*node);
    return true;
}

bool Element::InsertChild(Element* child, size_t elementIndex) {
    size_t position = nodes_.size();
    // Only element children are counted. An index at or past their count appends after every node,
    // trailing text included; otherwise the child goes just before the element now at that index.
    if (elementIndex >= elementCount_) return InsertNode(child, position);
    for (size_t i = 0, seen = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i]->IsElement()) continue;
        if (seen++ == elementIndex) {
            position = i;
            break;
        }
    }
    return InsertNode(child, position);
}

void Element::RemoveNode(Node* node) {
    if (!node || node->parent_ != this) return;
    // The document is told while the node is still attached.
    if (Document* document = OwnerDocument()) document->OnNodeRemoving(*node);
    size_t index = node->index_;
    nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(index));
    if (node->IsElement()) --elementCount_;
    Renumber(index);
    node->parent_ = nullptr;
    // Releasing the parent's reference frees the node and its subtree here unless someone else
    // holds it.
    node->Release();
}

void Element::RemoveAllNodes() {
    while (!nodes_.empty()) RemoveNode(nodes_.back());
}

void Element::AppendText(std::wstring_view text) {
    if (text.empty()) return;
    // The document hears of any non-empty append. Text after a trailing text node merges into it
    // rather than adding a node.
    if (Document* document = OwnerDocument()) document->OnTreeChanged();
    if (!nodes_.empty() && nodes_.back()->Type() == NodeType::Text) {
        static_cast<TextNode*>(nodes_.back())->AppendText(text);
        return;
    }
    AppendUnchecked(TextNode::Create(std::wstring(text)).get());
}

void Element::AppendUnchecked(Node* node) {
    // No cycle, depth or document checks and no notification; Clone and AppendText use it for
    // nodes they have just made.
    node->AddRef();
    node->parent_ = this;
    node->index_ = nodes_.size();
    nodes_.push_back(node);
    if (node->IsElement()) ++elementCount_;
}

NodeRef<Element> Element::Clone() const {
    auto shallow = [](const Element& source) {
        NodeRef<Element> copy(new Element(source.tag_));
        copy->attributes_ = source.attributes_;
        // Only attributes and the two declaration lists are copied, and the rare record is made
        // only when some declaration exists; a typed control value is not carried over.
        if (source.rare_ && (!source.rare_->inlineStyle.empty() || !source.rare_->runtimeStyle.empty())) {
            Rare& rare = copy->MakeRare();
            rare.inlineStyle = source.rare_->inlineStyle;
            rare.runtimeStyle = source.rare_->runtimeStyle;
        }
        return copy;
    };
    NodeRef<Element> root = shallow(*this);
    // Pairs of source and copy on a stack; each child copy is appended before its own children are
    // visited, so sibling order holds. The copy has no parent.
    std::vector<std::pair<const Element*, Element*>> pending{{this, root.get()}};
    while (!pending.empty()) {
        auto [source, target] = pending.back();
        pending.pop_back();
        for (const Node* node : source->nodes_) {
            if (!node->IsElement()) {
                // Goes through AppendText, so adjacent text nodes in the source become one in the
                // copy.
                target->AppendText(static_cast<const TextNode*>(node)->Text());
                continue;
            }
            NodeRef<Element> child = shallow(*static_cast<const Element*>(node));
            target->AppendUnchecked(child.get());
            pending.emplace_back(static_cast<const Element*>(node), child.get());
        }
    }
    return root;
}

std::wstring Element::InnerText() const {
    std::wstring text;
    // Depth first, children pushed in reverse so that text comes out in document order.
    std::vector<const Node*> stack(nodes_.rbegin(), nodes_.rend());
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        if (!node->IsElement()) {
            text += static_cast<const TextNode*>(node)->Text();
            continue;
        }
        const auto& children = static_cast<const Element*>(node)->nodes_;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return text;
}

void Element::SetInnerText(std::wstring_view text) {
    Document* document = OwnerDocument();
    // Without a document, or when elements would leave, every node is removed with the document
    // told of each, then the text appended.
    if (!document || elementCount_ > 0) {
        RemoveAllNodes();
        AppendText(text);
        return;
    }
    // Text in place of text: no element comes or goes, and the layout of the
    // rest of the page holds unless this element's size changes.
    for (Node* node : nodes_) {
        // Old text nodes are dropped without OnNodeRemoving; the single notification comes after
        // the new text is in. Empty text leaves no child at all.
        node->parent_ = nullptr;
        node->Release();
    }
    nodes_.clear();
    if (!text.empty()) AppendUnchecked(TextNode::Create(std::wstring(text)).get());
    document->OnTextReplaced(*this);
}

// --- state and style ---

void Element::SetState(unsigned set, unsigned clear) {
    // Old state minus clear, plus set, so a bit in both ends up set: state 01, set 10, clear 01
    // gives 10. No change returns before any restyle.
    const unsigned state = (state_ & ~clear) | set;
    if (state == state_) return;
    const unsigned changed = state ^ state_;
    state_ = static_cast<uint8_t>(state);
    // A state that no rule looks at from below restyles this element alone.
    const Document* document = OwnerDocument();
    // Without a document, every change takes the broader MarkStyleDirty.
    if (document && !(changed & document->StatesSeenFromBelow())) MarkOwnStyleDirty();
    else MarkStyleDirty();
}

void Element::MarkOwnStyleDirty() {
    ownStyleDirty_ = true;
    // The upward walk stops at the first ancestor already flagged, so repeated marks stay cheap.
    for (Element* up = Parent(); up && !up->descendantStyleDirty_; up = up->Parent()) up->descendantStyleDirty_ = true;
}

void Element::MarkStyleDirty() {
    styleDirty_ = true;
    for (Element* up = Parent(); up && !up->descendantStyleDirty_; up = up->Parent()) up->descendantStyleDirty_ = true;
}

const ComputedStyle& Element::Style() {
    // Inside a document, all dirty styles are brought up to date before the pointer is read.
    if (Document* document = OwnerDocument()) document->UpdateStyles();
    return *style_;
}

bool Element::SetStyleProperty(std::wstring_view name, std::wstring_view value) {
    std::vector<Declaration> parsed;
    // A blank value removes the property: it is parsed as initial only to learn which properties
    // it covers. Those are erased and nothing is added back.
    const bool remove = TrimSpace(value).empty();
    if (!ParseProperty(name, remove ? std::wstring_view(L"initial") : value, false, {}, parsed)) return false;
    std::vector<Declaration>& runtimeStyle = MakeRare().runtimeStyle;
    // Earlier runtime declarations of the same properties are dropped, so the new ones, appended
    // at the end, are the only ones left.
    std::erase_if(runtimeStyle, [&](const Declaration& old) {
        return std::any_of(parsed.begin(), parsed.end(), [&](const Declaration& d) { return d.property == old.property; });
    });
    if (!remove) runtimeStyle.insert(runtimeStyle.end(), parsed.begin(), parsed.end());
    MarkStyleDirty();
    return true;
}

// --- control value ---

bool Element::IsSelectControl() {
    if (tag_ == L"select") return true;
    // Reading the behavior goes through Style(), which may bring styles up to date.
    Behavior behavior = Style().behavior;
    return behavior == Behavior::Select || behavior == Behavior::Listview;
}

std::wstring Element::ControlValue() {
    if (IsSelectControl()) {
        // The first option flagged current gives the value; with none flagged the value is empty.
        for (Element* option : OptionsOf(*this))
            if (option->State() & kStateCurrent) return OptionValue(*option);
        return {};
    }
    // A set value wins; else a textarea's text, else the value attribute, else empty.
    if (rare_ && rare_->value) return *rare_->value;
    if (tag_ == L"textarea") return InnerText();
    const std::wstring* attribute = GetAttribute(L"value");
    return attribute ? *attribute : std::wstring();
}

bool Element::SetControlValue(std::wstring_view value) {
    if (!IsSelectControl()) {
        // Any string is stored for a control that is not a select, and this always succeeds.
        MakeRare().value = std::make_unique<std::wstring>(value);
        return true;
    }
    std::vector<Element*> options = OptionsOf(*this);
    auto match = std::find_if(options.begin(), options.end(), [&](Element* o) { return OptionValue(*o) == value; });
    // No option with that value: nothing changes and false is returned.
    if (match == options.end()) return false;
    for (Element* option : options) {
        // The first matching option becomes current and every other option loses the flag, each
        // through SetState with its restyling.
        if (option == *match) option->SetState(kStateCurrent, 0);
        else option->SetState(0, kStateCurrent);
    }
    return true;
}

std::vector<Element*> OptionsOf(Element& control) {
    std::vector<Element*> options;
    // Every option descendant in document order, nested ones included.
    for (Element* e = control.NextElementInTree(&control); e; e = e->NextElementInTree(&control))
        if (e->Tag() == L"option") options.push_back(e);
    return options;
}

std::wstring OptionValue(const Element& option) {
    // A value attribute wins, even an empty one; otherwise the option's text without surrounding
    // space.
    if (const std::wstring* value = option.GetAttribute(L"value")) return *value;
    return std::wstring(TrimSpace(option.InnerText()));
}

}  // namespace vx::html
