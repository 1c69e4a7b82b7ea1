#include "html/html_layout.h"

#include <algorithm>
#include <cmath>

#include "html/html_text.h"

namespace vx::html {
namespace {

float Resolve(const Length& length, float base) {
    switch (length.unit) {
        case LengthUnit::Px: return length.value;
        case LengthUnit::Percent: return base > 0 ? base * length.value / 100 : 0;
        default: return 0;
    }
}

Edges PaddingOf(const ComputedStyle& s, float cbWidth) {
    return {Resolve(s.padding[kTop], cbWidth), Resolve(s.padding[kRight], cbWidth),
            Resolve(s.padding[kBottom], cbWidth), Resolve(s.padding[kLeft], cbWidth)};
}

Edges BorderOf(const ComputedStyle& s) {
    auto side = [&](int i) { return s.borderStyle[i] == BorderStyle::None ? 0.0f : s.borderWidth[i]; };
    return {side(kTop), side(kRight), side(kBottom), side(kLeft)};
}

Edges MarginOf(const ComputedStyle& s, float cbWidth) {
    return {Resolve(s.margin[kTop], cbWidth), Resolve(s.margin[kRight], cbWidth),
            Resolve(s.margin[kBottom], cbWidth), Resolve(s.margin[kLeft], cbWidth)};
}

bool IsReplacedImage(const Element& e) { return e.Tag() == L"img"; }

float Horizontal(const Edges& e) { return e.left + e.right; }
float Vertical(const Edges& e) { return e.top + e.bottom; }

bool IsBlockLevel(Display d) {
    return d == Display::Block || d == Display::ListItem || d == Display::Table || d == Display::TableRow ||
           d == Display::TableCell;
}

// An inline block or an inline picture: one box within a line.
bool IsAtomic(Element& e) {
    const Display d = e.CurrentStyle().display;
    return d == Display::InlineBlock || (e.Tag() == L"img" && d == Display::Inline);
}

bool IsFloating(const Element& e) { return e.CurrentStyle().floating != Float::None; }

// A block that takes its place in its parent's column of blocks.
bool IsFlowBlock(Element& e) { return IsBlockLevel(e.CurrentStyle().display) && !IsAtomic(e) && !IsFloating(e); }

// A box whose content floats cannot leave, nor float beside it, and whose
// margins do not join those of its children.
bool OwnsFloats(Element& e) {
    const ComputedStyle& s = e.CurrentStyle();
    return !e.Parent() || IsAtomic(e) || IsFloating(e) || IsReplacedImage(e) || s.display == Display::Table ||
           s.display == Display::TableCell || s.overflowX != Overflow::Visible || s.overflowY != Overflow::Visible;
}

// Adjoining vertical margins: the largest positive one plus the most negative.
float Collapse(float a, float b) { return std::max({a, b, 0.0f}) + std::min({a, b, 0.0f}); }

unsigned ColSpan(const Element& cell) {
    const std::wstring* span = cell.GetAttribute(L"colspan");
    if (!span) return 1;
    int value = _wtoi(span->c_str());
    return static_cast<unsigned>(std::clamp(value, 1, 1000));
}

float LineHeightOf(const ComputedStyle& s, const FontMetrics& m) {
    switch (s.lineHeight.unit) {
        case LengthUnit::Number: return s.lineHeight.value * s.fontSize;
        case LengthUnit::Px: return s.lineHeight.value;
        case LengthUnit::Percent: return s.lineHeight.value * s.fontSize / 100;
        default: return std::ceil(m.height());
    }
}

// One piece of inline content: a word, a space, a picture or inline block,
// or a forced line break.
struct InlineItem {
    enum class Kind { Word, Space, Atomic, Float, Break } kind;
    Element* element;  // whose text, or the atomic element
    std::wstring_view text;  // within the text node, which outlives the layout pass
    bool noWrap = false;
};

void CollectInline(const std::vector<Node*>& nodes, std::vector<InlineItem>& items) {
    // Iterative walk over inline elements: a stack of (element, next index).
    struct Frame {
        Element* element;
        size_t next;
    };
    std::vector<Frame> stack;
    auto visit = [&](Node* node, Element* parent) {
        if (!node->IsElement()) {
            const auto& text = static_cast<TextNode*>(node)->Text();
            if (!parent) return;
            const ComputedStyle& s = parent->CurrentStyle();
            const bool noWrap = s.whiteSpace != WhiteSpace::Normal;
            if (s.whiteSpace == WhiteSpace::Pre) {
                size_t start = 0;
                for (size_t i = 0; i <= text.size(); ++i) {
                    if (i == text.size() || text[i] == L'\n') {
                        std::wstring_view line = std::wstring_view(text).substr(start, i - start);
                        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
                        if (!line.empty()) items.push_back({InlineItem::Kind::Word, parent, line, true});
                        if (i < text.size()) items.push_back({InlineItem::Kind::Break, parent, {}, true});
                        start = i + 1;
                    }
                }
                return;
            }
            size_t i = 0;
            while (i < text.size()) {
                if (IsHtmlSpace(text[i])) {
                    while (i < text.size() && IsHtmlSpace(text[i])) ++i;
                    if (items.empty() || items.back().kind != InlineItem::Kind::Space)
                        items.push_back({InlineItem::Kind::Space, parent, L" ", noWrap});
                } else {
                    size_t start = i;
                    while (i < text.size() && !IsHtmlSpace(text[i])) ++i;
                    items.push_back({InlineItem::Kind::Word, parent, std::wstring_view(text).substr(start, i - start), noWrap});
                }
            }
            return;
        }
        Element* element = static_cast<Element*>(node);
        const ComputedStyle& s = element->CurrentStyle();
        if (s.display == Display::None) return;
        if (element->Tag() == L"br") {
            items.push_back({InlineItem::Kind::Break, element, {}});
        } else if (IsFloating(*element)) {
            items.push_back({InlineItem::Kind::Float, element, {}});
        } else if (IsAtomic(*element) || IsBlockLevel(s.display)) {
            items.push_back({InlineItem::Kind::Atomic, element, {}});
        } else {
            stack.push_back({element, 0});
        }
    };
    for (Node* node : nodes) {
        visit(node, node->Parent());
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next >= top.element->NodeCount()) {
                stack.pop_back();
                continue;
            }
            Element* parent = top.element;
            Node* child = parent->NodeAt(top.next++);
            visit(child, parent);
        }
    }
}

