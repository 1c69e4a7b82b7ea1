#pragma once
// A table's rows and cells on a grid of columns, with the widths its cells
// ask of each column.
#include <vector>

#include "html/html_node.h"

namespace vx::html {

struct TableGrid {
    struct Cell {
        Element* element;
        unsigned column;
        unsigned span;
    };
    std::vector<Element*> rows;
    std::vector<std::vector<Cell>> cells;
    unsigned columns = 0;
    std::vector<float> min, max;
    // A column's width as its cells give it: in pixels (border box) or in
    // percent of the table; below zero where none does.
    std::vector<float> fixed, percent;
};

class IntrinsicWidths;

// Puts a table's rows and cells on the grid and measures its columns.
void BuildTableGrid(Element& table, IntrinsicWidths& widths, TableGrid& grid);

}  // namespace vx::html
