#include "html/html_table_layout.h"

#include <algorithm>

#include "html/html_block_layout.h"
#include "html/html_layout_rules.h"
#include "html/html_table_grid.h"

namespace vx::html {
using namespace layout_rules;

namespace {

unsigned ColSpan(const Element& cell) {
    const std::wstring* span = cell.GetAttribute(L"colspan");
    if (!span) return 1;
    int value = _wtoi(span->c_str());
    return static_cast<unsigned>(std::clamp(value, 1, 1000));
}

}  // namespace

void BuildTableGrid(Element& table, IntrinsicWidths& widths, TableGrid& grid) {
    auto addRow = [&](Element* row) {
        grid.rows.push_back(row);
        std::vector<TableGrid::Cell> cells;
        unsigned column = 0;
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            Element* cell = row->Child(i);
            if (cell->CurrentStyle().display == Display::None) continue;
            unsigned span = ColSpan(*cell);
            cells.push_back({cell, column, span});
            column += span;
        }
        grid.columns = std::max(grid.columns, column);
        grid.cells.push_back(std::move(cells));
    };
    for (size_t i = 0; i < table.ChildCount(); ++i) {
        Element* child = table.Child(i);
        if (child->CurrentStyle().display == Display::None) continue;
        if (child->Tag() == L"tbody" || child->Tag() == L"thead" || child->Tag() == L"tfoot") {
            for (size_t j = 0; j < child->ChildCount(); ++j)
                if (child->Child(j)->CurrentStyle().display != Display::None) addRow(child->Child(j));
        } else {
            addRow(child);
        }
    }
    grid.min.assign(grid.columns, 0);
    grid.max.assign(grid.columns, 0);
    grid.fixed.assign(grid.columns, -1);
    grid.percent.assign(grid.columns, -1);
    // Single columns first; then what a spanning cell needs beyond the
    // columns it spans is shared by them in proportion to their widths.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& row : grid.cells) {
            for (auto& cell : row) {
                if ((cell.span == 1) != (pass == 0)) continue;
                Intrinsic need = widths.Outer(*cell.element);
                if (cell.span == 1) {
                    const unsigned c = cell.column;
                    const ComputedStyle& s = cell.element->CurrentStyle();
                    if (s.width.unit == LengthUnit::Px) grid.fixed[c] = std::max(grid.fixed[c], need.max);
                    else if (s.width.unit == LengthUnit::Percent) grid.percent[c] = std::max(grid.percent[c], s.width.value);
                    grid.min[c] = std::max(grid.min[c], need.min);
                    grid.max[c] = std::max({grid.max[c], need.max, grid.min[c]});
                    continue;
                }
                float haveMin = 0, haveMax = 0;
                for (unsigned c = cell.column; c < cell.column + cell.span; ++c) {
                    haveMin += grid.min[c];
                    haveMax += grid.max[c];
                }
                for (unsigned c = cell.column; c < cell.column + cell.span; ++c) {
                    const float share = haveMax > 0 ? grid.max[c] / haveMax : 1.0f / static_cast<float>(cell.span);
                    if (need.min > haveMin) grid.min[c] += (need.min - haveMin) * share;
                    if (need.max > haveMax) grid.max[c] += (need.max - haveMax) * share;
                    grid.max[c] = std::max(grid.max[c], grid.min[c]);
                }
            }
        }
    }
    // A column of given width is as wide as that, unless its content needs more.
    for (unsigned c = 0; c < grid.columns; ++c)
        if (grid.fixed[c] >= 0) grid.max[c] = std::max(grid.fixed[c], grid.min[c]);
}

