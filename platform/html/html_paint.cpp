/*
 * Paints a laid-out page into a GDI device context, limited to a dirty rectangle. PaintPage fills
 * the dirty area with the page's canvas color, then a Painter walks the box tree from the root,
 * calling itself for each child with the parent's position shifted by the parent's scroll offset.
 * For each box it draws the background color and image, the borders and an img picture, then clips
 * to the inside of the border when the box clips, draws its text runs and children, lifts the clip
 * and draws the scrollbar. Painter reuses its advance and step vectors across runs.
 */
#include "html/html_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "html/html_layout_rules.h"
#include "html/html_text.h"
#include "wtl/gdi.h"

namespace vx::html {
namespace {

// COLORREF has no alpha: the channel is dropped, so the background fills check for a fully
// transparent color before converting.
COLORREF ToColorRef(Color c) { return RGB(c.r, c.g, c.b); }

// ExtTextOutW with ETO_OPAQUE and no characters fills the rectangle with the background color; the
// DC keeps that background color afterwards.
void Fill(HDC dc, const RECT& r, COLORREF color) {
    SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// Rounds halves away from zero: 2.5 gives 3, -2.5 gives -3.
LONG Round(float v) { return static_cast<LONG>(std::lround(v)); }

class Painter {
public:
    Painter(HDC dc, FontSource& fonts, const ImageSource& images, const RECT& dirty)
        : dc_(dc), fonts_(fonts), images_(images), dirty_(dirty) {}

    // ox and oy are the absolute origin of the parent's content, already moved by the parent's
    // scroll; box.x and box.y are relative to it.
    void Box(const LayoutBox& box, float ox, float oy) {
        const float x = ox + box.x, y = oy + box.y;
        RECT outer{Round(x), Round(y), Round(x + box.width), Round(y + box.height)};
        const ComputedStyle& s = box.Style();
        RECT meet;
        // What a box holds lies within it: boxes away from the dirty part are skipped whole.
        if (!IntersectRect(&meet, &outer, &dirty_)) return;
        // A hidden box still paints its children, since a child may be visible itself; Text checks
        // each run's own element.
        const bool visible = s.visibility == Visibility::Visible;
        if (visible) {
            if (s.backgroundColor.a != 0) Fill(dc_, outer, ToColorRef(s.backgroundColor));
            if (!s.backgroundImage.empty()) Background(box, outer);
            Borders(box, outer);
            if (layout_rules::IsReplacedImage(*box.element)) Picture(box, outer);
        }
        int saved = 0;
        // A clipping box whose padding box misses the dirty rectangle returns here, drawing
        // neither its content nor its scrollbar. SaveDC returns 0 only on failure, so saved stays
        // 0 when there is nothing to restore.
        if (box.clips) {
            const Edges border = box.Border();
            RECT inner{outer.left + Round(border.left), outer.top + Round(border.top), outer.right - Round(border.right),
                       outer.bottom - Round(border.bottom)};
            if (!IntersectRect(&meet, &inner, &dirty_)) return;
            saved = SaveDC(dc_);
            IntersectClipRect(dc_, inner.left, inner.top, inner.right, inner.bottom);
        }
        // Content moves up by the scroll offset: a box at y 100 scrolled by 40 places its runs and
        // children relative to 60.
        const float cy = y - box.scrollY;
        for (const TextRun& run : box.runs) Text(run, x, cy);
        // Only the children that reach into the dirty band (a pixel more for rounding).
        const auto [first, last] = box.ChildrenReaching(static_cast<float>(dirty_.top) - cy - 1,
                                                        static_cast<float>(dirty_.bottom) - cy + 1);
        for (size_t i = first; i < last; ++i) Box(*box.children[i], x, cy);
        if (saved) RestoreDC(dc_, saved);
        // Drawn after the clip is lifted, so the content clip never cuts the bar.
        if (box.scrollbar && visible) Scrollbar(box);
    }

private:
    void Text(const TextRun& run, float ox, float oy) {
        RECT r{Round(ox + run.x), Round(oy + run.y), Round(ox + run.x + run.width) + 1, Round(oy + run.y + run.height)};
        RECT meet;
        if (!IntersectRect(&meet, &r, &dirty_)) return;
        // The run's own element decides color, font and visibility, not the box; CurrentStyle is
        // used as it stands, without a style pass.
        const ComputedStyle& s = run.element->CurrentStyle();
        if (s.visibility != Visibility::Visible) return;
        Font& font = fonts_.FontFor(s);
        // Each character goes where its fractional advance puts it, as the
        // layout measured the run.
        font.Advances(run.text, advances_);
        // With no advances, dx stays null and GDI spaces the characters itself.
        const INT* dx = nullptr;
        if (!advances_.empty()) {
            steps_.resize(advances_.size());
            const float start = ox + run.x;
            float at = start;
            // Steps are differences of rounded running positions, so rounding errors never add up:
            // from 10.0 with advances 3.4, 3.4, 3.4 the positions 13.4, 16.8, 20.2 round to 13,
            // 17, 20, giving steps 3, 4, 3.
            LONG drawn = r.left;
            for (size_t i = 0; i < advances_.size(); ++i) {
                at += advances_[i];
                const LONG next = Round(at);
                steps_[i] = next - drawn;
                drawn = next;
            }
            dx = steps_.data();
        }
        HGDIOBJ old = SelectObject(dc_, font.Handle());
        SetTextColor(dc_, ToColorRef(s.color));
        SetBkMode(dc_, TRANSPARENT);
        if (dx) Characters(font, r.left, r.top, run.text, dx);
        else ExtTextOutW(dc_, r.left, r.top, 0, nullptr, run.text.c_str(), static_cast<UINT>(run.text.size()), nullptr);
        SelectObject(dc_, old);
    }

    // GDI may draw the two units of a surrogate pair as two characters: the
    // text goes out in stretches between such characters, and the font draws
    // each of them where the steps put it.
    void Characters(Font& font, LONG x, LONG y, std::wstring_view text, const INT* dx) {
        // stretch and stretchX mark where the current run of plain characters begins; at follows
        // the pen by adding the steps. For units a, high, low, b: "a" goes at x, the pair at
        // x+dx[0], and b starts a new stretch at x+dx[0]+dx[1]+dx[2].
        size_t stretch = 0;
        LONG stretchX = x, at = x;
        auto drawStretch = [&](size_t end) {
            if (end == stretch) return;
            ExtTextOutW(dc_, stretchX, y, 0, nullptr, text.data() + stretch, static_cast<UINT>(end - stretch), dx + stretch);
        };
        for (size_t i = 0; i < text.size();) {
            // A length of 2 marks a surrogate pair; both of its steps are added so the next
            // character follows the pair's whole advance.
            const size_t length = CharLength(text, i);
            if (length == 2) {
                drawStretch(i);
                font.DrawOutsideBmp(dc_, at, y, PairCodePoint(text[i], text[i + 1]));
            }
            for (size_t unit = i; unit < i + length; ++unit) at += dx[unit];
            i += length;
            if (length == 2) stretch = i, stretchX = at;
        }
        drawStretch(text.size());
    }

    // The sides meet on the diagonals of the corners: the left and right
    // sides are drawn whole, then the top and bottom take their part of each
    // corner row by row.
    // An img element's picture inside its padding.
    void Picture(const LayoutBox& box, const RECT& outer) {
        const std::shared_ptr<Image> image = ImageOf(*box.element, images_);
        if (!image) return;
        const Edges border = box.Border();
        // The content box: the outer box less border and padding on each side; the picture is
        // drawn at its width and height.
        RECT content{outer.left + Round(border.left + box.padding.left), outer.top + Round(border.top + box.padding.top),
                     outer.right - Round(border.right + box.padding.right),
                     outer.bottom - Round(border.bottom + box.padding.bottom)};
        image->Draw(dc_, content.left, content.top, content.right - content.left, content.bottom - content.top);
    }

    void Borders(const LayoutBox& box, const RECT& r) {
        const ComputedStyle& s = box.Style();
        const Edges border = box.Border();
        const LONG t = Round(border.top), rt = Round(border.right), b = Round(border.bottom), l = Round(border.left);
        // A side of zero width draws nothing.
        if (l) Fill(dc_, RECT{r.left, r.top, r.left + l, r.bottom}, ToColorRef(s.borderColor[kLeft]));
        if (rt) Fill(dc_, RECT{r.right - rt, r.top, r.right, r.bottom}, ToColorRef(s.borderColor[kRight]));
        // How far into the row, from the outer edge, the corner's diagonal lies. With a top border
        // of 4 and a left border of 2, rows 0 to 3 start 0, 1, 1 and 2 pixels in, painting over
        // the left side's pixels above the diagonal; a side of 0 gives 0 for every row.
        auto cut = [](LONG row, LONG rows, LONG side) {
            return static_cast<LONG>(std::ceil((static_cast<float>(row) + 0.5f) * static_cast<float>(side) / static_cast<float>(rows) - 0.5f));
        };
        for (LONG i = 0; i < t; ++i)
            Fill(dc_, RECT{r.left + cut(i, t, l), r.top + i, r.right - cut(i, t, rt), r.top + i + 1},
                 ToColorRef(s.borderColor[kTop]));
        // Bottom rows are counted from the bottom edge upward, so the corners mirror those of the
        // top.
        for (LONG i = 0; i < b; ++i)
            Fill(dc_, RECT{r.left + cut(i, b, l), r.bottom - i - 1, r.right - cut(i, b, rt), r.bottom - i},
                 ToColorRef(s.borderColor[kBottom]));
    }

    // The picture placed in the padding box at its position, repeated as asked.
    void Background(const LayoutBox& box, const RECT& outer) {
        const ComputedStyle& s = box.Style();
        std::shared_ptr<Image> image = images_(s.backgroundImage);
        if (!image) return;
        const Edges border = box.Border();
        RECT area{outer.left + Round(border.left), outer.top + Round(border.top), outer.right - Round(border.right),
                  outer.bottom - Round(border.bottom)};
        const int w = image->Width(), h = image->Height();
        // A percentage aligns the same point of picture and area: 50% of an area 200 wide with a
        // picture 40 wide gives (200-40)*0.5 = 80, negative when the picture is larger. Any other
        // unit is taken as its value in pixels.
        auto place = [](const Length& at, LONG space, int size) {
            if (at.unit == LengthUnit::Percent) return static_cast<LONG>(std::lround((space - size) * at.value / 100));
            return static_cast<LONG>(std::lround(at.value));
        };
        LONG x0 = area.left + place(s.backgroundPositionX, area.right - area.left, w);
        LONG y0 = area.top + place(s.backgroundPositionY, area.bottom - area.top, h);
        const bool repeatX = s.backgroundRepeat == BackgroundRepeat::Repeat || s.backgroundRepeat == BackgroundRepeat::RepeatX;
        const bool repeatY = s.backgroundRepeat == BackgroundRepeat::Repeat || s.backgroundRepeat == BackgroundRepeat::RepeatY;
        // One tile, or the band of tiles along each repeated axis.
        RECT band{x0, y0, x0 + w, y0 + h};
        if (repeatX) band.left = area.left, band.right = area.right;
        if (repeatY) band.top = area.top, band.bottom = area.bottom;
        RECT clip, visible;
        // Nothing is drawn unless the padding box, the dirty rectangle and the tiles all meet.
        if (!IntersectRect(&clip, &area, &dirty_) || !IntersectRect(&visible, &clip, &band)) return;
        // A single tile is drawn whole, with the clip limiting it to the part that is both inside
        // the padding box and dirty.
        if (!repeatX && !repeatY) {
            int saved = SaveDC(dc_);
            IntersectClipRect(dc_, visible.left, visible.top, visible.right, visible.bottom);
            image->Draw(dc_, x0, y0, w, h);
            RestoreDC(dc_, saved);
            return;
        }
        // The origin is passed so the tiles line up with the positioned tile however much of the
        // band is visible.
        image->Tile(dc_, visible, x0, y0, repeatX, repeatY);
    }

    // The bar is placed in document coordinates, which are those of the DC.
    void Scrollbar(const LayoutBox& box) {
        RECT track, thumb;
        if (!box.ScrollbarRects(track, thumb)) return;
        Fill(dc_, track, GetSysColor(COLOR_SCROLLBAR));
        Fill(dc_, thumb, GetSysColor(COLOR_BTNSHADOW));
    }

    HDC dc_;
    std::vector<float> advances_;
    std::vector<INT> steps_;
    FontSource& fonts_;
    const ImageSource& images_;
    RECT dirty_;
};

}  // namespace

void PaintPage(HDC dc, const Layout& layout, FontSource& fonts, const ImageSource& images, const RECT& dirty) {
    // Without a root, or with transparent root and body, the canvas is the system window color.
    COLORREF canvas = GetSysColor(COLOR_WINDOW);
    const LayoutBox* root = layout.Root();
    if (root) {
        // The page's background is that of its root, or else of its body.
        Color background = root->Style().backgroundColor;
        // Each body child among the root's children overwrites the color, so the last one decides,
        // even when it is transparent.
        if (background.a == 0)
            for (const auto& child : root->children)
                if (child->element->Tag() == L"body") background = child->Style().backgroundColor;
        if (background.a != 0) canvas = ToColorRef(background);
    }
    // The whole dirty rectangle is filled even when there is no layout root to paint.
    Fill(dc, dirty, canvas);
    if (!root) return;
    Painter painter(dc, fonts, images, dirty);
    painter.Box(*root, 0, 0);
}

}  // namespace vx::html
