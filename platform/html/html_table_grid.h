#pragma once
// A table's rows and cells on a grid of columns, with the widths its cells
// ask of each column.
#include <vector>

#include "html/html_layout.h"

namespace vx::html {

struct Layout::TableGrid {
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

}  // namespace vx::html