namespace {

// The table's content width: a given width, or its columns' widest within
// what the container allows; never narrower than its columns' narrowest.
float TableWidth(const TableGrid& grid, float contentWidth, bool definiteWidth) {
    float sumMin = 0, sumMax = 0;
    for (unsigned c = 0; c < grid.columns; ++c) {
        sumMin += grid.min[c];
        sumMax += grid.max[c];
    }
    return definiteWidth ? std::max(contentWidth, sumMin) : std::clamp(contentWidth, sumMin, std::max(sumMin, sumMax));
}

// Columns start at their widths: given in pixels, in percent of the table,
// or their content's widest. Spare width goes to the columns of automatic
// width (those without one to the others); a table too narrow for all takes
// it from the automatic columns first, down to their narrowest.
std::vector<float> ColumnWidths(const TableGrid& grid, float width) {
    enum Kind { kAuto, kFixed, kPercent };
    std::vector<Kind> kinds(grid.columns, kAuto);
    std::vector<float> columns(grid.columns, 0);
    float total = 0;
    for (unsigned c = 0; c < grid.columns; ++c) {
        if (grid.percent[c] >= 0) {
            kinds[c] = kPercent;
            columns[c] = std::max(grid.min[c], width * grid.percent[c] / 100);
        } else {
            kinds[c] = grid.fixed[c] >= 0 ? kFixed : kAuto;
            columns[c] = grid.max[c];
        }
        total += columns[c];
    }
    if (total < width) {
        float spare = width - total;
        for (Kind kind : {kAuto, kFixed, kPercent}) {
            float weight = 0;
            unsigned count = 0;
            for (unsigned c = 0; c < grid.columns; ++c)
                if (kinds[c] == kind) weight += columns[c], ++count;
            if (!count) continue;
            for (unsigned c = 0; c < grid.columns; ++c)
                if (kinds[c] == kind) columns[c] += spare * (weight > 0 ? columns[c] / weight : 1.0f / static_cast<float>(count));
            spare = 0;
            break;
        }
        if (spare > 0 && grid.columns)
            for (float& column : columns) column += spare / static_cast<float>(grid.columns);
    } else if (total > width) {
        float excess = total - width;
        for (Kind kind : {kAuto, kFixed, kPercent}) {
            float room = 0;
            for (unsigned c = 0; c < grid.columns; ++c)
                if (kinds[c] == kind) room += columns[c] - grid.min[c];
            if (room <= 0) continue;
            const float take = std::min(excess, room);
            for (unsigned c = 0; c < grid.columns; ++c)
                if (kinds[c] == kind) columns[c] -= take * (columns[c] - grid.min[c]) / room;
            excess -= take;
            if (excess <= 0) break;
        }
    }
    return columns;
}

// Content keeps its place; each cell grows to the row, aligned as asked.
void GrowCellsToRow(LayoutBox& row) {
    for (auto& cellBox : row.children) {
        const float grow = row.height - cellBox->height;
        const VerticalAlign va = cellBox->Style().verticalAlign;
        float offset = va == VerticalAlign::Middle ? grow / 2 : va == VerticalAlign::Bottom ? grow : 0;
        if (offset > 0) {
            for (auto& c : cellBox->children) c->y += offset;
            for (auto& t : cellBox->runs) t.y += offset;
        }
        cellBox->height = row.height;
    }
}

}  // namespace

// A row of cells, each laid out as a block of its columns' width; the row is
// as tall as its tallest cell, or its given height.
std::unique_ptr<LayoutBox> TableFormatting::LayoutRow(Element& rowElement, const std::vector<TableGrid::Cell>& cells,
                                                      const std::vector<float>& offsets) {
    auto row = std::make_unique<LayoutBox>();
    row->element = NodeRef<Element>(&rowElement);
    const ComputedStyle& rowStyle = rowElement.CurrentStyle();
    if (rowStyle.height.unit == LengthUnit::Px) row->height = rowStyle.height.value;
    for (const auto& cell : cells) {
        const float cellWidth = offsets[cell.column + cell.span] - offsets[cell.column];
        auto cellBox = blocks_.LayoutElement(*cell.element, cellWidth, -1, false, cellWidth);
        cellBox->margin = {};
        cellBox->x = offsets[cell.column];
        cellBox->y = 0;
        cellBox->parent = row.get();
        row->height = std::max(row->height, cellBox->height);
        row->children.push_back(std::move(cellBox));
    }
    GrowCellsToRow(*row);
    return row;
}

void TableFormatting::LayoutTable(LayoutBox& box, float contentWidth, bool definiteWidth) {
    TableGrid grid;
    BuildTableGrid(*box.element, widths_, grid);
    // What was measured for the grid is let go of before the boxes of the
    // cells are made: a long list in a table cell would otherwise hold the
    // widths of all its elements beside all its boxes. A box laid out later
    // that needs widths measures them again, only its own content.
    widths_.Clear();
    const float width = TableWidth(grid, contentWidth, definiteWidth);
    const std::vector<float> columns = ColumnWidths(grid, width);
    std::vector<float> offsets(grid.columns + 1, 0);
    for (unsigned c = 0; c < grid.columns; ++c) offsets[c + 1] = offsets[c] + columns[c];

    const float left = box.Border().left + box.padding.left;
    float y = box.Border().top + box.padding.top;
    for (size_t r = 0; r < grid.rows.size(); ++r) {
        auto row = LayoutRow(*grid.rows[r], grid.cells[r], offsets);
        row->parent = &box;
        row->x = left;
        row->y = y;
        row->width = width;
        y += row->height;
        box.children.push_back(std::move(row));
    }
    box.width = width + Horizontal(box.padding) + Horizontal(box.Border());
    box.height = y + box.padding.bottom + box.Border().bottom;
    const ComputedStyle& s = box.element->CurrentStyle();
    if (s.height.unit == LengthUnit::Px) box.height = std::max(box.height, s.height.value + Vertical(box.padding) + Vertical(box.Border()));
}

}  // namespace vx::html
