#pragma once
// The box rules the layout files share: lengths and edges of a box, what
// kind of box an element makes, how margins join and how tall a line is.
#include <algorithm>
#include <cmath>
#include <string>

#include "html/html_layout_box.h"

namespace vx::html::layout_rules {

inline float Resolve(const Length& length, float base) {
    switch (length.unit) {
        case LengthUnit::Px: return length.value;
        case LengthUnit::Percent: return base > 0 ? base * length.value / 100 : 0;
        default: return 0;
    }
}

inline Edges PaddingOf(const ComputedStyle& s, float cbWidth) {
    return {Resolve(s.padding[kTop], cbWidth), Resolve(s.padding[kRight], cbWidth),
            Resolve(s.padding[kBottom], cbWidth), Resolve(s.padding[kLeft], cbWidth)};
}

inline Edges BorderOf(const ComputedStyle& s) {
    auto side = [&](int i) { return s.borderStyle[i] == BorderStyle::None ? 0.0f : s.borderWidth[i]; };
    return {side(kTop), side(kRight), side(kBottom), side(kLeft)};
}

inline Edges MarginOf(const ComputedStyle& s, float cbWidth) {
    return {Resolve(s.margin[kTop], cbWidth), Resolve(s.margin[kRight], cbWidth),
            Resolve(s.margin[kBottom], cbWidth), Resolve(s.margin[kLeft], cbWidth)};
}

inline bool IsReplacedImage(const Element& e) { return e.Tag() == L"img"; }

inline float Horizontal(const Edges& e) { return e.left + e.right; }
inline float Vertical(const Edges& e) { return e.top + e.bottom; }

inline bool IsBlockLevel(Display d) {
    return d == Display::Block || d == Display::ListItem || d == Display::Table || d == Display::TableRow ||
           d == Display::TableCell;
}

// An inline block or an inline picture: one box within a line.
inline bool IsAtomic(Element& e) {
    const Display d = e.CurrentStyle().display;
    return d == Display::InlineBlock || (e.Tag() == L"img" && d == Display::Inline);
}

inline bool IsFloating(const Element& e) { return e.CurrentStyle().floating != Float::None; }

// A block that takes its place in its parent's column of blocks.
inline bool IsFlowBlock(Element& e) { return IsBlockLevel(e.CurrentStyle().display) && !IsAtomic(e) && !IsFloating(e); }

// A box whose content floats cannot leave, nor float beside it, and whose
// margins do not join those of its children.
inline bool OwnsFloats(Element& e) {
    const ComputedStyle& s = e.CurrentStyle();
    return !e.Parent() || IsAtomic(e) || IsFloating(e) || IsReplacedImage(e) || s.display == Display::Table ||
           s.display == Display::TableCell || s.overflowX != Overflow::Visible || s.overflowY != Overflow::Visible;
}

// Adjoining vertical margins: the largest positive one plus the most negative.
inline float Collapse(float a, float b) { return std::max({a, b, 0.0f}) + std::min({a, b, 0.0f}); }

inline float LineHeightOf(const ComputedStyle& s, const FontMetrics& m) {
    switch (s.lineHeight.unit) {
        case LengthUnit::Number: return s.lineHeight.value * s.fontSize;
        case LengthUnit::Px: return s.lineHeight.value;
        case LengthUnit::Percent: return s.lineHeight.value * s.fontSize / 100;
        default: return std::ceil(m.height());
    }
}

}  // namespace vx::html::layout_rules
