#pragma once
// The block formatting context: an element's box and, inside its padding,
// its children stacked as blocks with their margins joined, the runs of
// inline content between them handed to the inline context as lines, floats
// beside them and `clear` under them, and tables handed to the table
// context. It lays out every box the other contexts hold (inline blocks,
// floats, cells), so it owns them.
#include <memory>

#include "html/html_font_source.h"
#include "html/html_inline_layout.h"
#include "html/html_intrinsic_size.h"
#include "html/html_layout_box.h"
#include "html/html_layout_floats.h"
#include "html/html_table_layout.h"

namespace vx::html {

class BlockFormatting {
public:
    BlockFormatting(FontSource& fonts, const ImageSource& images, IntrinsicWidths& widths)
        : images_(images), widths_(widths), inlines_(fonts, *this), tables_(*this, widths) {}
    BlockFormatting(const BlockFormatting&) = delete;
    BlockFormatting& operator=(const BlockFormatting&) = delete;

    // Lays out the element and what it holds in a containing block.
    // shrink: as wide as its content (an inline block, a float);
    // forcedWidth: its border box's width, when its container decides it (a cell);
    // floats: those beside the box from the blocks around it, in the box's coordinates;
    // fillHeight: the height the container leaves to the box (border box),
    // below zero when its height is the content's.
    std::unique_ptr<LayoutBox> LayoutElement(Element& element, float cbWidth, float cbHeight, bool shrink,
                                             float forcedWidth = -1, const Floats* floats = nullptr,
                                             float fillHeight = -1);
    // Places a float at the top given in the box, or lower where it does not
    // fit beside the floats already there.
    void PlaceFloat(LayoutBox& box, std::unique_ptr<LayoutBox> child, float top, float contentWidth, Floats& floats);
    // Only the page's height is asked for: the content of a clipping block of
    // given height need not be laid out.
    void MeasureHeightOnly(bool heightOnly) { heightOnly_ = heightOnly; }

private:
    // A block that scrolls when its content overflows stops laying that
    // content out as soon as it is known to overflow, and lays it out once,
    // beside its scroll bar. The watch goes down to the box about to be laid
    // out and comes back with what it saw.
    struct OverflowWatch {
        // The content height, from the top edge of the box being laid out,
        // past which the scrolling block around it overflows; below zero
        // when nothing is watched.
        float stopAt = -1;
        bool overflowed = false;  // the content passed stopAt: the pass ends
        bool Watching() const { return stopAt >= 0; }
        // Notes content that reaches down to y; true once it has overflowed.
        bool Reached(float y) {
            if (Watching() && y > stopAt) overflowed = true;
            return overflowed;
        }
    };
    class BlockCursor;

    std::unique_ptr<LayoutBox> LayoutWatched(Element& element, float cbWidth, float cbHeight, bool shrink,
                                             float forcedWidth, const Floats* floats, float fillHeight,
                                             OverflowWatch& watch);
    float LayoutContent(LayoutBox& box, float contentWidth, float contentHeight, const Floats* around, float fill,
                        OverflowWatch& watch);

    const ImageSource& images_;
    IntrinsicWidths& widths_;
    InlineFormatting inlines_;
    TableFormatting tables_;
    bool heightOnly_ = false;      // measuring the height of the page, nothing else
    unsigned baselinesAsked_ = 0;  // inline blocks being laid out that sit on their last line
};

}  // namespace vx::html
