#pragma once
// Scrolling the blocks of a page: to an offset, by the keys, around an
// element, and by a scroll bar's track and thumb.
#include <windows.h>

#include "html/html_layout.h"
#include "html/html_node.h"

namespace vx::html {

// Pixels scrolled per wheel notch, and per arrow key.
constexpr float kWheelStep = 48;
constexpr float kLineStep = 20;

// Moves the box's content to the offset, kept within its range; true when it moved.
bool ScrollTo(LayoutBox& box, float offset);
// Up, Down, PageUp, PageDown, Home and End; false for any other key.
bool ScrollByKey(LayoutBox& box, UINT key);
// Scrolls the nearest scrolling block around the element so that all of it
// shows; true when one moved.
bool ScrollIntoView(Layout& layout, const Element& element);
// The block the scrolling keys move while the element has the focus: the
// nearest scrolling block around it, else the page's first; null for none.
LayoutBox* KeyScroller(Layout& layout, const Element* focus);

// A press on a scroll bar and the moves of the mouse that follow it.
class ScrollbarDrag {
public:
    // A press on a track pages its block, one on a thumb starts dragging it;
    // false when the point is on no scroll bar.
    bool Press(Layout& layout, POINT point);
    // Moves the dragged thumb with the mouse; true when its block scrolled.
    bool Move(Layout& layout, POINT point);
    bool Dragging() const { return static_cast<bool>(element_); }
    void End() { element_ = {}; }

private:
    NodeRef<Element> element_;  // the block whose thumb is dragged
    POINT downAt_{};
    float startScroll_ = 0;
};

}  // namespace vx::html
