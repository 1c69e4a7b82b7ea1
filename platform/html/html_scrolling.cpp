/*
 * Moves the scroll offset of layout boxes. ScrollTo is the one place that clamps and stores
 * scrollY; the key, bring-into-view and scroll bar functions each work out a target offset and
 * pass it through it. ScrollbarDrag keeps the pressed block as an element reference, with the
 * press point and the offset at that moment, so that Move can find the block again in the current
 * layout. Press must come before Move, and End stops the drag.
 */
#include "html/html_scrolling.h"

#include <algorithm>

namespace vx::html {
namespace {

// A page step is the inner height less one line, so one line of the old view stays visible, and it
// is never less than one line; e.g. height 300 with borders of 1 and 1 gives 300 - 2 - 20 = 278.
float PageOf(const LayoutBox& box) { return std::max(kLineStep, box.height - box.Border().top - box.Border().bottom - kLineStep); }

// Depth-first, the box before its children, so the first scrolling box in child order wins over
// any nested inside a later sibling.
const LayoutBox* FirstScroller(const LayoutBox& box) {
    if (box.scrollbar) return &box;
    for (const auto& child : box.children)
        if (const LayoutBox* found = FirstScroller(*child)) return found;
    return nullptr;
}

}  // namespace

bool ScrollTo(LayoutBox& box, float offset) {
    const float scroll = std::clamp(offset, 0.0f, box.MaxScroll());
    // Because of the clamp, a key pressed again at either end returns false, and callers can skip
    // repainting.
    if (scroll == box.scrollY) return false;
    box.scrollY = scroll;
    return true;
}

bool ScrollByKey(LayoutBox& box, UINT key) {
    switch (key) {
        case VK_UP: return ScrollTo(box, box.scrollY - kLineStep);
        case VK_DOWN: return ScrollTo(box, box.scrollY + kLineStep);
        case VK_PRIOR: return ScrollTo(box, box.scrollY - PageOf(box));
        case VK_NEXT: return ScrollTo(box, box.scrollY + PageOf(box));
        case VK_HOME: return ScrollTo(box, 0);
        case VK_END: return ScrollTo(box, box.MaxScroll());
        default: return false;
    }
}

bool ScrollIntoView(Layout& layout, const Element& element) {
    RECT rect{};
    if (!layout.ElementRect(&element, rect)) return false;
    // Only the nearest ancestor with a scroll bar counts: the first one found returns, even when
    // nothing moves. The bottom edge is tested first, so an element taller than the view ends up
    // with its bottom showing.
    for (const Element* up = element.Parent(); up; up = up->Parent()) {
        LayoutBox* box = layout.BoxOf(up);
        if (!box || !box->scrollbar) continue;
        const RECT outer = box->Absolute();
        const float top = outer.top + box->Border().top, bottom = outer.bottom - box->Border().bottom;
        float scroll = box->scrollY;
        if (rect.bottom > bottom) scroll += rect.bottom - bottom;
        else if (rect.top < top) scroll -= top - rect.top;
        return ScrollTo(*box, scroll);
    }
    return false;
}

LayoutBox* KeyScroller(Layout& layout, const Element* focus) {
    for (const Element* e = focus; e; e = e->Parent())
        if (LayoutBox* box = layout.BoxOf(e); box && box->scrollbar) return box;
    // FirstScroller walks a const tree; the box it finds belongs to this non-const layout.
    return layout.Root() ? const_cast<LayoutBox*>(FirstScroller(*layout.Root())) : nullptr;
}

bool ScrollbarDrag::Press(Layout& layout, POINT point) {
    // Cleared first, so that a press anywhere but on a thumb leaves no drag running.
    element_ = {};
    LayoutBox* box = layout.ScrollableAt(point);
    RECT track, thumb;
    if (!box || !box->ScrollbarRects(track, thumb) || !PtInRect(&track, point)) return false;
    if (PtInRect(&thumb, point)) {
        element_ = box->element;
        downAt_ = point;
        startScroll_ = box->scrollY;
    } else {
        // A press on the track pages by the whole inner height, not by PageOf's height less a
        // line.
        const float page = box->height - box->Border().top - box->Border().bottom;
        ScrollTo(*box, box->scrollY + (point.y < thumb.top ? -page : page));
    }
    return true;
}

bool ScrollbarDrag::Move(Layout& layout, POINT point) {
    LayoutBox* box = layout.BoxOf(element_.get());
    RECT track, thumb;
    if (!box || !box->ScrollbarRects(track, thumb)) return false;
    // Travel is the length the thumb can move along its track, and the content follows it in
    // proportion; e.g. travel 200 with MaxScroll 1000 turns a 20 px move into 100 px of content. A
    // thumb that fills its track leaves no travel, and Move then returns false.
    const float travel = static_cast<float>((track.bottom - track.top) - (thumb.bottom - thumb.top));
    if (travel <= 0) return false;
    const float moved = static_cast<float>(point.y - downAt_.y);
    return ScrollTo(*box, startScroll_ + moved * box->MaxScroll() / travel);
}

}  // namespace vx::html
