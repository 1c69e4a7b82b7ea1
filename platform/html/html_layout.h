#pragma once
// Layout: the boxes of a page's elements and the lines of their text, placed
// for a viewport width. Block flow with collapsing margins, inline flow with
// word wrap, inline blocks on their baseline, pictures, floats and clear,
// tables with automatic column widths (colspan), and blocks whose overflow is
// hidden or scrolls vertically. The viewport's height is shared down to the
// last block of each block that has one: a scrolling block of automatic
// height there is no taller than what is left of it. A select's open list is
// no part of the page (a window of its own lays it out as its root).
//
// The layout is given the fonts its text is measured in and the pictures of
// its page; the block formatting context (with the inline and table contexts
// it owns) makes the boxes, and the layout keeps them for the window: it
// indexes them by element and finds them at a point.
#include <windows.h>

#include <memory>
#include <utility>

#include "html/html_block_layout.h"
#include "html/html_font_source.h"
#include "html/html_intrinsic_size.h"
#include "html/html_layout_box.h"
#include "html/html_node.h"

namespace vx::html {

class Layout {
public:
    Layout(FontSource& fonts, ImageSource images)
        : images_(std::move(images)), widths_(fonts, images_), blocks_(fonts, images_, widths_) {}
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Lays the document out in a viewport; its styles must be up to date.
    // Scroll offsets of elements that keep their box are kept.
    void Build(Element& root, float viewportWidth, float viewportHeight);
    LayoutBox* Root() const { return root_.get(); }
    // Lets go of every box (and the elements they hold).
    void Clear();
    // Lays out again, in place, the part of the page around an element whose
    // style or text changed: the nearest block in block flow that has its
    // height given or clips, when it keeps its size and margins. False when
    // the page needs a whole layout.
    bool Reflow(Element& element);
    // Takes out the box of an element that left the page, and moves the
    // blocks after it up, when it was a block in plain block flow with no
    // margins joining across it, up to the nearest block that keeps its
    // height (whose content shrinks, keeping its scroll bar). False when the
    // page needs a whole layout.
    bool RemoveInPlace(Element& element);
    // Lays out an element that joined the page and places its box after the
    // block before it, moving the blocks after it down, on the same terms.
    bool InsertInPlace(Element& element);

    // The narrowest the page can be laid out without overflowing, and its
    // height when laid out that wide.
    float MinWidth(Element& root);
    float HeightFor(Element& root, float width);

    // The deepest element at the point of the document; null outside.
    Element* HitTest(POINT point) const;
    // The innermost box at the point that scrolls; null when none does.
    LayoutBox* ScrollableAt(POINT point) const;
    LayoutBox* BoxOf(const Element* element) const;
    // The element's border box in document coordinates (an inline element:
    // the union of its text); false when it has no place.
    bool ElementRect(const Element* element, RECT& rect) const;

private:
    void Index(LayoutBox& box);
    void Unindex(const LayoutBox& box);
    static void MeasureReach(LayoutBox& box);

    ImageSource images_;
    IntrinsicWidths widths_;
    BlockFormatting blocks_;
    std::unique_ptr<LayoutBox> root_;
};

}  // namespace vx::html
