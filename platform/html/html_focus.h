#pragma once
// The keyboard focus of a page: the elements Tab stops at (buttons, links,
// lists, selects and expandable sections that are shown and enabled), their
// order, and the elements that take no input because they are disabled.
#include "html/html_layout.h"
#include "html/html_node.h"

namespace vx::html {

// An element with the disabled attribute, or inside one, takes no input.
bool IsDisabled(const Element& element);
// The element Tab stops at that is or holds the element; null when none does.
Element* FocusStopOf(Element* element);
// The next stop after `from` in document order (the one before it when
// backwards) among those that are shown and enabled; from null: the first
// (or the last). With wrap the walk goes on from the other end. Null when
// there is none.
Element* NextFocusStop(Element& root, const Layout& layout, Element* from, bool backwards, bool wrap);
// The element that takes the focus for a stop: a list's current option, else the stop itself.
Element* FocusTargetOf(Element& stop);

}  // namespace vx::html
