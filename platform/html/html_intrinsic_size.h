#pragma once
// The narrowest and widest an element's box can be laid out (its longest
// word, its text on one line), measured once per element in a pass.
#include <string>
#include <vector>

#include "html/element_table.h"
#include "html/html_font_source.h"
#include "html/html_layout_box.h"
#include "html/html_node.h"

namespace vx::html {

struct Intrinsic {
    float min = 0, max = 0;
};

class IntrinsicWidths {
public:
    IntrinsicWidths(FontSource& fonts, const ImageSource& images) : fonts_(fonts), images_(images) {}

    // The widths of the element's content box.
    Intrinsic Content(Element& element);
    // The widths of the element's margin box.
    Intrinsic Outer(Element& element);
    // Forgets what was measured (the elements' styles may have changed).
    void Clear() { measured_.Clear(); }

private:
    Intrinsic Inline(const std::vector<Node*>& nodes);

    FontSource& fonts_;
    const ImageSource& images_;
    ElementTable<Intrinsic> measured_;  // widths measured in the current pass
};

}  // namespace vx::html
