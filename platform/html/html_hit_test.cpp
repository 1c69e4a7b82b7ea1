#include "html/html_layout.h"

#include <cmath>

namespace vx::html {

namespace {

// Visits boxes from the innermost outwards at a point; the visitor answers
// true to stop. Content outside a clipping box is not there to be hit, and
// only the children that reach to the point's height are looked at.
template <class Visit>
bool VisitAt(const LayoutBox& box, float px, float py, const Visit& visit) {
    if (py < box.reachTop || py >= box.reachBottom) return false;
    const bool inside = px >= box.x && px < box.x + box.width && py >= box.y && py < box.y + box.height;
    if (box.clips && !inside) return false;
    const float cx = px - box.x, cy = py - box.y + box.scrollY;
    const auto [first, last] = box.ChildrenReaching(cy, std::nextafter(cy, cy + 1));
    for (size_t i = last; i-- > first;)
        if (VisitAt(*box.children[i], cx, cy, visit)) return true;
    for (const TextRun& run : box.runs)
        if (cx >= run.x && cx < run.x + run.width && cy >= run.y && cy < run.y + run.height)
            if (visit(box, run.element.get())) return true;
    return inside && visit(box, box.element.get());
}

}  // namespace

Element* Layout::HitTest(POINT point) const {
    Element* found = nullptr;
    if (root_)
        VisitAt(*root_, static_cast<float>(point.x), static_cast<float>(point.y), [&](const LayoutBox&, Element* e) {
            found = e;
            return true;
        });
    return found;
}

LayoutBox* Layout::ScrollableAt(POINT point) const {
    const LayoutBox* found = nullptr;
    auto take = [&](const LayoutBox& box, Element* e) {
        if (e != box.element.get() || !box.scrollbar) return false;
        found = &box;
        return true;
    };
    if (root_) VisitAt(*root_, static_cast<float>(point.x), static_cast<float>(point.y), take);
    return const_cast<LayoutBox*>(found);
}

LayoutBox* Layout::BoxOf(const Element* element) const {
    LayoutBox* box = element ? element->layoutBox_ : nullptr;
    if (!box) return nullptr;
    // An element moved into another window's page may hold a box of that window.
    const LayoutBox* top = box;
    while (top->parent) top = top->parent;
    return top == root_.get() ? box : nullptr;
}

bool Layout::ElementRect(const Element* element, RECT& rect) const {
    if (LayoutBox* box = BoxOf(element)) {
        rect = box->Absolute();
        return true;
    }
    // An inline element: the union of its text, found in the box of the
    // nearest ancestor that has one.
    const Element* holder = element ? element->Parent() : nullptr;
    while (holder && !BoxOf(holder)) holder = holder->Parent();
    if (!holder) return false;
    const LayoutBox* box = BoxOf(holder);
    bool any = false;
    RECT origin = box->Absolute();
    for (const TextRun& run : box->runs) {
        if (!element->IsInclusiveAncestorOf(run.element.get())) continue;
        RECT r{origin.left + static_cast<LONG>(run.x), origin.top + static_cast<LONG>(run.y - box->scrollY),
               origin.left + static_cast<LONG>(std::ceil(run.x + run.width)),
               origin.top + static_cast<LONG>(std::ceil(run.y - box->scrollY + run.height))};
        if (!any) rect = r;
        else UnionRect(&rect, &rect, &r);
        any = true;
    }
    return any;
}

}  // namespace vx::html
