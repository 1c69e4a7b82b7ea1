#include "html/html_block_layout.h"

#include <algorithm>
#include <utility>

#include "html/html_document.h"
#include "html/html_layout_rules.h"
#include "html/html_text.h"

namespace vx::html {
using namespace layout_rules;

namespace {

bool IsWhitespaceOnly(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) {
        if (node->IsElement()) {
            if (static_cast<Element*>(node)->CurrentStyle().display != Display::None) return false;
            continue;
        }
        for (wchar_t c : static_cast<TextNode*>(node)->Text())
            if (!IsHtmlSpace(c)) return false;
    }
    return true;
}

// The index of the element's last block in flow when nothing but white
// space follows it; the count of its nodes when there is none.
size_t LastFlowBlock(Element& element) {
    for (size_t i = element.NodeCount(); i-- > 0;) {
        Node* node = element.NodeAt(i);
        if (!node->IsElement()) {
            if (!IsWhitespaceOnly({node})) break;
            continue;
        }
        Element& child = *static_cast<Element*>(node);
        if (child.CurrentStyle().display == Display::None) continue;
        if (IsFlowBlock(child)) return i;
        break;
    }
    return element.NodeCount();
}

}  // namespace

std::unique_ptr<LayoutBox> BlockFormatting::LayoutElement(Element& element, float cbWidth, float cbHeight,
                                                          bool shrink, float forcedWidth, const Floats* floats,
                                                          float fillHeight) {
    const float stop = std::exchange(stopAt_, -1.0f);
    auto box = std::make_unique<LayoutBox>();
    box->element = NodeRef<Element>(&element);
    box->besideFloats = floats && !floats->placed.empty();
    const ComputedStyle& s = element.CurrentStyle();
    box->padding = PaddingOf(s, cbWidth);
    box->margin = MarginOf(s, cbWidth);
    const float frameX = Horizontal(box->padding) + Horizontal(box->Border());
    const float frameY = Vertical(box->padding) + Vertical(box->Border());
    if (IsReplacedImage(element)) {
        SizeImageBox(*box, images_);
        if (!shrink && IsFlowBlock(element) && s.margin[kLeft].IsAuto() && s.margin[kRight].IsAuto())
            box->margin.left = box->margin.right = std::max(0.0f, (cbWidth - box->width) / 2);
        return box;
    }

    float contentWidth;
    bool definite = true;
    if (forcedWidth >= 0) {
        contentWidth = forcedWidth - frameX;
    } else if (s.width.unit == LengthUnit::Px || (s.width.unit == LengthUnit::Percent && cbWidth > 0)) {
        contentWidth = Resolve(s.width, cbWidth);
    } else {
        definite = false;
        const float available = cbWidth - Horizontal(box->margin) - frameX;
        if (shrink || s.display == Display::Table) {
            Intrinsic inner = widths_.Content(element);
            float extra = s.overflowY == Overflow::Scroll ? kScrollbarWidth : 0;
            contentWidth = std::min(std::max(inner.min + extra, available), inner.max + extra);
        } else {
            contentWidth = available;
        }
    }
    contentWidth = std::max({contentWidth, Resolve(s.minWidth, cbWidth), 0.0f});
    box->width = contentWidth + frameX;
    // A block of given width between auto margins is centred.
    if (!shrink && forcedWidth < 0 && s.margin[kLeft].IsAuto() && s.margin[kRight].IsAuto() && definite)
        box->margin.left = box->margin.right = std::max(0.0f, (cbWidth - box->width) / 2);

    float fixedHeight = -1;
    if (s.height.unit == LengthUnit::Px) fixedHeight = s.height.value;
    else if (s.height.unit == LengthUnit::Percent && cbHeight >= 0) fixedHeight = Resolve(s.height, cbHeight);

    box->clips = s.overflowY != Overflow::Visible || s.overflowX != Overflow::Visible;
    const bool scrolls = s.overflowY == Overflow::Scroll || s.overflowY == Overflow::Auto;
    // The height the container leaves to the box's content; a scrolling
    // block's content is as tall as it is and leaves nothing to share.
    float fill = fixedHeight >= 0 ? fixedHeight : fillHeight >= 0 ? std::max(0.0f, fillHeight - frameY) : -1;
    // A scrolling block of automatic height is no taller than that.
    const float limit = fixedHeight >= 0 ? fixedHeight : scrolls ? fill : -1;
    if (scrolls) fill = -1;

    // When only the page's height is asked for, the content of a clipping
    // block of given height changes nothing outside it, unless an inline
    // block around it sits on a baseline taken from that content.
    if (heightOnly_ && baselinesAsked_ == 0 && fixedHeight >= 0 && box->clips && s.display != Display::Table) {
        box->height = std::max(fixedHeight, Resolve(s.minHeight, cbHeight)) + frameY;
        return box;
    }
    const bool givesBaseline = IsAtomic(element) && !box->clips;
    if (givesBaseline) ++baselinesAsked_;

    float contentHeight;
    if (s.display == Display::Table) {
        tables_.LayoutTable(*box, contentWidth, definite);
        contentHeight = box->height - frameY;
    } else {
        const bool roomForScrollbar = contentWidth > kScrollbarWidth;
        // Margins below zero could pull content back up after it overflowed.
        const Document* document = element.OwnerDocument();
        const bool watch = scrolls && limit >= 0 && roomForScrollbar && document && !document->SawNegativeMargin();
        bool scrollbar = scrolls && s.overflowY == Overflow::Scroll && roomForScrollbar;
        if (!scrollbar) {
            // A block as tall as its content passes on what is watched around it.
            if (watch) stopAt_ = box->Border().top + box->padding.top + limit;
            else if (fixedHeight < 0 && limit < 0 && !box->clips) stopAt_ = stop;
            contentHeight = LayoutContent(*box, contentWidth, fixedHeight, floats, fill);
            bool overflows = limit >= 0 && contentHeight > limit;
            if (watch && stopped_) {
                stopped_ = false;
                overflows = true;
            }
            scrollbar = scrolls && overflows && roomForScrollbar;
        }
        if (scrollbar) {
            box->scrollbar = true;
            box->children.clear();
            box->runs.clear();
            contentHeight = LayoutContent(*box, contentWidth - kScrollbarWidth, fixedHeight, floats, fill);
        }
    }
    if (givesBaseline) --baselinesAsked_;
    float height = fixedHeight >= 0 ? fixedHeight : contentHeight;
    if (fixedHeight < 0 && limit >= 0) height = std::min(height, limit);
    height = std::max(height, Resolve(s.minHeight, cbHeight));
    box->height = height + frameY;
    box->contentHeight = contentHeight + Vertical(box->padding);
    return box;
}

