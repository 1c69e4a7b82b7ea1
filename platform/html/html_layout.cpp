#include "html/html_layout.h"

#include <algorithm>
#include <cmath>

#include "html/html_layout_rules.h"

namespace vx::html {
using namespace layout_rules;

Layout::~Layout() { Clear(); }

// Each element is told its box (the last one, for an element with several),
// and each box how far it reaches.
void Layout::Index(LayoutBox& box) {
    box.element->layoutBox_ = &box;
    for (auto& child : box.children) Index(*child);
    MeasureReach(box);
}

void Layout::MeasureReach(LayoutBox& box) {
    box.reachTop = box.y;
    box.reachBottom = box.y + box.height;
    box.childrenInOrder = true;
    const LayoutBox* previous = nullptr;
    for (const auto& child : box.children) {
        if (previous && (child->reachTop < previous->reachTop || child->reachBottom < previous->reachBottom))
            box.childrenInOrder = false;
        previous = child.get();
    }
    if (box.clips) return;
    const float top = box.y - box.scrollY;
    for (const auto& child : box.children) {
        box.reachTop = std::min(box.reachTop, top + child->reachTop);
        box.reachBottom = std::max(box.reachBottom, top + child->reachBottom);
    }
    for (const TextRun& run : box.runs) {
        box.reachTop = std::min(box.reachTop, top + run.y);
        box.reachBottom = std::max(box.reachBottom, top + run.y + run.height);
    }
}

void Layout::Clear() {
    if (root_) Unindex(*root_);
    widths_.Clear();
    root_.reset();
}

void Layout::Unindex(const LayoutBox& box) {
    if (box.element->layoutBox_ == &box) box.element->layoutBox_ = nullptr;
    for (const auto& child : box.children) Unindex(*child);
}

bool Layout::Reflow(Element& element) {
    LayoutBox* old = nullptr;
    for (Element* e = &element; e && !old; e = e->Parent()) {
        LayoutBox* box = BoxOf(e);
        if (!box) continue;
        const ComputedStyle& s = e->CurrentStyle();
        const bool inBlockFlow = box->parent && !IsAtomic(*e) && (s.display == Display::Block || s.display == Display::ListItem) &&
                                 box->parent->Style().display != Display::Table && box->parent->Style().display != Display::TableRow;
        // A block of given height, or one that keeps its floats in: what it
        // holds moves nothing outside it unless its size changes, which is
        // checked below. The nearest one is laid out, not the list around it.
        const bool fixedHeight = s.height.unit == LengthUnit::Px && s.minHeight.unit == LengthUnit::Px;
        if (inBlockFlow && (fixedHeight || OwnsFloats(*e))) old = box;
    }
    // Floats of the blocks around it are not at hand here.
    if (!old || old->besideFloats) return false;
    // Blocks sized by their content (inline blocks, table cells) may change
    // with a content width that changes: unless a block between them and it
    // has its width given, which it keeps whatever it holds.
    for (const LayoutBox* up = old; up; up = up->parent) {
        const Display d = up->Style().display;
        if (d == Display::Table || d == Display::TableCell || d == Display::TableRow) return false;
        if (up->Style().width.unit == LengthUnit::Px) break;
        if (up != old && IsAtomic(*up->element)) return false;
    }
    LayoutBox& parent = *old->parent;
    const float cbWidth = parent.width - Horizontal(parent.Border()) - Horizontal(parent.padding) -
                          (parent.scrollbar ? kScrollbarWidth : 0);
    widths_.Clear();
    std::unique_ptr<LayoutBox> box = blocks_.LayoutElement(*old->element, cbWidth, -1, false);
    if (box->width != old->width || box->height != old->height || box->margin.left != old->margin.left ||
        box->margin.top != old->margin.top || box->margin.bottom != old->margin.bottom)
        return false;
    box->x = old->x;
    box->y = old->y;
    box->parent = &parent;
    box->scrollY = std::min(old->scrollY, box->MaxScroll());
    for (auto& child : parent.children) {
        if (child.get() != old) continue;
        Unindex(*child);
        child = std::move(box);
        Index(*child);
        // What the new content reaches may differ; the boxes around it are measured again.
        for (LayoutBox* up = &parent; up; up = up->parent) MeasureReach(*up);
        return true;
    }
    return false;
}

namespace {

// A block stacked in its parent's column of blocks, with no floats beside it.
bool InPlainBlockFlow(const LayoutBox& box) {
    const Display d = box.Style().display;
    return (d == Display::Block || d == Display::ListItem) && !IsAtomic(*box.element) && !IsFloating(*box.element) &&
           !box.besideFloats;
}

bool HoldsFloats(const LayoutBox& box) {
    for (const auto& child : box.children)
        if (IsFloating(*child->element) || HoldsFloats(*child)) return true;
    return false;
}

// Moves the blocks from the index down by the height given (up when below zero).
void MoveDown(LayoutBox& parent, size_t from, float height) {
    for (size_t i = from; i < parent.children.size(); ++i) {
        LayoutBox& next = *parent.children[i];
        next.y += height;
        next.reachTop += height;
        next.reachBottom += height;
    }
}

size_t IndexIn(const LayoutBox& parent, const LayoutBox& child) {
    for (size_t i = 0; i < parent.children.size(); ++i)
        if (parent.children[i].get() == &child) return i;
    return parent.children.size();
}

// The blocks whose content grows or shrinks by a block's height: from its
// parent up to the one that keeps its height, where the content scrolls.
struct HeightChange {
    std::vector<LayoutBox*> resized;  // taller or shorter by the height
    LayoutBox* keeper = nullptr;      // keeps its height and its scroll bar, or its lack of one
};

// False when a block on the way cannot follow in place: a table, a float,
// inline content beside the blocks, a least height, or a scroll bar that
// would come or go.
bool PlanHeightChange(LayoutBox& parent, float height, HeightChange& change) {
    for (LayoutBox* up = &parent; up && !change.keeper; up = up->parent) {
        const ComputedStyle& s = up->Style();
        if (!up->parent || !InPlainBlockFlow(*up) || !up->runs.empty()) return false;
        if (s.height.unit == LengthUnit::Px || up->scrollbar) change.keeper = up;
        else if (s.minHeight != Length::Px(0)) return false;
        else change.resized.push_back(up);
    }
    LayoutBox* keeper = change.keeper;
    if (!keeper) return false;
    const float visible = keeper->height - keeper->Border().top - keeper->Border().bottom;
    return !keeper->clips || (keeper->contentHeight + height > visible) == keeper->scrollbar;
}

void ApplyHeightChange(const HeightChange& change, float height) {
    for (LayoutBox* up : change.resized) {
        up->height += height;
        if (up->clips) up->contentHeight += height;
        MoveDown(*up->parent, IndexIn(*up->parent, *up) + 1, height);
    }
    change.keeper->contentHeight += height;
    change.keeper->scrollY = std::min(change.keeper->scrollY, change.keeper->MaxScroll());
}

// The nearest element before this one that the layout gives a box of its own.
Element* PreviousShown(Element& element) {
    Element* parent = element.Parent();
    for (size_t i = element.Index(); parent && i-- > 0;) {
        Node* node = parent->NodeAt(i);
        if (node->IsElement() && static_cast<Element*>(node)->CurrentStyle().display != Display::None)
            return static_cast<Element*>(node);
    }
    return nullptr;
}

}  // namespace

bool Layout::RemoveInPlace(Element& element) {
    LayoutBox* box = BoxOf(&element);
    if (!box || !box->parent || !InPlainBlockFlow(*box) || HoldsFloats(*box)) return false;
    LayoutBox& parent = *box->parent;
    const size_t index = IndexIn(parent, *box);
    if (index == parent.children.size() || parent.children.size() < 2) return false;
    // The blocks on either side meet once it is gone: no margins may join across it.
    if (box->margin.top != 0 || box->margin.bottom != 0) return false;
    if (index > 0 && parent.children[index - 1]->margin.bottom != 0) return false;
    if (index + 1 < parent.children.size() && parent.children[index + 1]->margin.top != 0) return false;
    const float height = box->height;
    HeightChange change;
    if (!PlanHeightChange(parent, -height, change)) return false;

    Unindex(*box);
    parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(index));
    MoveDown(parent, index, -height);
    ApplyHeightChange(change, -height);
    for (LayoutBox* up = &parent; up; up = up->parent) MeasureReach(*up);
    return true;
}

