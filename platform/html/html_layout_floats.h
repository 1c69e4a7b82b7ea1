#pragma once
#include <algorithm>
#include <vector>

#include "html/html_layout_box.h"

namespace vx::html {

// The floats a block's lines flow around: margin boxes in the coordinates of
// the block's border box.
struct Floats {
    struct Placed {
        float left, top, right, bottom;
        bool onLeft;
    };
    std::vector<Placed> placed;

    // Narrows [left, right) to what the floats beside the band leave free;
    // false when no float is beside it.
    bool Narrow(float top, float bottom, float& left, float& right) const {
        bool beside = false;
        for (const Placed& f : placed) {
            if (f.bottom <= top || f.top >= bottom || f.right <= f.left) continue;
            beside = true;
            if (f.onLeft) left = std::max(left, f.right);
            else right = std::min(right, f.left);
        }
        return beside;
    }
    // The first bottom of a float beside the band below its top.
    float NextBottom(float top, float bottom) const {
        float next = -1;
        for (const Placed& f : placed)
            if (f.bottom > top && f.top < bottom && (next < 0 || f.bottom < next)) next = f.bottom;
        return next;
    }
    // The lowest bottom of the floats on the cleared sides; below zero for none.
    float Bottom(vx::html::Clear clear) const {
        using Side = vx::html::Clear;
        float lowest = -1;
        for (const Placed& f : placed)
            if (clear == Side::Both || (clear == Side::Left && f.onLeft) || (clear == Side::Right && !f.onLeft))
                lowest = std::max(lowest, f.bottom);
        return lowest;
    }
    Floats Moved(float dx, float dy) const {
        Floats moved;
        for (Placed f : placed) moved.placed.push_back({f.left + dx, f.top + dy, f.right + dx, f.bottom + dy, f.onLeft});
        return moved;
    }
};

}  // namespace vx::html