// The nodes of a container, split into runs of inline content and block children.
bool HasBlockChildren(Element& element) {
    for (size_t i = 0; i < element.NodeCount(); ++i) {
        Node* node = element.NodeAt(i);
        if (node->IsElement() && IsFlowBlock(*static_cast<Element*>(node))) return true;
    }
    return false;
}

constexpr wchar_t kEllipsis[] = L"\u2026";

// Ends a line whose text runs past `limit` with an ellipsis that lies within
// it: the run that crosses the limit keeps the characters that fit before the
// ellipsis (without the spaces it would end in), and the runs after it go.
// When not even the ellipsis fits after the start of that run, the run goes
// too and the one before it is cut.
void EndLineWithEllipsis(std::vector<TextRun>& runs, size_t first, float limit) {
    size_t i = first;
    while (i < runs.size() && runs[i].x + runs[i].width <= limit + 0.01f) ++i;
    if (i == runs.size()) return;
    runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, runs.end());
    std::vector<float> advances;
    for (;;) {
        TextRun& run = runs[i];
        const float mark = run.font->Width(kEllipsis);
        run.font->Advances(run.text, advances);
        size_t keep = 0;
        float width = 0;
        while (keep < advances.size() && run.x + width + advances[keep] + mark <= limit) width += advances[keep++];
        while (keep > 0 && run.text[keep - 1] == L' ') width -= advances[--keep];
        if (keep == 0 && run.x + mark > limit && i > first) {
            runs.pop_back();
            --i;
            continue;
        }
        run.text.resize(keep);
        run.text += kEllipsis;
        run.width = width + mark;
        return;
    }
}

bool IsWhitespaceOnly(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) {
        if (node->IsElement()) {
            if (static_cast<Element*>(node)->CurrentStyle().display != Display::None) return false;
            continue;
        }
        for (wchar_t c : static_cast<TextNode*>(node)->Text())
            if (!IsHtmlSpace(c)) return false;
    }
    return true;
}

// The index of the element's last block in flow when nothing but white
// space follows it; the count of its nodes when there is none.
size_t LastFlowBlock(Element& element) {
    for (size_t i = element.NodeCount(); i-- > 0;) {
        Node* node = element.NodeAt(i);
        if (!node->IsElement()) {
            if (!IsWhitespaceOnly({node})) break;
            continue;
        }
        Element& child = *static_cast<Element*>(node);
        if (child.CurrentStyle().display == Display::None) continue;
        if (IsFlowBlock(child)) return i;
        break;
    }
    return element.NodeCount();
}

}  // namespace

float LayoutBox::MaxScroll() const {
    const float visible = height - border.top - border.bottom;
    return std::max(0.0f, contentHeight - visible);
}

bool LayoutBox::ScrollbarRects(RECT& track, RECT& thumb) const {
    if (!scrollbar) return false;
    const RECT outer = Absolute();
    track = RECT{outer.right - static_cast<LONG>(std::lround(border.right + kScrollbarWidth)),
                 outer.top + static_cast<LONG>(std::lround(border.top)),
                 outer.right - static_cast<LONG>(std::lround(border.right)),
                 outer.bottom - static_cast<LONG>(std::lround(border.bottom))};
    const float visible = height - border.top - border.bottom;
    const float trackHeight = static_cast<float>(track.bottom - track.top);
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
        y0 += up->y - up->scrollY;
    }
    return RECT{static_cast<LONG>(std::lround(x0)), static_cast<LONG>(std::lround(y0)),
                static_cast<LONG>(std::lround(x0 + width)), static_cast<LONG>(std::lround(y0 + height))};
}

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