bool Layout::InsertInPlace(Element& element) {
    if (BoxOf(&element)) return true;  // laid out with a block inserted around it
    if (element.CurrentStyle().display == Display::None) return true;
    Element* before = PreviousShown(element);
    LayoutBox* parent = element.Parent() ? BoxOf(element.Parent()) : nullptr;
    LayoutBox* previous = before ? BoxOf(before) : nullptr;
    // Placed after a block laid out already, in the same parent.
    if (!parent || !previous || previous->parent != parent || !InPlainBlockFlow(*previous)) return false;
    const size_t index = IndexIn(*parent, *previous) + 1;
    if (index > parent->children.size()) return false;
    const float cbWidth = parent->width - Horizontal(parent->Border()) - Horizontal(parent->padding) -
                          (parent->scrollbar ? kScrollbarWidth : 0);
    widths_.Clear();
    std::unique_ptr<LayoutBox> box = blocks_.LayoutElement(element, cbWidth, -1, false);
    if (!InPlainBlockFlow(*box) || HoldsFloats(*box) || box->height <= 0) return false;
    // It stands between two blocks whose margins joined: none may join across it.
    if (box->margin.top != 0 || box->margin.bottom != 0 || previous->margin.bottom != 0) return false;
    if (index < parent->children.size() && parent->children[index]->margin.top != 0) return false;
    const float height = box->height;
    HeightChange change;
    if (!PlanHeightChange(*parent, height, change)) return false;

    box->x = previous->x - previous->margin.left + box->margin.left;
    box->y = previous->y + previous->height;
    box->parent = parent;
    Index(*box);
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(index), std::move(box));
    MoveDown(*parent, index + 1, height);
    ApplyHeightChange(change, height);
    for (LayoutBox* up = parent; up; up = up->parent) MeasureReach(*up);
    return true;
}

