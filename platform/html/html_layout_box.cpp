/*
 * Answers a laid-out box's questions about its own geometry: how wide its borders are, how far its
 * content scrolls, where its scroll bar's track and thumb sit, and where the box is in the
 * document. That last place is the sum of the places of the boxes above it, less their scroll
 * offsets. ChildrenReaching narrows the children to a band by binary search when their reaches are
 * in order. The picture helpers size an img box from its style, its attributes or the picture
 * itself.
 */
#include "html/html_layout_box.h"

#include <algorithm>
#include <cmath>

#include "html/html_layout_rules.h"

namespace vx::html {
using namespace layout_rules;

Edges LayoutBox::Border() const { return BorderOf(Style()); }

float LayoutBox::MaxScroll() const {
    const Edges border = Border();
    // Only the border is taken off, padding stays in view: a box 200 tall with 1px borders shows
    // 198, so content 500 tall scrolls at most 302; shorter content gives zero.
    const float visible = height - border.top - border.bottom;
    return std::max(0.0f, contentHeight - visible);
}

bool LayoutBox::ScrollbarRects(RECT& track, RECT& thumb) const {
    if (!scrollbar) return false;
    const Edges border = Border();
    const RECT outer = Absolute();
    track = RECT{outer.right - static_cast<LONG>(std::lround(border.right + kScrollbarWidth)),
                 outer.top + static_cast<LONG>(std::lround(border.top)),
                 outer.right - static_cast<LONG>(std::lround(border.right)),
                 outer.bottom - static_cast<LONG>(std::lround(border.bottom))};
    const float visible = height - border.top - border.bottom;
    const float trackHeight = static_cast<float>(track.bottom - track.top);
    // The thumb's length is the visible share of the track, at least 12 and at most the whole
    // track: a track of 100 showing 100 of 1000 gets 12, not 10.
    const float size = contentHeight > 0 ? std::min(trackHeight, std::max(12.0f, trackHeight * visible / contentHeight)) : trackHeight;
    const float maxScroll = MaxScroll();
    const float top = maxScroll > 0 ? (trackHeight - size) * scrollY / maxScroll : 0;
    thumb = RECT{track.left + 2, track.top + static_cast<LONG>(std::lround(top)), track.right - 2,
                 track.top + static_cast<LONG>(std::lround(top + size))};
    return true;
}

RECT LayoutBox::Absolute() const {
    float x0 = x, y0 = y;
    for (const LayoutBox* up = parent; up; up = up->parent) {
        x0 += up->x;
        // A holder's scroll offset moves what it holds up; the box's own scrollY moves only its
        // children, so it is left out.
        y0 += up->y - up->scrollY;
    }
    return RECT{static_cast<LONG>(std::lround(x0)), static_cast<LONG>(std::lround(y0)),
                static_cast<LONG>(std::lround(x0 + width)), static_cast<LONG>(std::lround(y0 + height))};
}

std::pair<size_t, size_t> LayoutBox::ChildrenReaching(float top, float bottom) const {
    if (!childrenInOrder) return {0, children.size()};
    // first is the first child reaching below top; last is, from there, the first whose reach
    // starts at or below bottom.
    auto first = std::partition_point(children.begin(), children.end(),
                                      [top](const auto& child) { return child->reachBottom <= top; });
    auto last = std::partition_point(first, children.end(),
                                     [bottom](const auto& child) { return child->reachTop < bottom; });
    return {static_cast<size_t>(first - children.begin()), static_cast<size_t>(last - children.begin())};
}

std::shared_ptr<Image> ImageOf(const Element& img, const ImageSource& images) {
    const std::wstring* src = img.GetAttribute(L"src");
    return src && !src->empty() ? images(*src) : nullptr;
}

void SizeImageBox(LayoutBox& box, const ImageSource& images) {
    Element& img = *box.element;
    const ComputedStyle& s = img.CurrentStyle();
    const std::shared_ptr<Image> image = ImageOf(img, images);
    float natural[2] = {image ? static_cast<float>(image->Width()) : 0, image ? static_cast<float>(image->Height()) : 0};
    float size[2] = {-1, -1};
    const wchar_t* names[2] = {L"width", L"height"};
    const Length* lengths[2] = {&s.width, &s.height};
    for (int i = 0; i < 2; ++i) {
        // A pixel style length wins; otherwise the attribute counts only when it parses to a
        // positive integer. -1 marks a side still unset.
        if (lengths[i]->unit == LengthUnit::Px) size[i] = lengths[i]->value;
        else if (const std::wstring* attribute = img.GetAttribute(names[i]); attribute && _wtoi(attribute->c_str()) > 0)
            size[i] = static_cast<float>(_wtoi(attribute->c_str()));
    }
    // Neither side given: the picture's own size. One side given: the other follows the picture's
    // proportions, e.g. width 100 on a 200x50 picture gives height 25; with no picture the other
    // side is zero.
    if (size[0] < 0 && size[1] < 0) {
        size[0] = natural[0];
        size[1] = natural[1];
    } else if (size[0] < 0) {
        size[0] = natural[1] > 0 ? size[1] * natural[0] / natural[1] : 0;
    } else if (size[1] < 0) {
        size[1] = natural[0] > 0 ? size[0] * natural[1] / natural[0] : 0;
    }
    box.width = size[0] + Horizontal(box.padding) + Horizontal(box.Border());
    box.height = size[1] + Vertical(box.padding) + Vertical(box.Border());
}

}  // namespace vx::html
