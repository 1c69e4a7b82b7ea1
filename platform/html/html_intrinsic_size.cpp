/*
 * Measures the narrowest and widest widths an element's box can take. Content sizes an image by
 * its laid-out box, sums a table's column widths, and otherwise walks inline items or stacks of
 * blocks, widened for select options or a caption. Outer turns Content's widths into margin-box
 * widths, or uses a px width as given. Content caches each element's result in measured_ until
 * Clear, and it and Inline recurse through Outer for child blocks, inline blocks and floats.
 */
#include "html/html_intrinsic_size.h"

#include <algorithm>

#include "html/html_inline_items.h"
#include "html/html_inline_layout.h"
#include "html/html_layout_rules.h"
#include "html/html_table_grid.h"
#include "html/html_text.h"

namespace vx::html {
using namespace layout_rules;

namespace {

// Whether some child of the container is a block in flow.
bool HasBlockChildren(Element& element) {
    for (size_t i = 0; i < element.NodeCount(); ++i) {
        Node* node = element.NodeAt(i);
        if (node->IsElement() && IsFlowBlock(*static_cast<Element*>(node))) return true;
    }
    return false;
}

}  // namespace

// Max is the widest line between forced breaks; min is the widest run that cannot wrap. Example:
// words of 10 and 12 around a 4-wide space give max 26 and min 12, or min 26 when the space is
// no-wrap.
Intrinsic IntrinsicWidths::Inline(const std::vector<Node*>& nodes) {
    std::vector<InlineItem> items;
    CollectInline(nodes, items);
    Intrinsic result;
    float line = 0, unbreakable = 0;
    for (const InlineItem& item : items) {
        switch (item.kind) {
            case InlineItem::Kind::Break:
                result.max = std::max(result.max, line);
                // A forced break closes the line, so only the width before it counts toward max.
                line = unbreakable = 0;
                break;
            case InlineItem::Kind::Space: {
                float w = fonts_.FontFor(item.element->CurrentStyle()).Width(L" ");
                line += w;
                // A space that may wrap starts a new unbreakable run; a no-wrap space joins the
                // words on either side of it.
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
                Intrinsic inner = Outer(*item.element);
                line += inner.max;
                result.min = std::max(result.min, inner.min);
                // An inline block or float adds its own widest width to the line and its narrowest
                // to min, and a break may fall on either side of it.
                unbreakable = 0;
                break;
            }
        }
    }
    result.max = std::max(result.max, line);
    return result;
}

Intrinsic IntrinsicWidths::Content(Element& element) {
    // Each element is measured once until Clear.
    if (const Intrinsic* cached = measured_.Find(&element)) return *cached;
    Intrinsic result;
    const ComputedStyle& s = element.CurrentStyle();
    if (IsReplacedImage(element)) {
        LayoutBox probe;
        probe.element = NodeRef<Element>(&element);
        SizeImageBox(probe, images_);
        result.min = result.max = probe.width;
    } else if (s.display == Display::Table) {
        TableGrid grid;
        BuildTableGrid(element, *this, grid);
        // Columns sit side by side, so their widths add up.
        for (unsigned c = 0; c < grid.columns; ++c) {
            result.min += grid.min[c];
            result.max += grid.max[c];
        }
    } else if (!HasBlockChildren(element)) {
        std::vector<Node*> nodes;
        for (size_t i = 0; i < element.NodeCount(); ++i) nodes.push_back(element.NodeAt(i));
        result = Inline(nodes);
    } else {
        // Blocks stack rather than sit side by side, so each block and each run of inline content
        // between blocks is measured alone and the largest of them wins.
        std::vector<Node*> run;
        auto flush = [&] {
            if (run.empty()) return;
            Intrinsic inner = Inline(run);
            result.min = std::max(result.min, inner.min);
            result.max = std::max(result.max, inner.max);
            run.clear();
        };
        for (size_t i = 0; i < element.NodeCount(); ++i) {
            Node* node = element.NodeAt(i);
            Element* child = node->IsElement() ? static_cast<Element*>(node) : nullptr;
            if (child && IsFlowBlock(*child)) {
                flush();
                Intrinsic inner = Outer(*child);
                result.min = std::max(result.min, inner.min);
                result.max = std::max(result.max, inner.max);
            } else {
                run.push_back(node);
            }
        }
        flush();
    }
    // A select must fit its widest option's caption, whichever option is shown.
    if (s.behavior == Behavior::Select) {
        // Wide enough for the caption of any option.
        Font& font = fonts_.FontFor(s);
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
    measured_.Set(&element, result);
    return result;
}

Intrinsic IntrinsicWidths::Outer(Element& element) {
    const ComputedStyle& s = element.CurrentStyle();
    if (s.display == Display::None) return {};
    const Edges pad = PaddingOf(s, 0), border = BorderOf(s), margin = MarginOf(s, 0);
    const float frame = Horizontal(pad) + Horizontal(border);
    Intrinsic result;
    // A px width fixes both widths whatever the content holds; e.g. width 100 with padding 5 and
    // border 1 on each side gives 112.
    if (s.width.unit == LengthUnit::Px) {
        result.min = result.max = s.width.value + frame;
    } else {
        Intrinsic inner = Content(element);
        result.min = inner.min + frame;
        result.max = inner.max + frame;
        // A scroll bar that is always shown takes its width beside the content.
        if (s.overflowY == Overflow::Scroll) {
            result.min += kScrollbarWidth;
            result.max += kScrollbarWidth;
        }
    }
    // min-width raises both widths, padding and border included.
    if (s.minWidth.unit == LengthUnit::Px) {
        result.min = std::max(result.min, s.minWidth.value + frame);
        result.max = std::max(result.max, s.minWidth.value + frame);
    }
    // Margins come last, outside what min-width covers.
    result.min += Horizontal(margin);
    result.max += Horizontal(margin);
    return result;
}

}  // namespace vx::html
