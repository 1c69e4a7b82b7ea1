#pragma once
// The boxes a layout makes: each element's border box with its margins and
// padding, the boxes inside it and the runs of its lines of text.
//
// A box's place is relative to the border box of the box that holds it; the
// content of a scrolling box moves up by its scroll offset.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "html/computed_style.h"
#include "html/html_font_source.h"
#include "html/html_image.h"
#include "html/html_node.h"

namespace vx::html {

constexpr float kScrollbarWidth = 16;

struct Edges {
    float top = 0, right = 0, bottom = 0, left = 0;
};

// A piece of one line of text, all in one element's style.
struct TextRun {
    NodeRef<Element> element;
    std::wstring text;
    Font* font = nullptr;
    float x = 0, y = 0, width = 0, height = 0;
};

struct LayoutBox {
    NodeRef<Element> element;
    LayoutBox* parent = nullptr;
    float x = 0, y = 0, width = 0, height = 0;  // border box
    Edges margin, padding;
    std::vector<std::unique_ptr<LayoutBox>> children;
    std::vector<TextRun> runs;
    bool clips = false;            // overflow other than visible
    bool scrollbar = false;        // content taller than the box, scrolled vertically
    bool besideFloats = false;     // its lines flow around floats of the blocks around it
    float contentHeight = 0;       // of the scrolled content, padding included
    float baseline = -1;           // of the box's last line, from its top; below zero without lines
    float scrollY = 0;
    // How far up and down the box and what it shows reach, in the coordinates
    // of its y (content outside a clipping box does not count).
    float reachTop = 0, reachBottom = 0;
    // The children's reaches run down in order (both their tops and their
    // bottoms do), as blocks in flow do: those at a height are found by a search.
    bool childrenInOrder = false;

    const ComputedStyle& Style() const { return element->CurrentStyle(); }
    // The widths of its border, as its style gives them.
    Edges Border() const;
    float MaxScroll() const;
    // The scroll bar's track and thumb in document coordinates; false for a
    // box without one.
    bool ScrollbarRects(RECT& track, RECT& thumb) const;
    // The box's place in document coordinates, scroll offsets of the boxes
    // around it taken into account.
    RECT Absolute() const;
    // The range [first, last) of children whose reach may meet the band
    // from top to bottom, in the box's content coordinates.
    std::pair<size_t, size_t> ChildrenReaching(float top, float bottom) const;
};

// The picture at an address; null when it cannot be had.
using ImageSource = std::function<std::shared_ptr<Image>(const std::wstring& url)>;
// An img element's picture, by its src.
std::shared_ptr<Image> ImageOf(const Element& img, const ImageSource& images);
// Sizes a picture's box: the width and height it is given, the other one in
// the picture's proportions, or the picture's own.
void SizeImageBox(LayoutBox& box, const ImageSource& images);

}  // namespace vx::html
