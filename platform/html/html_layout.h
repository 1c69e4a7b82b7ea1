#pragma once
// Layout: the boxes of a page's elements and the lines of their text, placed
// for a viewport width. Block flow with collapsing margins, inline flow with
// word wrap, inline blocks on their baseline, pictures, floats and clear,
// tables with automatic column widths (colspan), and blocks whose overflow is
// hidden or scrolls vertically. The viewport's height is shared down to the
// last block of each block that has one: a scrolling block of automatic
// height there is no taller than what is left of it. A select's open list is
// no part of the page (a window of its own lays it out as its root).
//
// A box's place is relative to the border box of the box that holds it; the
// content of a scrolling box moves up by its scroll offset.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "html/computed_style.h"
#include "html/element_table.h"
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

class Layout {
public:
    Layout(FontSource& fonts, ImageSource images) : fonts_(fonts), images_(std::move(images)) {}
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Lays the document out in a viewport; its styles must be up to date.
    // Scroll offsets of elements that keep their box are kept.
    void Build(Element& root, float viewportWidth, float viewportHeight);
    LayoutBox* Root() const { return root_.get(); }
    // Lets go of every box (and the elements they hold).
    void Clear();
    // Lays out again, in place, the part of the page around an element whose
    // style changed: the nearest block of fixed height in block flow, when it
    // keeps its size and margins. False when the page needs a whole layout.
    bool Reflow(Element& element);

    // The narrowest the page can be laid out without overflowing, and its
    // height when laid out that wide.
    float MinWidth(Element& root);
    float HeightFor(Element& root, float width);

    // The deepest element at the point of the document; null outside.
    Element* HitTest(POINT point) const;
    // The innermost box at the point that scrolls; null when none does.
    LayoutBox* ScrollableAt(POINT point) const;
    LayoutBox* BoxOf(const Element* element) const;
    // The element's border box in document coordinates (an inline element:
    // the union of its text); false when it has no place.
    bool ElementRect(const Element* element, RECT& rect) const;

private:
    struct Intrinsic {
        float min = 0, max = 0;
    };
    struct TableGrid;
    struct Floats;
    class LineBuilder;

    // floats: those beside the box from the blocks around it, in the box's coordinates.
    // fillHeight: the height the container leaves to the box (border box);
    // below zero when its height is the content's.
    std::unique_ptr<LayoutBox> LayoutElement(Element& element, float cbWidth, float cbHeight, bool shrink,
                                             float forcedWidth = -1, const Floats* floats = nullptr,
                                             float fillHeight = -1);
    float LayoutContent(LayoutBox& box, float contentWidth, float contentHeight, const Floats* around, float fill);
    float LayoutLines(LayoutBox& box, const std::vector<Node*>& nodes, float top, float contentWidth, Floats& floats);
    void PlaceFloat(LayoutBox& box, std::unique_ptr<LayoutBox> child, float top, float contentWidth, Floats& floats);
    float LayoutCaption(LayoutBox& box, const std::wstring& caption, float top, float contentWidth);
    static bool CaptionOf(Element& element, std::wstring& caption);
    void LayoutTable(LayoutBox& box, float contentWidth, bool definiteWidth);
    void LayoutImage(LayoutBox& box);
    Intrinsic ContentIntrinsic(Element& element);
    Intrinsic OuterIntrinsic(Element& element);
    Intrinsic InlineIntrinsic(const std::vector<Node*>& nodes);
    void BuildGrid(Element& table, TableGrid& grid);
    void Index(LayoutBox& box);
    void Unindex(const LayoutBox& box);
    static void MeasureReach(LayoutBox& box);

    FontSource& fonts_;
    ImageSource images_;
    std::unique_ptr<LayoutBox> root_;
    ElementTable<Intrinsic> intrinsic_;  // widths measured in the current pass
    bool heightOnly_ = false;            // measuring the height of the page, nothing else
    unsigned baselinesAsked_ = 0;        // inline blocks being laid out that sit on their last line
    // A block that scrolls when its content overflows stops laying that
    // content out as soon as it is known to overflow, and lays it out once,
    // beside its scroll bar. stopAt_: for the box about to be laid out, the
    // content height (from its top edge) past which the scrolling block
    // around it overflows; below zero when nothing is watched.
    float stopAt_ = -1;
    bool stopped_ = false;  // the content being laid out overflows: the pass ends
};

}  // namespace vx::html