// Lays out an element's content (block children and lines) inside its
// padding; answers the content's height. A last block with nothing after it
// may take what is left of `fill`, the height the box has for its content.
float BlockFormatting::LayoutContent(LayoutBox& box, float contentWidth, float contentHeight, const Floats* around, float fill) {
    const float stop = std::exchange(stopAt_, -1.0f);
    Element& element = *box.element;
    const ComputedStyle& style = element.CurrentStyle();
    const float left = box.Border().left + box.padding.left;
    const float top = box.Border().top + box.padding.top;
    float cursor = top;
    float previousMargin = 0;
    box.baseline = -1;
    Floats floats;
    if (around) floats = *around;
    const size_t inherited = floats.placed.size();
    // With nothing between them, the margins of the first and last blocks
    // inside join the box's own.
    const bool ownsFloats = OwnsFloats(element);
    const bool joinTop = !ownsFloats && box.Border().top == 0 && box.padding.top == 0;
    const bool joinBottom = !ownsFloats && box.Border().bottom == 0 && box.padding.bottom == 0 && style.height.IsAuto() &&
                            Resolve(style.minHeight, contentHeight) == 0;
    bool placedAny = false;
    bool endsWithBlock = false;
    const bool select = style.behavior == Behavior::Select;
    if (std::wstring caption; CaptionOf(element, caption)) {
        cursor = inlines_.LayoutCaption(box, caption, top, contentWidth);
        placedAny = true;
    }
    const size_t filler = fill >= 0 ? LastFlowBlock(element) : element.NodeCount();
    std::vector<Node*> run;
    auto flush = [&] {
        if (run.empty()) return;
        if (!IsWhitespaceOnly(run)) {
            // Floats alone make no line: the margins around them still meet.
            const float start = cursor + previousMargin;
            const float end = inlines_.LayoutLines(box, run, start, contentWidth, floats);
            if (end > start) {
                cursor = end;
                previousMargin = 0;
                placedAny = true;
                endsWithBlock = false;
                if (stop >= 0 && cursor > stop) stopped_ = true;
            }
        }
        run.clear();
    };
    for (size_t i = 0; i < element.NodeCount(); ++i) {
        Node* node = element.NodeAt(i);
        Element* child = node->IsElement() ? static_cast<Element*>(node) : nullptr;
        if (child && child->CurrentStyle().display == Display::None) continue;
        // A select's open list is shown in a window of its own.
        if (child && select && child->Tag() == L"popup") continue;
        if (!child || !IsFlowBlock(*child)) {
            run.push_back(node);
            continue;
        }
        flush();
        if (stopped_) return cursor - top;
        const ComputedStyle& childStyle = child->CurrentStyle();
        const float clearTo = floats.Bottom(childStyle.clear);
        // The lines of a block beside floats flow around them.
        Floats beside;
        const bool besideFloats = !floats.placed.empty() && !OwnsFloats(*child);
        if (besideFloats) {
            const Edges margin = MarginOf(childStyle, contentWidth);
            const float expectedY = std::max(cursor + Collapse(previousMargin, margin.top), clearTo);
            beside = floats.Moved(-(left + margin.left), -expectedY);
        }
        // A block that holds its own floats goes beside those around it.
        float childLeft = left, childWidth = contentWidth;
        if (!floats.placed.empty() && OwnsFloats(*child)) {
            const float top = std::max(cursor + Collapse(previousMargin, MarginOf(childStyle, contentWidth).top), clearTo);
            float end = left + contentWidth;
            floats.Narrow(top, top + 1, childLeft, end);
            childWidth = std::max(0.0f, end - childLeft);
        }
        float childFill = -1;
        if (i == filler) {
            const Edges margin = MarginOf(childStyle, contentWidth);
            const float expectedY = std::max(cursor + Collapse(previousMargin, margin.top), clearTo);
            childFill = std::max(0.0f, top + fill - expectedY - margin.bottom);
        }
        // The child starts no higher than the cursor (no margin here is below zero while watched).
        if (stop >= 0) stopAt_ = stop - cursor;
        auto childBox =
            LayoutElement(*child, childWidth, contentHeight, false, -1, besideFloats ? &beside : nullptr, childFill);
        if (stopped_) return cursor - top;
        if (childBox->height == 0 && !OwnsFloats(*child) && clearTo < 0) {
            // An empty block's margins meet through it: its own two, and those around it.
            const float through = Collapse(childBox->margin.top, childBox->margin.bottom);
            childBox->x = childLeft + childBox->margin.left;
            childBox->parent = &box;
            if (!placedAny && joinTop) {
                box.margin.top = Collapse(box.margin.top, through);
                childBox->y = cursor;
            } else {
                childBox->y = cursor + Collapse(previousMargin, childBox->margin.top);
                previousMargin = Collapse(previousMargin, through);
                endsWithBlock = true;
            }
            box.children.push_back(std::move(childBox));
            continue;
        }
        float y;
        if (!placedAny && joinTop) {
            box.margin.top = Collapse(box.margin.top, childBox->margin.top);
            y = cursor;
        } else {
            y = cursor + Collapse(previousMargin, childBox->margin.top);
        }
        y = std::max(y, clearTo);
        childBox->x = childLeft + childBox->margin.left;
        childBox->y = y;
        childBox->parent = &box;
        cursor = y + childBox->height;
        previousMargin = childBox->margin.bottom;
        if (childBox->baseline >= 0) box.baseline = y + childBox->baseline;
        placedAny = true;
        endsWithBlock = true;
        box.children.push_back(std::move(childBox));
        if (stop >= 0 && cursor > stop) {
            stopped_ = true;
            return cursor - top;
        }
    }
    flush();
    if (joinBottom && endsWithBlock) box.margin.bottom = Collapse(box.margin.bottom, previousMargin);
    else cursor += previousMargin;
    // A box that holds its floats grows to their bottom.
    if (ownsFloats)
        for (size_t i = inherited; i < floats.placed.size(); ++i) cursor = std::max(cursor, floats.placed[i].bottom);
    return cursor - top;
}

void BlockFormatting::PlaceFloat(LayoutBox& box, std::unique_ptr<LayoutBox> child, float top, float contentWidth, Floats& floats) {
    const bool onLeft = child->Style().floating == Float::Left;
    const float width = child->width + Horizontal(child->margin);
    const float height = child->height + Vertical(child->margin);
    const float left = box.Border().left + box.padding.left;
    // No higher than the float before it.
    if (!floats.placed.empty()) top = std::max(top, floats.placed.back().top);
    float x;
    for (;;) {
        float free = left, end = left + contentWidth;
        const bool beside = floats.Narrow(top, top + std::max(height, 1.0f), free, end);
        if (!beside || end - free >= width) {
            x = onLeft ? free : end - width;
            break;
        }
        top = floats.NextBottom(top, top + std::max(height, 1.0f));
    }
    floats.placed.push_back({x, top, x + width, top + height, onLeft});
    child->x = x + child->margin.left;
    child->y = top + child->margin.top;
    child->parent = &box;
    box.children.push_back(std::move(child));
}

}  // namespace vx::html
