#include "html/html_inline_layout.h"

#include <algorithm>
#include <cmath>

#include "html/html_block_layout.h"
#include "html/html_inline_items.h"
#include "html/html_layout_rules.h"
#include "html/html_text.h"

namespace vx::html {
using namespace layout_rules;

namespace {

constexpr wchar_t kEllipsis[] = L"\u2026";

// The characters of a run that fit before an ellipsis ending at `limit` (a
// surrogate pair is one character), less the spaces they would end in:
// answers how many UTF-16 units they take, and their width.
size_t KeptBeforeEllipsis(const TextRun& run, float mark, float limit, float& width) {
    std::vector<float> advances;
    run.font->Advances(run.text, advances);
    const std::wstring_view text = run.text;
    struct End {
        size_t units;
        float width;
    };
    std::vector<End> ends{{0, 0}};
    for (size_t at = 0; at < text.size();) {
        const size_t next = at + CharLength(text, at);
        float reach = ends.back().width;
        if (advances.empty()) reach = run.font->Width(text.substr(0, next));  // laid out by the system: measured whole
        else
            for (size_t unit = at; unit < next; ++unit) reach += advances[unit];
        if (run.x + reach + mark > limit) break;
        ends.push_back({next, reach});
        at = next;
    }
    while (ends.size() > 1 && text[ends.back().units - 1] == L' ') ends.pop_back();
    width = ends.back().width;
    return ends.back().units;
}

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
    for (;;) {
        TextRun& run = runs[i];
        const float mark = run.font->Width(kEllipsis);
        float width = 0;
        const size_t keep = KeptBeforeEllipsis(run, mark, limit, width);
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

// Breaks a block's inline content into lines: the words, spaces and boxes of
// the current line are held until it is full, then set on a common baseline.
// Floats go beside the line they come in, or under it when they do not fit.
class InlineFormatting::LineBuilder {
public:
    LineBuilder(FontSource& fonts, BlockFormatting& blocks, LayoutBox& box, float top, float contentWidth, Floats& floats)
        : fonts_(fonts),
          blocks_(blocks),
          box_(box),
          floats_(floats),
          contentWidth_(contentWidth),
          left_(box.Border().left + box.padding.left),
          blockStyle_(box.element->CurrentStyle()),
          align_(blockStyle_.textAlign),
          cutsWithEllipsis_(blockStyle_.textOverflow == TextOverflow::Ellipsis &&
                            blockStyle_.overflowX != Overflow::Visible),
          strutFont_(fonts.FontFor(blockStyle_)),
          strutHeight_(LineHeightOf(blockStyle_, strutFont_.Metrics())),
          y_(top),
          lineWidth_(contentWidth) {
        MeasureLine();
    }

    void Add(const InlineItem& item);
    // Ends the last line and places the floats still waiting; answers the
    // bottom of the lines.
    float Finish() {
        if (!line_.empty()) FinishLine(nullptr);
        for (auto& waiting : waitingFloats_) blocks_.PlaceFloat(box_, std::move(waiting), y_, contentWidth_, floats_);
        return y_;
    }

private:
    struct Placed {
        const InlineItem* item;
        float x, width;
        Font* font;
        std::unique_ptr<LayoutBox> atomic;
    };

    void MeasureLine();
    void FinishLine(const InlineItem* breakItem);

    FontSource& fonts_;
    BlockFormatting& blocks_;
    LayoutBox& box_;
    Floats& floats_;
    const float contentWidth_;
    const float left_;
    const ComputedStyle& blockStyle_;
    const TextAlign align_;
    const bool cutsWithEllipsis_;
    // Every line is at least as tall as the block's own font makes it.
    Font& strutFont_;
    const float strutHeight_;
    std::vector<Placed> line_;
    float x_ = 0;
    float y_;
    const InlineItem* pendingSpace_ = nullptr;
    std::vector<std::unique_ptr<LayoutBox>> waitingFloats_;  // placed under the line they did not fit on
    // The part of the content width the current line may use, beside the floats.
    float lineLeft_ = 0, lineWidth_;
};

void InlineFormatting::LineBuilder::MeasureLine() {
    float free = left_, end = left_ + contentWidth_;
    floats_.Narrow(y_, y_ + std::max(strutHeight_, 1.0f), free, end);
    lineLeft_ = free - left_;
    lineWidth_ = std::max(0.0f, end - free);
}

void InlineFormatting::LineBuilder::FinishLine(const InlineItem* breakItem) {
    float ascent = 0, descent = 0;
    auto account = [&](const ComputedStyle& s, Font& font) {
        const FontMetrics& m = font.Metrics();
        const float leading = (LineHeightOf(s, m) - m.height()) / 2;
        ascent = std::max(ascent, m.ascent + leading);
        descent = std::max(descent, m.descent + leading);
    };
    account(blockStyle_, strutFont_);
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
    for (Placed& p : line_) {
        if (!p.atomic) {
            account(p.item->element->CurrentStyle(), *p.font);
        } else if (onBaseline(*p.atomic)) {
            ascent = std::max(ascent, baselineOf(*p.atomic));
            descent = std::max(descent, outerHeight(*p.atomic) - baselineOf(*p.atomic));
        } else {
            aligned = std::max(aligned, outerHeight(*p.atomic));
        }
    }
    if (line_.empty() && breakItem) account(breakItem->element->CurrentStyle(), fonts_.FontFor(breakItem->element->CurrentStyle()));
    if (aligned > ascent + descent) {
        // Text is centred in the taller line.
        const float extra = aligned - ascent - descent;
        ascent += extra / 2;
        descent += extra - extra / 2;
    }
    const float lineHeight = ascent + descent;
    float shift = lineLeft_;
    if (align_ == TextAlign::Center) shift += std::max(0.0f, (lineWidth_ - x_) / 2);
    else if (align_ == TextAlign::Right) shift += std::max(0.0f, lineWidth_ - x_);
    const size_t firstRun = box_.runs.size();
    for (Placed& p : line_) {
        if (p.atomic) {
            p.atomic->x = left_ + shift + p.x + p.atomic->margin.left;
            const float outer = outerHeight(*p.atomic);
            float top = y_ + ascent - baselineOf(*p.atomic);
            switch (p.atomic->Style().verticalAlign) {
                case VerticalAlign::Top: top = y_; break;
                case VerticalAlign::Middle: top = y_ + (lineHeight - outer) / 2; break;
                case VerticalAlign::Bottom: top = y_ + lineHeight - outer; break;
                default: break;
            }
            p.atomic->y = top + p.atomic->margin.top;
            p.atomic->parent = &box_;
            box_.children.push_back(std::move(p.atomic));
            continue;
        }
        const float runY = y_ + ascent - p.font->Metrics().ascent;
        TextRun* last = box_.runs.empty() ? nullptr : &box_.runs.back();
        if (last && last->element.get() == p.item->element && last->font == p.font && last->y == runY &&
            std::abs(last->x + last->width - (left_ + shift + p.x)) < 0.01f) {
            last->text += p.item->text;
            last->width += p.width;
        } else {
            box_.runs.push_back({NodeRef<Element>(p.item->element), std::wstring(p.item->text), p.font, left_ + shift + p.x, runY,
                                p.width, p.font->Metrics().height()});
        }
    }
    if (cutsWithEllipsis_) EndLineWithEllipsis(box_.runs, firstRun, left_ + lineLeft_ + lineWidth_);
    // The texts grew word by word: what they hold is kept, no more.
    for (size_t i = firstRun; i < box_.runs.size(); ++i) box_.runs[i].text.shrink_to_fit();
    box_.baseline = y_ + ascent;
    y_ += lineHeight;
    line_.clear();
    x_ = 0;
    pendingSpace_ = nullptr;
    for (auto& waiting : waitingFloats_) blocks_.PlaceFloat(box_, std::move(waiting), y_, contentWidth_, floats_);
    waitingFloats_.clear();
    MeasureLine();
}

void InlineFormatting::LineBuilder::Add(const InlineItem& item) {
    switch (item.kind) {
        case InlineItem::Kind::Break: FinishLine(&item); break;
        case InlineItem::Kind::Space:
            if (!line_.empty()) pendingSpace_ = &item;
            break;
        case InlineItem::Kind::Float: {
            // Beside the line when it fits next to what the line holds, else under it.
            auto floated = blocks_.LayoutElement(*item.element, contentWidth_, -1, true);
            const float width = floated->width + Horizontal(floated->margin);
            if (!line_.empty() && x_ + width > lineWidth_) {
                waitingFloats_.push_back(std::move(floated));
            } else {
                blocks_.PlaceFloat(box_, std::move(floated), y_, contentWidth_, floats_);
                MeasureLine();
            }
            break;
        }
        case InlineItem::Kind::Word:
        case InlineItem::Kind::Atomic: {
            std::unique_ptr<LayoutBox> atomic;
            Font* font = nullptr;
            float width;
            if (item.kind == InlineItem::Kind::Atomic) {
                atomic = blocks_.LayoutElement(*item.element, contentWidth_, -1, true);
                width = atomic->width + atomic->margin.left + atomic->margin.right;
            } else {
                font = &fonts_.FontFor(item.element->CurrentStyle());
                width = font->Width(item.text);
            }
            float spaceWidth = 0;
            Font* spaceFont = nullptr;
            if (pendingSpace_) {
                spaceFont = &fonts_.FontFor(pendingSpace_->element->CurrentStyle());
                spaceWidth = spaceFont->Width(L" ");
            }
            const bool mayBreak = !(pendingSpace_ ? pendingSpace_->noWrap : item.noWrap);
            if (!line_.empty() && x_ + spaceWidth + width > lineWidth_ && mayBreak &&
                (pendingSpace_ || item.kind == InlineItem::Kind::Atomic || line_.back().atomic)) {
                FinishLine(nullptr);
                spaceWidth = 0;
            }
            if (pendingSpace_ && !line_.empty()) {
                line_.push_back({pendingSpace_, x_, spaceWidth, spaceFont, nullptr});
                x_ += spaceWidth;
            }
            pendingSpace_ = nullptr;
            line_.push_back({&item, x_, width, font, std::move(atomic)});
            x_ += width;
            break;
        }
    }
}

float InlineFormatting::LayoutLines(LayoutBox& box, const std::vector<Node*>& nodes, float top, float contentWidth,
                          Floats& floats) {
    std::vector<InlineItem> items;
    CollectInline(nodes, items);
    LineBuilder lines(fonts_, blocks_, box, top, contentWidth, floats);
    for (const InlineItem& item : items) lines.Add(item);
    return lines.Finish();
}

// A closed select shows the text of its current option as its caption.
float InlineFormatting::LayoutCaption(LayoutBox& box, const std::wstring& caption, float top, float contentWidth) {
    Element& element = *box.element;
    const ComputedStyle& s = element.CurrentStyle();
    Font& font = fonts_.FontFor(s);
    const float height = LineHeightOf(s, font.Metrics());
    if (!caption.empty()) {
        const float width = std::min(font.Width(caption), contentWidth);
        float x = 0;
        if (s.textAlign == TextAlign::Center) x = (contentWidth - width) / 2;
        else if (s.textAlign == TextAlign::Right) x = contentWidth - width;
        box.runs.push_back({NodeRef<Element>(&element), caption, &font, box.Border().left + box.padding.left + x,
                            top + (height - font.Metrics().height()) / 2, width, font.Metrics().height()});
    }
    box.baseline = top + (height - font.Metrics().height()) / 2 + font.Metrics().ascent;
    return top + height;
}

bool CaptionOf(Element& element, std::wstring& caption) {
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
