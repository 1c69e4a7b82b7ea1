#include "html/html_layout.h"

#include <algorithm>
#include <cmath>

#include "html/html_inline_items.h"
#include "html/html_layout_floats.h"
#include "html/html_layout_rules.h"
#include "html/html_text.h"

namespace vx::html {
using namespace layout_rules;

namespace {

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

}  // namespace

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
    HtmlFont& strutFont = fonts_.FontFor(blockStyle);
    const float strutHeight = LineHeightOf(blockStyle, strutFont.Metrics());

    struct Placed {
        const InlineItem* item;
        float x, width;
        HtmlFont* font;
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
        auto account = [&](const ComputedStyle& s, HtmlFont& font) {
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
                HtmlFont* font = nullptr;
                float width;
                if (item.kind == InlineItem::Kind::Atomic) {
                    atomic = LayoutElement(*item.element, contentWidth, -1, true);
                    width = atomic->width + atomic->margin.left + atomic->margin.right;
                } else {
                    font = &fonts_.FontFor(item.element->CurrentStyle());
                    width = font->Width(item.text);
                }
                float spaceWidth = 0;
                HtmlFont* spaceFont = nullptr;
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
    HtmlFont& font = fonts_.FontFor(s);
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

}  // namespace vx::html
