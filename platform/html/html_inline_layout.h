#pragma once
// The inline formatting context: a block's inline content broken into lines
// of text runs and inline boxes, set on common baselines and flowing around
// the block's floats; and the caption a control shows in place of content.
#include <string>
#include <vector>

#include "html/html_font_source.h"
#include "html/html_layout_box.h"
#include "html/html_layout_floats.h"
#include "html/html_node.h"

namespace vx::html {

class BlockFormatting;

class InlineFormatting {
public:
    // blocks: lays out the inline blocks, pictures and floats of the lines.
    InlineFormatting(FontSource& fonts, BlockFormatting& blocks) : fonts_(fonts), blocks_(blocks) {}

    // Lays the nodes out in lines from `top` down, in the box's content
    // width, beside the floats (to which floats among the nodes are added);
    // answers the bottom of the lines.
    float LayoutLines(LayoutBox& box, const std::vector<Node*>& nodes, float top, float contentWidth, Floats& floats);
    // One line with the caption of a control; answers its bottom.
    float LayoutCaption(LayoutBox& box, const std::wstring& caption, float top, float contentWidth);

private:
    class LineBuilder;

    FontSource& fonts_;
    BlockFormatting& blocks_;
};

// The text a control shows that is not its content: a select its current
// option's, an input its value. False for other elements.
bool CaptionOf(Element& element, std::wstring& caption);

}  // namespace vx::html