// The floats a block's lines flow around: margin boxes in the coordinates of
// the block's border box.
struct Layout::Floats {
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

void Layout::BuildGrid(Element& table, TableGrid& grid) {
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
                Intrinsic need = OuterIntrinsic(*cell.element);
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

std::shared_ptr<Image> Layout::ImageOf(Element& img) {
    const std::wstring* src = img.GetAttribute(L"src");
    return src && !src->empty() ? images_(*src) : nullptr;
}

Layout::Intrinsic Layout::InlineIntrinsic(const std::vector<Node*>& nodes) {
    std::vector<InlineItem> items;
    CollectInline(nodes, items);
    Intrinsic result;
    float line = 0, unbreakable = 0;
    for (const InlineItem& item : items) {
        switch (item.kind) {
            case InlineItem::Kind::Break:
                result.max = std::max(result.max, line);
                line = unbreakable = 0;
                break;
            case InlineItem::Kind::Space: {
                float w = fonts_.FontFor(item.element->CurrentStyle()).Width(L" ");
                line += w;
                if (item.noWrap) unbreakable += w;
                else unbreakable = 0;
                break;
            }
            case InlineItem::Kind::Word: {
                float w = fonts_.FontFor(item.element->CurrentStyle()).Width(item.text);
                line += w;
                unbreakable += w;
                result.min = std::max(result.min, unbreakable);
                break;
            }
            case InlineItem::Kind::Atomic:
            case InlineItem::Kind::Float: {
                Intrinsic inner = OuterIntrinsic(*item.element);
                line += inner.max;
                result.min = std::max(result.min, inner.min);
                unbreakable = 0;
                break;
            }
        }
    }
    result.max = std::max(result.max, line);
    return result;
}

Layout::Intrinsic Layout::ContentIntrinsic(Element& element) {
    if (const Intrinsic* cached = intrinsic_.Find(&element)) return *cached;
    Intrinsic result;
    const ComputedStyle& s = element.CurrentStyle();
    if (IsReplacedImage(element)) {
        LayoutBox probe;
        probe.element = NodeRef<Element>(&element);
        LayoutImage(probe);
        result.min = result.max = probe.width;
    } else if (s.display == Display::Table) {
        TableGrid grid;
        BuildGrid(element, grid);
        for (unsigned c = 0; c < grid.columns; ++c) {
            result.min += grid.min[c];
            result.max += grid.max[c];
        }
    } else if (!HasBlockChildren(element)) {
        std::vector<Node*> nodes;
        for (size_t i = 0; i < element.NodeCount(); ++i) nodes.push_back(element.NodeAt(i));
        result = InlineIntrinsic(nodes);
    } else {
        std::vector<Node*> run;
        auto flush = [&] {
            if (run.empty()) return;
            Intrinsic inner = InlineIntrinsic(run);
            result.min = std::max(result.min, inner.min);
            result.max = std::max(result.max, inner.max);
            run.clear();
        };
        for (size_t i = 0; i < element.NodeCount(); ++i) {
            Node* node = element.NodeAt(i);
            Element* child = node->IsElement() ? static_cast<Element*>(node) : nullptr;
            if (child && IsFlowBlock(*child)) {
                flush();
                Intrinsic inner = OuterIntrinsic(*child);
                result.min = std::max(result.min, inner.min);
                result.max = std::max(result.max, inner.max);
            } else {
                run.push_back(node);
            }
        }
        flush();
    }
    if (s.behavior == Behavior::Select) {
        // Wide enough for the caption of any option.
        HTMLFont& font = fonts_.FontFor(s);
        for (Element* option : OptionsOf(element)) {
            const float width = font.Width(TrimSpace(option->InnerText()));
            result.min = std::max(result.min, width);
            result.max = std::max(result.max, width);
        }
    } else if (std::wstring caption; CaptionOf(element, caption)) {
        const float width = fonts_.FontFor(s).Width(caption);
        result.min = std::max(result.min, width);
        result.max = std::max(result.max, width);
    }
    intrinsic_.Set(&element, result);
    return result;
}

Layout::Intrinsic Layout::OuterIntrinsic(Element& element) {
    const ComputedStyle& s = element.CurrentStyle();
    if (s.display == Display::None) return {};
    const Edges pad = PaddingOf(s, 0), border = BorderOf(s), margin = MarginOf(s, 0);
    const float frame = Horizontal(pad) + Horizontal(border);
    Intrinsic result;
    if (s.width.unit == LengthUnit::Px) {
        result.min = result.max = s.width.value + frame;
    } else {
        Intrinsic inner = ContentIntrinsic(element);
        result.min = inner.min + frame;
        result.max = inner.max + frame;
        if (s.overflowY == Overflow::Scroll) {
            result.min += kScrollbarWidth;
            result.max += kScrollbarWidth;
        }
    }
    if (s.minWidth.unit == LengthUnit::Px) {
        result.min = std::max(result.min, s.minWidth.value + frame);
        result.max = std::max(result.max, s.minWidth.value + frame);
    }
    result.min += Horizontal(margin);
    result.max += Horizontal(margin);
    return result;
}

void Layout::LayoutImage(LayoutBox& box) {
    Element& img = *box.element;
    const ComputedStyle& s = img.CurrentStyle();
    box.image = ImageOf(img);
    float natural[2] = {box.image ? static_cast<float>(box.image->Width()) : 0,
                        box.image ? static_cast<float>(box.image->Height()) : 0};
    float size[2] = {-1, -1};
    const wchar_t* names[2] = {L"width", L"height"};
    const Length* lengths[2] = {&s.width, &s.height};
    for (int i = 0; i < 2; ++i) {
        if (lengths[i]->unit == LengthUnit::Px) size[i] = lengths[i]->value;
        else if (const std::wstring* attribute = img.GetAttribute(names[i]); attribute && _wtoi(attribute->c_str()) > 0)
            size[i] = static_cast<float>(_wtoi(attribute->c_str()));
    }
    if (size[0] < 0 && size[1] < 0) {
        size[0] = natural[0];
        size[1] = natural[1];
    } else if (size[0] < 0) {
        size[0] = natural[1] > 0 ? size[1] * natural[0] / natural[1] : 0;
    } else if (size[1] < 0) {
        size[1] = natural[0] > 0 ? size[0] * natural[1] / natural[0] : 0;
    }
    box.width = size[0] + Horizontal(box.padding) + Horizontal(box.border);
    box.height = size[1] + Vertical(box.padding) + Vertical(box.border);
}

std::unique_ptr<LayoutBox> Layout::LayoutElement(Element& element, float cbWidth, float cbHeight, bool shrink,
                                                 float forcedWidth, const Floats* floats, float fillHeight) {
    auto box = std::make_unique<LayoutBox>();
    box->element = NodeRef<Element>(&element);
    box->besideFloats = floats && !floats->placed.empty();
    const ComputedStyle& s = element.CurrentStyle();
    box->padding = PaddingOf(s, cbWidth);
    box->border = BorderOf(s);
    box->margin = MarginOf(s, cbWidth);
    const float frameX = Horizontal(box->padding) + Horizontal(box->border);
    const float frameY = Vertical(box->padding) + Vertical(box->border);
    if (IsReplacedImage(element)) {
        LayoutImage(*box);
        if (!shrink && IsFlowBlock(element) && s.margin[kLeft].IsAuto() && s.margin[kRight].IsAuto())
            box->margin.left = box->margin.right = std::max(0.0f, (cbWidth - box->width) / 2);
        return box;
    }

    float contentWidth;
    bool definite = true;
    if (forcedWidth >= 0) {
        contentWidth = forcedWidth - frameX;
    } else if (s.width.unit == LengthUnit::Px || (s.width.unit == LengthUnit::Percent && cbWidth > 0)) {
        contentWidth = Resolve(s.width, cbWidth);
    } else {
        definite = false;
        const float available = cbWidth - Horizontal(box->margin) - frameX;
        if (shrink || s.display == Display::Table) {
            Intrinsic inner = ContentIntrinsic(element);
            float extra = s.overflowY == Overflow::Scroll ? kScrollbarWidth : 0;
            contentWidth = std::min(std::max(inner.min + extra, available), inner.max + extra);
        } else {
            contentWidth = available;
        }
    }
    contentWidth = std::max({contentWidth, Resolve(s.minWidth, cbWidth), 0.0f});
    box->width = contentWidth + frameX;
    // A block of given width between auto margins is centred.
    if (!shrink && forcedWidth < 0 && s.margin[kLeft].IsAuto() && s.margin[kRight].IsAuto() && definite)
        box->margin.left = box->margin.right = std::max(0.0f, (cbWidth - box->width) / 2);

    float fixedHeight = -1;
    if (s.height.unit == LengthUnit::Px) fixedHeight = s.height.value;
    else if (s.height.unit == LengthUnit::Percent && cbHeight >= 0) fixedHeight = Resolve(s.height, cbHeight);

    box->clips = s.overflowY != Overflow::Visible || s.overflowX != Overflow::Visible;
    const bool scrolls = s.overflowY == Overflow::Scroll || s.overflowY == Overflow::Auto;
    // The height the container leaves to the box's content; a scrolling
    // block's content is as tall as it is and leaves nothing to share.
    float fill = fixedHeight >= 0 ? fixedHeight : fillHeight >= 0 ? std::max(0.0f, fillHeight - frameY) : -1;
    // A scrolling block of automatic height is no taller than that.
    const float limit = fixedHeight >= 0 ? fixedHeight : scrolls ? fill : -1;
    if (scrolls) fill = -1;

    // When only the page's height is asked for, the content of a clipping
    // block of given height changes nothing outside it, unless an inline
    // block around it sits on a baseline taken from that content.
    if (heightOnly_ && baselinesAsked_ == 0 && fixedHeight >= 0 && box->clips && s.display != Display::Table) {
        box->height = std::max(fixedHeight, Resolve(s.minHeight, cbHeight)) + frameY;
        return box;
    }
    const bool givesBaseline = IsAtomic(element) && !box->clips;
    if (givesBaseline) ++baselinesAsked_;

    float contentHeight;
    if (s.display == Display::Table) {
        LayoutTable(*box, contentWidth, definite);
        contentHeight = box->height - frameY;
    } else {
        contentHeight = LayoutContent(*box, contentWidth, fixedHeight, floats, fill);
        const bool overflows = limit >= 0 && contentHeight > limit;
        if (scrolls && (overflows || s.overflowY == Overflow::Scroll) && contentWidth > kScrollbarWidth) {
            box->scrollbar = true;
            box->children.clear();
            box->runs.clear();
            contentHeight = LayoutContent(*box, contentWidth - kScrollbarWidth, fixedHeight, floats, fill);
        }
    }
    if (givesBaseline) --baselinesAsked_;
    float height = fixedHeight >= 0 ? fixedHeight : contentHeight;
    if (fixedHeight < 0 && limit >= 0) height = std::min(height, limit);
    height = std::max(height, Resolve(s.minHeight, cbHeight));
    box->height = height + frameY;
    box->contentHeight = contentHeight + Vertical(box->padding);
    return box;
}

// Lays out an element's content (block children and lines) inside its
// padding; answers the content's height. A last block with nothing after it
// may take what is left of `fill`, the height the box has for its content.
float Layout::LayoutContent(LayoutBox& box, float contentWidth, float contentHeight, const Floats* around, float fill) {
    Element& element = *box.element;
    const ComputedStyle& style = element.CurrentStyle();
    const float left = box.border.left + box.padding.left;
    const float top = box.border.top + box.padding.top;
    float cursor = top;
    float previousMargin = 0;
    box.baseline = -1;
    Floats floats;
    if (around) floats = *around;
    const size_t inherited = floats.placed.size();
    // With nothing between them, the margins of the first and last blocks
    // inside join the box's own.
    const bool ownsFloats = OwnsFloats(element);
    const bool joinTop = !ownsFloats && box.border.top == 0 && box.padding.top == 0;
    const bool joinBottom = !ownsFloats && box.border.bottom == 0 && box.padding.bottom == 0 && style.height.IsAuto() &&
                            Resolve(style.minHeight, contentHeight) == 0;
    bool placedAny = false;
    bool endsWithBlock = false;
    const bool select = style.behavior == Behavior::Select;
    if (std::wstring caption; CaptionOf(element, caption)) {
        cursor = LayoutCaption(box, caption, top, contentWidth);
        placedAny = true;
    }
    const size_t filler = fill >= 0 ? LastFlowBlock(element) : element.NodeCount();
    std::vector<Node*> run;
    auto flush = [&] {
        if (run.empty()) return;
        if (!IsWhitespaceOnly(run)) {
            // Floats alone make no line: the margins around them still meet.
            const float start = cursor + previousMargin;
            const float end = LayoutLines(box, run, start, contentWidth, floats);
            if (end > start) {
                cursor = end;
                previousMargin = 0;
                placedAny = true;
                endsWithBlock = false;
            }
        }
        run.clear();
    };
    for (size_t i = 0; i < element.NodeCount(); ++i) {
        Node* node = element.NodeAt(i);
        Element* child = node->IsElement() ? static_cast<Element*>(node) : nullptr;
        if (child && child->CurrentStyle().display == Display::None) continue;
        // A select's open list is shown in a window of its own.
        if (child && select && child->Tag() == L"popup") continue;
        if (!child || !IsFlowBlock(*child)) {
            run.push_back(node);
            continue;
        }
        flush();
        const ComputedStyle& childStyle = child->CurrentStyle();
        const float clearTo = floats.Bottom(childStyle.clear);
        // The lines of a block beside floats flow around them.
        Floats beside;
        const bool besideFloats = !floats.placed.empty() && !OwnsFloats(*child);
        if (besideFloats) {
            const Edges margin = MarginOf(childStyle, contentWidth);
            const float expectedY = std::max(cursor + Collapse(previousMargin, margin.top), clearTo);
            beside = floats.Moved(-(left + margin.left), -expectedY);
        }
        // A block that holds its own floats goes beside those around it.
        float childLeft = left, childWidth = contentWidth;
        if (!floats.placed.empty() && OwnsFloats(*child)) {
            const float top = std::max(cursor + Collapse(previousMargin, MarginOf(childStyle, contentWidth).top), clearTo);
            float end = left + contentWidth;
            floats.Narrow(top, top + 1, childLeft, end);
            childWidth = std::max(0.0f, end - childLeft);
        }
        float childFill = -1;
        if (i == filler) {
            const Edges margin = MarginOf(childStyle, contentWidth);
            const float expectedY = std::max(cursor + Collapse(previousMargin, margin.top), clearTo);
            childFill = std::max(0.0f, top + fill - expectedY - margin.bottom);
        }
        auto childBox =
            LayoutElement(*child, childWidth, contentHeight, false, -1, besideFloats ? &beside : nullptr, childFill);
        if (childBox->height == 0 && !OwnsFloats(*child) && clearTo < 0) {
            // An empty block's margins meet through it: its own two, and those around it.
            const float through = Collapse(childBox->margin.top, childBox->margin.bottom);
            childBox->x = childLeft + childBox->margin.left;
            childBox->parent = &box;
            if (!placedAny && joinTop) {
                box.margin.top = Collapse(box.margin.top, through);
                childBox->y = cursor;
            } else {
                childBox->y = cursor + Collapse(previousMargin, childBox->margin.top);
                previousMargin = Collapse(previousMargin, through);
                endsWithBlock = true;
            }
            box.children.push_back(std::move(childBox));
            continue;
        }
        float y;
        if (!placedAny && joinTop) {
            box.margin.top = Collapse(box.margin.top, childBox->margin.top);
            y = cursor;
        } else {
            y = cursor + Collapse(previousMargin, childBox->margin.top);
        }
        y = std::max(y, clearTo);
        childBox->x = childLeft + childBox->margin.left;
        childBox->y = y;
        childBox->parent = &box;
        cursor = y + childBox->height;
        previousMargin = childBox->margin.bottom;
        if (childBox->baseline >= 0) box.baseline = y + childBox->baseline;
        placedAny = true;
        endsWithBlock = true;
        box.children.push_back(std::move(childBox));
    }
    flush();
    if (joinBottom && endsWithBlock) box.margin.bottom = Collapse(box.margin.bottom, previousMargin);
    else cursor += previousMargin;
    // A box that holds its floats grows to their bottom.
    if (ownsFloats)
        for (size_t i = inherited; i < floats.placed.size(); ++i) cursor = std::max(cursor, floats.placed[i].bottom);
    return cursor - top;
}

// Places a float at the top given, or lower where it does not fit beside
// the floats already there.
void Layout::PlaceFloat(LayoutBox& box, std::unique_ptr<LayoutBox> child, float top, float contentWidth, Floats& floats) {
    const bool onLeft = child->Style().floating == Float::Left;
    const float width = child->width + Horizontal(child->margin);
    const float height = child->height + Vertical(child->margin);
    const float left = box.border.left + box.padding.left;
    // No higher than the float before it.
    if (!floats.placed.empty()) top = std::max(top, floats.placed.back().top);
    float x;
    for (;;) {
        float free = left, end = left + contentWidth;
        const bool beside = floats.Narrow(top, top + std::max(height, 1.0f), free, end);
        if (!beside || end - free >= width) {
            x = onLeft ? free : end - width;
            break;
        }
        top = floats.NextBottom(top, top + std::max(height, 1.0f));
    }
    floats.placed.push_back({x, top, x + width, top + height, onLeft});
    child->x = x + child->margin.left;
    child->y = top + child->margin.top;
    child->parent = &box;
    box.children.push_back(std::move(child));
}

float Layout::LayoutLines(LayoutBox& box, const std::vector<Node*>& nodes, float top, float contentWidth,
                          Floats& floats) {
    std::vector<InlineItem> items;
    CollectInline(nodes, items);
    const float left = box.border.left + box.padding.left;
    const ComputedStyle& blockStyle = box.element->CurrentStyle();
    const TextAlign align = blockStyle.textAlign;
    const bool cutsWithEllipsis =
        blockStyle.textOverflow == TextOverflow::Ellipsis && blockStyle.overflowX != Overflow::Visible;
    // Every line is at least as tall as the block's own font makes it.
    HTMLFont& strutFont = fonts_.FontFor(blockStyle);
    const float strutHeight = LineHeightOf(blockStyle, strutFont.Metrics());

    struct Placed {
        const InlineItem* item;
        float x, width;
        HTMLFont* font;
        std::unique_ptr<LayoutBox> atomic;
    };
    std::vector<Placed> line;
    float x = 0;
    float y = top;
    const InlineItem* pendingSpace = nullptr;
    std::vector<std::unique_ptr<LayoutBox>> waitingFloats;  // placed under the line they did not fit on
    // The part of the content width the current line may use, beside the floats.
    float lineLeft = 0, lineWidth = contentWidth;
    auto measureLine = [&] {
        float free = left, end = left + contentWidth;
        floats.Narrow(y, y + std::max(strutHeight, 1.0f), free, end);
        lineLeft = free - left;
        lineWidth = std::max(0.0f, end - free);
    };
    measureLine();

    auto finishLine = [&](const InlineItem* breakItem) {
        float ascent = 0, descent = 0;
        auto account = [&](const ComputedStyle& s, HTMLFont& font) {
            const FontMetrics& m = font.Metrics();
            const float leading = (LineHeightOf(s, m) - m.height()) / 2;
            ascent = std::max(ascent, m.ascent + leading);
            descent = std::max(descent, m.descent + leading);
        };
        account(blockStyle, strutFont);
        // Inline blocks sit on the baseline of their last line (a box without
        // lines on its bottom margin edge), or else (top, middle, bottom)
        // within the line, which is at least as tall as they are.
        auto outerHeight = [](const LayoutBox& b) { return b.height + b.margin.top + b.margin.bottom; };
        auto baselineOf = [&](const LayoutBox& b) {
            return b.baseline >= 0 && !b.clips ? b.margin.top + b.baseline : outerHeight(b);
        };
        auto onBaseline = [](const LayoutBox& b) {
            const VerticalAlign va = b.Style().verticalAlign;
            return va != VerticalAlign::Top && va != VerticalAlign::Middle && va != VerticalAlign::Bottom;
        };
        float aligned = 0;
        for (Placed& p : line) {
            if (!p.atomic) {
                account(p.item->element->CurrentStyle(), *p.font);
            } else if (onBaseline(*p.atomic)) {
                ascent = std::max(ascent, baselineOf(*p.atomic));
                descent = std::max(descent, outerHeight(*p.atomic) - baselineOf(*p.atomic));
            } else {
                aligned = std::max(aligned, outerHeight(*p.atomic));
            }
        }
        if (line.empty() && breakItem) account(breakItem->element->CurrentStyle(), fonts_.FontFor(breakItem->element->CurrentStyle()));
        if (aligned > ascent + descent) {
            // Text is centred in the taller line.
            const float extra = aligned - ascent - descent;
            ascent += extra / 2;
            descent += extra - extra / 2;
        }
        const float lineHeight = ascent + descent;
        float shift = lineLeft;
        if (align == TextAlign::Center) shift += std::max(0.0f, (lineWidth - x) / 2);
        else if (align == TextAlign::Right) shift += std::max(0.0f, lineWidth - x);
        const size_t firstRun = box.runs.size();
        for (Placed& p : line) {
            if (p.atomic) {
                p.atomic->x = left + shift + p.x + p.atomic->margin.left;
                const float outer = outerHeight(*p.atomic);
                float top = y + ascent - baselineOf(*p.atomic);
                switch (p.atomic->Style().verticalAlign) {
                    case VerticalAlign::Top: top = y; break;
                    case VerticalAlign::Middle: top = y + (lineHeight - outer) / 2; break;
                    case VerticalAlign::Bottom: top = y + lineHeight - outer; break;
                    default: break;
                }
                p.atomic->y = top + p.atomic->margin.top;
                p.atomic->parent = &box;
                box.children.push_back(std::move(p.atomic));
                continue;
            }
            const float runY = y + ascent - p.font->Metrics().ascent;
            TextRun* last = box.runs.empty() ? nullptr : &box.runs.back();
            if (last && last->element.get() == p.item->element && last->font == p.font && last->y == runY &&
                std::abs(last->x + last->width - (left + shift + p.x)) < 0.01f) {
                last->text += p.item->text;
                last->width += p.width;
            } else {
                box.runs.push_back({NodeRef<Element>(p.item->element), std::wstring(p.item->text), p.font, left + shift + p.x, runY,
                                    p.width, p.font->Metrics().height()});
            }
        }
        if (cutsWithEllipsis) EndLineWithEllipsis(box.runs, firstRun, left + lineLeft + lineWidth);
        box.baseline = y + ascent;
        y += lineHeight;
        line.clear();
        x = 0;
        pendingSpace = nullptr;
        for (auto& waiting : waitingFloats) PlaceFloat(box, std::move(waiting), y, contentWidth, floats);
        waitingFloats.clear();
        measureLine();
    };

    for (const InlineItem& item : items) {
        switch (item.kind) {
            case InlineItem::Kind::Break: finishLine(&item); break;
            case InlineItem::Kind::Space:
                if (!line.empty()) pendingSpace = &item;
                break;
            case InlineItem::Kind::Float: {
                // Beside the line when it fits next to what the line holds, else under it.
                auto floated = LayoutElement(*item.element, contentWidth, -1, true);
                const float width = floated->width + Horizontal(floated->margin);
                if (!line.empty() && x + width > lineWidth) {
                    waitingFloats.push_back(std::move(floated));
                } else {
                    PlaceFloat(box, std::move(floated), y, contentWidth, floats);
                    measureLine();
                }
                break;
            }
            case InlineItem::Kind::Word:
            case InlineItem::Kind::Atomic: {
                std::unique_ptr<LayoutBox> atomic;
                HTMLFont* font = nullptr;
                float width;
                if (item.kind == InlineItem::Kind::Atomic) {
                    atomic = LayoutElement(*item.element, contentWidth, -1, true);
                    width = atomic->width + atomic->margin.left + atomic->margin.right;
                } else {
                    font = &fonts_.FontFor(item.element->CurrentStyle());
                    width = font->Width(item.text);
                }
                float spaceWidth = 0;
                HTMLFont* spaceFont = nullptr;
                if (pendingSpace) {
                    spaceFont = &fonts_.FontFor(pendingSpace->element->CurrentStyle());
                    spaceWidth = spaceFont->Width(L" ");
                }
                const bool mayBreak = !(pendingSpace ? pendingSpace->noWrap : item.noWrap);
                if (!line.empty() && x + spaceWidth + width > lineWidth && mayBreak &&
                    (pendingSpace || item.kind == InlineItem::Kind::Atomic || line.back().atomic)) {
                    finishLine(nullptr);
                    spaceWidth = 0;
                }
                if (pendingSpace && !line.empty()) {
                    line.push_back({pendingSpace, x, spaceWidth, spaceFont, nullptr});
                    x += spaceWidth;
                }
                pendingSpace = nullptr;
                line.push_back({&item, x, width, font, std::move(atomic)});
                x += width;
                break;
            }
        }
    }
    if (!line.empty()) finishLine(nullptr);
    for (auto& waiting : waitingFloats) PlaceFloat(box, std::move(waiting), y, contentWidth, floats);
    return y;
}

// A closed select shows the text of its current option as its caption.
float Layout::LayoutCaption(LayoutBox& box, const std::wstring& caption, float top, float contentWidth) {
    Element& element = *box.element;
    const ComputedStyle& s = element.CurrentStyle();
    HTMLFont& font = fonts_.FontFor(s);
    const float height = LineHeightOf(s, font.Metrics());
    if (!caption.empty()) {
        const float width = std::min(font.Width(caption), contentWidth);
        float x = 0;
        if (s.textAlign == TextAlign::Center) x = (contentWidth - width) / 2;
        else if (s.textAlign == TextAlign::Right) x = contentWidth - width;
        box.runs.push_back({NodeRef<Element>(&element), caption, &font, box.border.left + box.padding.left + x,
                            top + (height - font.Metrics().height()) / 2, width, font.Metrics().height()});
    }
    box.baseline = top + (height - font.Metrics().height()) / 2 + font.Metrics().ascent;
    return top + height;
}

// The text a control shows that is not its content: a select its current
// option's, an input its value. False for other elements.
bool Layout::CaptionOf(Element& element, std::wstring& caption) {
    if (element.CurrentStyle().behavior == Behavior::Select) {
        caption.clear();
        for (Element* option : OptionsOf(element))
            if (option->State() & kStateCurrent) caption = std::wstring(TrimSpace(option->InnerText()));
        return true;
    }
    if (element.Tag() != L"input") return false;
    const std::wstring* type = element.GetAttribute(L"type");
    if (type && (EqualsIgnoreCase(*type, L"hidden") || EqualsIgnoreCase(*type, L"checkbox") ||
                 EqualsIgnoreCase(*type, L"radio") || EqualsIgnoreCase(*type, L"password")))
        return false;
    caption = element.ControlValue();
    return true;
}

// Columns start at their widths: given in pixels, in percent of the table,
// or their content's widest. Spare width goes to the columns of automatic
// width (those without one to the others); a table too narrow for all takes
// it from the automatic columns first, down to their narrowest.
void Layout::LayoutTable(LayoutBox& box, float contentWidth, bool definiteWidth) {
    TableGrid grid;
    BuildGrid(*box.element, grid);
    // What was measured for the grid is let go of before the boxes of the
    // cells are made: a long list in a table cell would otherwise hold the
    // widths of all its elements beside all its boxes. A box laid out later
    // that needs widths measures them again, only its own content.
    intrinsic_.Clear();
    float sumMin = 0, sumMax = 0;
    for (unsigned c = 0; c < grid.columns; ++c) {
        sumMin += grid.min[c];
        sumMax += grid.max[c];
    }
    const float width =
        definiteWidth ? std::max(contentWidth, sumMin) : std::clamp(contentWidth, sumMin, std::max(sumMin, sumMax));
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
    std::vector<float> offsets(grid.columns + 1, 0);
    for (unsigned c = 0; c < grid.columns; ++c) offsets[c + 1] = offsets[c] + columns[c];

    const float left = box.border.left + box.padding.left;
    float y = box.border.top + box.padding.top;
    for (size_t r = 0; r < grid.rows.size(); ++r) {
        auto row = std::make_unique<LayoutBox>();
        row->element = NodeRef<Element>(grid.rows[r]);
        row->parent = &box;
        row->x = left;
        row->y = y;
        row->width = width;
        float height = 0;
        const ComputedStyle& rowStyle = grid.rows[r]->CurrentStyle();
        if (rowStyle.height.unit == LengthUnit::Px) height = rowStyle.height.value;
        for (const auto& cell : grid.cells[r]) {
            const float cellWidth = offsets[cell.column + cell.span] - offsets[cell.column];
            auto cellBox = LayoutElement(*cell.element, cellWidth, -1, false, cellWidth);
            cellBox->margin = {};
            cellBox->x = offsets[cell.column];
            cellBox->y = 0;
            cellBox->parent = row.get();
            height = std::max(height, cellBox->height);
            row->children.push_back(std::move(cellBox));
        }
        for (auto& cellBox : row->children) {
            // Content keeps its place; the cell grows to the row, aligned as asked.
            const float grow = height - cellBox->height;
            const VerticalAlign va = cellBox->Style().verticalAlign;
            float offset = va == VerticalAlign::Middle ? grow / 2 : va == VerticalAlign::Bottom ? grow : 0;
            if (offset > 0) {
                for (auto& c : cellBox->children) c->y += offset;
                for (auto& t : cellBox->runs) t.y += offset;
            }
            cellBox->height = height;
        }
        row->height = height;
        y += height;
        box.children.push_back(std::move(row));
    }
    box.width = width + Horizontal(box.padding) + Horizontal(box.border);
    box.height = y + box.padding.bottom + box.border.bottom;
    const ComputedStyle& s = box.element->CurrentStyle();
    if (s.height.unit == LengthUnit::Px) box.height = std::max(box.height, s.height.value + Vertical(box.padding) + Vertical(box.border));
}

Layout::~Layout() { Clear(); }

// Each element is told its box (the last one, for an element with several).
void Layout::Index(LayoutBox& box) {
    box.element->layoutBox_ = &box;
    for (auto& child : box.children) Index(*child);
}

void Layout::Clear() {
    if (root_) Unindex(*root_);
    intrinsic_.Clear();
    root_.reset();
}

void Layout::Unindex(const LayoutBox& box) {
    if (box.element->layoutBox_ == &box) box.element->layoutBox_ = nullptr;
    for (const auto& child : box.children) Unindex(*child);
}

bool Layout::Reflow(Element& element) {
    LayoutBox* old = nullptr;
    for (Element* e = &element; e && !old; e = e->Parent()) {
        LayoutBox* box = BoxOf(e);
        if (!box) continue;
        const ComputedStyle& s = e->CurrentStyle();
        const bool inBlockFlow = box->parent && !IsAtomic(*e) && (s.display == Display::Block || s.display == Display::ListItem) &&
                                 box->parent->Style().display != Display::Table && box->parent->Style().display != Display::TableRow;
        if (inBlockFlow && s.height.unit == LengthUnit::Px && s.minHeight.unit == LengthUnit::Px) old = box;
    }
    // Floats of the blocks around it are not at hand here.
    if (!old || old->besideFloats) return false;
    // Blocks sized by their content (inline blocks, table cells) may change
    // with a content width that changes: unless the block's width is given.
    if (old->Style().width.unit != LengthUnit::Px) {
        for (const LayoutBox* up = old->parent; up; up = up->parent) {
            const Display d = up->Style().display;
            if (IsAtomic(*up->element) || d == Display::Table || d == Display::TableCell || d == Display::TableRow)
                return false;
        }
    }
    LayoutBox& parent = *old->parent;
    const float cbWidth = parent.width - Horizontal(parent.border) - Horizontal(parent.padding) -
                          (parent.scrollbar ? kScrollbarWidth : 0);
    intrinsic_.Clear();
    std::unique_ptr<LayoutBox> box = LayoutElement(*old->element, cbWidth, -1, false);
    if (box->width != old->width || box->height != old->height || box->margin.left != old->margin.left ||
        box->margin.top != old->margin.top || box->margin.bottom != old->margin.bottom)
        return false;
    box->x = old->x;
    box->y = old->y;
    box->parent = &parent;
    box->scrollY = std::min(old->scrollY, box->MaxScroll());
    for (auto& child : parent.children) {
        if (child.get() != old) continue;
        Unindex(*child);
        child = std::move(box);
        Index(*child);
        return true;
    }
    return false;
}

void Layout::Build(Element& root, float viewportWidth, float viewportHeight) {
    std::vector<std::pair<NodeRef<Element>, float>> scrolled;
    std::vector<const LayoutBox*> pending;
    if (root_) pending.push_back(root_.get());
    while (!pending.empty()) {
        const LayoutBox* box = pending.back();
        pending.pop_back();
        if (box->scrollY > 0 && BoxOf(box->element.get()) == box) scrolled.emplace_back(box->element, box->scrollY);
        for (const auto& child : box->children) pending.push_back(child.get());
    }
    // The old boxes go before the new ones are made.
    Clear();
    // The window is the root's container: its height is shared down to the
    // last blocks of the page, for a block that scrolls to take.
    const ComputedStyle& s = root.CurrentStyle();
    const float fill = viewportHeight - Resolve(s.margin[kTop], viewportWidth) - Resolve(s.margin[kBottom], viewportWidth);
    root_ = LayoutElement(root, viewportWidth, viewportHeight, false, -1, nullptr, std::max(0.0f, fill));
    root_->x = root_->margin.left;
    root_->y = root_->margin.top;
    Index(*root_);
    for (auto& [element, scrollY] : scrolled)
        if (LayoutBox* box = BoxOf(element.get())) box->scrollY = std::min(scrollY, box->MaxScroll());
}

float Layout::MinWidth(Element& root) {
    intrinsic_.Clear();
    float width = OuterIntrinsic(root).min;
    intrinsic_.Clear();
    return std::ceil(width);
}

float Layout::HeightFor(Element& root, float width) {
    intrinsic_.Clear();
    heightOnly_ = true;
    auto box = LayoutElement(root, width, -1, false);
    heightOnly_ = false;
    intrinsic_.Clear();
    return std::ceil(box->height + box->margin.top + box->margin.bottom);
}

namespace {

// Visits boxes from the innermost outwards at a point; the visitor answers
// true to stop. Content outside a clipping box is not there to be hit.
template <class Visit>
bool VisitAt(const LayoutBox& box, float px, float py, const Visit& visit) {
    const bool inside = px >= box.x && px < box.x + box.width && py >= box.y && py < box.y + box.height;
    if (box.clips && !inside) return false;
    const float cx = px - box.x, cy = py - box.y + box.scrollY;
    for (auto child = box.children.rbegin(); child != box.children.rend(); ++child)
        if (VisitAt(**child, cx, cy, visit)) return true;
    for (const TextRun& run : box.runs)
        if (cx >= run.x && cx < run.x + run.width && cy >= run.y && cy < run.y + run.height)
            if (visit(box, run.element.get())) return true;
    return inside && visit(box, box.element.get());
}

}  // namespace

Element* Layout::HitTest(POINT point) const {
    Element* found = nullptr;
    if (root_)
        VisitAt(*root_, static_cast<float>(point.x), static_cast<float>(point.y), [&](const LayoutBox&, Element* e) {
            found = e;
            return true;
        });
    return found;
}

LayoutBox* Layout::ScrollableAt(POINT point) const {
    const LayoutBox* found = nullptr;
    auto take = [&](const LayoutBox& box, Element* e) {
        if (e != box.element.get() || !box.scrollbar) return false;
        found = &box;
        return true;
    };
    if (root_) VisitAt(*root_, static_cast<float>(point.x), static_cast<float>(point.y), take);
    return const_cast<LayoutBox*>(found);
}

LayoutBox* Layout::BoxOf(const Element* element) const {
    LayoutBox* box = element ? element->layoutBox_ : nullptr;
    if (!box) return nullptr;
    // An element moved into another window's page may hold a box of that window.
    const LayoutBox* top = box;
    while (top->parent) top = top->parent;
    return top == root_.get() ? box : nullptr;
}

bool Layout::ElementRect(const Element* element, RECT& rect) const {
    if (LayoutBox* box = BoxOf(element)) {
        rect = box->Absolute();
        return true;
    }
    // An inline element: the union of its text, found in the box of the
    // nearest ancestor that has one.
    const Element* holder = element ? element->Parent() : nullptr;
    while (holder && !BoxOf(holder)) holder = holder->Parent();
    if (!holder) return false;
    const LayoutBox* box = BoxOf(holder);
    bool any = false;
    RECT origin = box->Absolute();
    for (const TextRun& run : box->runs) {
        if (!element->IsInclusiveAncestorOf(run.element.get())) continue;
        RECT r{origin.left + static_cast<LONG>(run.x), origin.top + static_cast<LONG>(run.y - box->scrollY),
               origin.left + static_cast<LONG>(std::ceil(run.x + run.width)),
               origin.top + static_cast<LONG>(std::ceil(run.y - box->scrollY + run.height))};
        if (!any) rect = r;
        else UnionRect(&rect, &rect, &r);
        any = true;
    }
    return any;
}

}  // namespace vx::html
