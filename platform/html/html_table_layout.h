#pragma once
// The table formatting context: a table's rows and cells on a grid of
// columns whose widths come from the cells (html_table_grid.h), each cell
// laid out as a block of its column's width and grown to its row.
#include <memory>
#include <vector>

#include "html/html_intrinsic_size.h"
#include "html/html_layout_box.h"
#include "html/html_table_grid.h"

namespace vx::html {

class BlockFormatting;

class TableFormatting {
public:
    // blocks: lays out the cells; widths: measures the columns.
    TableFormatting(BlockFormatting& blocks, IntrinsicWidths& widths) : blocks_(blocks), widths_(widths) {}

    // Lays out the rows and cells of the table's box and sizes the box, by
    // phases: the grid and its columns' needs, the table's width, the
    // columns' widths, then the rows; definiteWidth: the table's width is
    // given, not its content's.
    void LayoutTable(LayoutBox& box, float contentWidth, bool definiteWidth);

private:
    // offsets: where each column starts, and the table's width last.
    std::unique_ptr<LayoutBox> LayoutRow(Element& rowElement, const std::vector<TableGrid::Cell>& cells,
                                         const std::vector<float>& offsets);

    BlockFormatting& blocks_;
    IntrinsicWidths& widths_;
};

}  // namespace vx::html
