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
    OverflowWatch unwatched;
    return LayoutWatched(element, cbWidth, cbHeight, shrink, forcedWidth, floats, fillHeight, unwatched);
}

std::unique_ptr<LayoutBox> BlockFormatting::LayoutWatched(Element& element, float cbWidth, float cbHeight,
                                                          bool shrink, float forcedWidth, const Floats* floats,
                                                          float fillHeight, OverflowWatch& around) {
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
            OverflowWatch inside;
            if (watch) inside.stopAt = box->Border().top + box->padding.top + limit;
            else if (fixedHeight < 0 && limit < 0 && !box->clips) inside.stopAt = around.stopAt;
            contentHeight = LayoutContent(*box, contentWidth, fixedHeight, floats, fill, inside);
            bool overflows = limit >= 0 && contentHeight > limit;
            if (inside.overflowed) {
                if (watch) overflows = true;
                else around.overflowed = true;
            }
            scrollbar = scrolls && overflows && roomForScrollbar;
        }
        if (scrollbar) {
            box->scrollbar = true;
            box->children.clear();
            box->runs.clear();
            OverflowWatch unwatched;
            contentHeight = LayoutContent(*box, contentWidth - kScrollbarWidth, fixedHeight, floats, fill, unwatched);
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

// Stacks an element's content inside its padding: runs of inline content as
// lines, blocks in flow with their margins joined (the first and last with
// the box's own when nothing lies between them), floats beside them; watches
// the content for the scrolling block around it.
class BlockFormatting::BlockCursor {
public:
    BlockCursor(BlockFormatting& blocks, LayoutBox& box, float contentWidth, float contentHeight,
                const Floats* around, OverflowWatch& watch)
        : blocks_(blocks),
          box_(box),
          watch_(watch),
          contentWidth_(contentWidth),
          contentHeight_(contentHeight),
          left_(box.Border().left + box.padding.left),
          top_(box.Border().top + box.padding.top),
          ownsFloats_(OwnsFloats(*box.element)),
          joinTop_(!ownsFloats_ && box.Border().top == 0 && box.padding.top == 0),
          joinBottom_(!ownsFloats_ && box.Border().bottom == 0 && box.padding.bottom == 0 &&
                      box.Style().height.IsAuto() && Resolve(box.Style().minHeight, contentHeight) == 0),
          y_(top_) {
        if (around) floats_ = *around;
        inherited_ = floats_.placed.size();
        box.baseline = -1;
    }

    // The line a control shows in place of content.
    void AddCaption(const std::wstring& caption) {
        y_ = blocks_.inlines_.LayoutCaption(box_, caption, top_, contentWidth_);
        placedAny_ = true;
    }
    // The run of inline content as lines, and empties it; false once the
    // content overflows.
    bool AddLines(std::vector<Node*>& run);
    // A block in flow; fill: the height the box has for its content, when the
    // block is the last with nothing after it, else below zero. False once
    // the content overflows.
    bool AddBlock(Element& child, float fill);
    // The last margin joins the box's own or is added, and a box that holds
    // its floats grows to their bottom; answers the content's height.
    float Finish();
    float Height() const { return y_ - top_; }

private:
    BlockFormatting& blocks_;
    LayoutBox& box_;
    OverflowWatch& watch_;
    const float contentWidth_;
    const float contentHeight_;
    const float left_;
    const float top_;
    const bool ownsFloats_;
    const bool joinTop_;
    const bool joinBottom_;
    Floats floats_;
    size_t inherited_ = 0;  // floats that came from around the box
    float y_;
    float previousMargin_ = 0;  // the bottom margin of the last block, not yet joined
    bool placedAny_ = false;
    bool endsWithBlock_ = false;
};

bool BlockFormatting::BlockCursor::AddLines(std::vector<Node*>& run) {
    if (run.empty()) return true;
    if (!IsWhitespaceOnly(run)) {
        // Floats alone make no line: the margins around them still meet.
        const float start = y_ + previousMargin_;
        const float end = blocks_.inlines_.LayoutLines(box_, run, start, contentWidth_, floats_);
        if (end > start) {
            y_ = end;
            previousMargin_ = 0;
            placedAny_ = true;
            endsWithBlock_ = false;
            watch_.Reached(y_);
        }
    }
    run.clear();
    return !watch_.overflowed;
}

bool BlockFormatting::BlockCursor::AddBlock(Element& child, float fill) {
    const ComputedStyle& childStyle = child.CurrentStyle();
    const Edges margin = MarginOf(childStyle, contentWidth_);
    const float clearTo = floats_.Bottom(childStyle.clear);
    // Where the child goes unless its top margin joins the box's.
    const float expectedY = std::max(y_ + Collapse(previousMargin_, margin.top), clearTo);
    // The lines of a block beside floats flow around them.
    Floats beside;
    const bool besideFloats = !floats_.placed.empty() && !OwnsFloats(child);
    if (besideFloats) beside = floats_.Moved(-(left_ + margin.left), -expectedY);
    // A block that holds its own floats goes beside those around it.
    float childLeft = left_, childWidth = contentWidth_;
    if (!floats_.placed.empty() && OwnsFloats(child)) {
        float end = left_ + contentWidth_;
        floats_.Narrow(expectedY, expectedY + 1, childLeft, end);
        childWidth = std::max(0.0f, end - childLeft);
    }
    const float childFill = fill >= 0 ? std::max(0.0f, top_ + fill - expectedY - margin.bottom) : -1;
    // The child starts no higher than the cursor (no margin here is below zero while watched).
    OverflowWatch childWatch;
    if (watch_.Watching()) childWatch.stopAt = watch_.stopAt - y_;
    auto childBox = blocks_.LayoutWatched(child, childWidth, contentHeight_, false, -1,
                                          besideFloats ? &beside : nullptr, childFill, childWatch);
    if (childWatch.overflowed) {
        watch_.overflowed = true;
        return false;
    }
    childBox->x = childLeft + childBox->margin.left;
    childBox->parent = &box_;
    if (childBox->height == 0 && !OwnsFloats(child) && clearTo < 0) {
        // An empty block's margins meet through it: its own two, and those around it.
        const float through = Collapse(childBox->margin.top, childBox->margin.bottom);
        if (!placedAny_ && joinTop_) {
            box_.margin.top = Collapse(box_.margin.top, through);
            childBox->y = y_;
        } else {
            childBox->y = y_ + Collapse(previousMargin_, childBox->margin.top);
            previousMargin_ = Collapse(previousMargin_, through);
            endsWithBlock_ = true;
        }
        box_.children.push_back(std::move(childBox));
        return true;
    }
    float y;
    if (!placedAny_ && joinTop_) {
        box_.margin.top = Collapse(box_.margin.top, childBox->margin.top);
        y = y_;
    } else {
        y = y_ + Collapse(previousMargin_, childBox->margin.top);
    }
    y = std::max(y, clearTo);
    childBox->y = y;
    y_ = y + childBox->height;
    previousMargin_ = childBox->margin.bottom;
    if (childBox->baseline >= 0) box_.baseline = y + childBox->baseline;
    placedAny_ = true;
    endsWithBlock_ = true;
    box_.children.push_back(std::move(childBox));
    return !watch_.Reached(y_);
}

float BlockFormatting::BlockCursor::Finish() {
    if (joinBottom_ && endsWithBlock_) box_.margin.bottom = Collapse(box_.margin.bottom, previousMargin_);
    else y_ += previousMargin_;
    if (ownsFloats_)
        for (size_t i = inherited_; i < floats_.placed.size(); ++i) y_ = std::max(y_, floats_.placed[i].bottom);
    return Height();
}

// Lays out an element's content (block children and lines) inside its
// padding; answers the content's height. A last block with nothing after it
// may take what is left of `fill`, the height the box has for its content.
float BlockFormatting::LayoutContent(LayoutBox& box, float contentWidth, float contentHeight, const Floats* around,
                                     float fill, OverflowWatch& watch) {
    Element& element = *box.element;
    BlockCursor cursor(*this, box, contentWidth, contentHeight, around, watch);
    if (std::wstring caption; CaptionOf(element, caption)) cursor.AddCaption(caption);
    const bool select = element.CurrentStyle().behavior == Behavior::Select;
    const size_t filler = fill >= 0 ? LastFlowBlock(element) : element.NodeCount();
    std::vector<Node*> run;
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
        if (!cursor.AddLines(run) || !cursor.AddBlock(*child, i == filler ? fill : -1)) return cursor.Height();
    }
    cursor.AddLines(run);
    return cursor.Finish();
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