void Layout::Build(Element& root, float viewportWidth, float viewportHeight) {
    std::vector<std::pair<NodeRef<Element>, float>> scrolled;
    std::vector<const LayoutBox*> pending;
    if (root_) pending.push_back(root_.get());
    while (!pending.empty()) {
        const LayoutBox* box = pending.back();
        pending.pop_back();
        if (box->scrollY > 0 && BoxOf(box->element.get()) == box) scrolled.emplace_back(box->element, box->scrollY);
        for (const auto& child : box->children) pending.push_back(child.get());
    }
    // The old boxes go before the new ones are made.
    Clear();
    // The window is the root's container: its height is shared down to the
    // last blocks of the page, for a block that scrolls to take.
    const ComputedStyle& s = root.CurrentStyle();
    const float fill = viewportHeight - Resolve(s.margin[kTop], viewportWidth) - Resolve(s.margin[kBottom], viewportWidth);
    root_ = blocks_.LayoutElement(root, viewportWidth, viewportHeight, false, -1, nullptr, std::max(0.0f, fill));
    root_->x = root_->margin.left;
    root_->y = root_->margin.top;
    Index(*root_);
    for (auto& [element, scrollY] : scrolled)
        if (LayoutBox* box = BoxOf(element.get())) box->scrollY = std::min(scrollY, box->MaxScroll());
}

float Layout::MinWidth(Element& root) {
    widths_.Clear();
    float width = widths_.Outer(root).min;
    widths_.Clear();
    return std::ceil(width);
}

float Layout::HeightFor(Element& root, float width) {
    widths_.Clear();
    blocks_.MeasureHeightOnly(true);
    auto box = blocks_.LayoutElement(root, width, -1, false);
    blocks_.MeasureHeightOnly(false);
    widths_.Clear();
    return std::ceil(box->height + box->margin.top + box->margin.bottom);
}

}  // namespace vx::html
