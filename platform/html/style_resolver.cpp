/*
 * Computes element styles from indexed style rules. Build files every selector that applies under
 * the media type into a bucket keyed by id, class or tag, or into a universal list, each with a
 * rank packing origin, specificity and order. Compute gathers the candidate buckets for one
 * element, keeps the matching rules and sorts them by rank. It then picks one winning value per
 * property and applies those values over the initial style and what the parent passes down, before
 * interning the result through shared_. Build must run before Compute, and a parent must be
 * computed before its children.
 */
#include "html/style_resolver.h"

#include <algorithm>

#include "html/html_node.h"
#include "html/html_url.h"

namespace vx::html {
namespace {

// Serves as the parent of an element that has none and as the source of values for the initial
// keyword.
const ComputedStyle kInitialStyle{};

// The properties an element takes from its parent when nothing sets them.
void Inherit(const ComputedStyle& parent, ComputedStyle& s) {
    s.visibility = parent.visibility;
    s.color = parent.color;
    s.fontFamily = parent.fontFamily;
    s.fontSize = parent.fontSize;
    s.fontWeight = parent.fontWeight;
    s.fontStyle = parent.fontStyle;
    s.textAlign = parent.textAlign;
    s.lineHeight = parent.lineHeight;
    s.whiteSpace = parent.whiteSpace;
    s.cursor = parent.cursor;
}

// 96 pixels to 72 points: 9pt becomes 12px and 12pt becomes 16px.
constexpr float kPixelsPerPoint = 96.0f / 72.0f;
constexpr float kMaxFontSize = 10000.0f;

// Em lengths use the element's own font size, which Compute applies before any other property.
// Percentages stay relative, while px and unitless numbers become pixels. Example: 2em at 10px
// gives Px(20).
Length ToLength(const CssValue& value, float fontSize) {
    if (value.kind == CssValue::Kind::Auto) return Length::Auto();
    switch (value.unit) {
        case SpecifiedUnit::Pt: return Length::Px(value.number * kPixelsPerPoint);
        case SpecifiedUnit::Em: return Length::Px(value.number * fontSize);
        case SpecifiedUnit::Percent: return Length::Percent(value.number);
        case SpecifiedUnit::Px:
        case SpecifiedUnit::Number: break;
    }
    return Length::Px(value.number);
}

// Em and percent scale the parent's size, not the element's, so 150% of a 10px parent gives 15.
// The result is clamped to 0..10000.
float FontSizeOf(const CssValue& value, float parentSize) {
    float size = value.number;
    switch (value.unit) {
        case SpecifiedUnit::Pt: size *= kPixelsPerPoint; break;
        case SpecifiedUnit::Em: size *= parentSize; break;
        case SpecifiedUnit::Percent: size = size * parentSize / 100.0f; break;
        case SpecifiedUnit::Px:
        case SpecifiedUnit::Number: break;
    }
    return std::clamp(size, 0.0f, kMaxFontSize);
}

// A numeric weight is taken as written. Keyword 1 steps up and any other keyword steps down.
// Example: a parent of 400 gives 700 going up and 100 going down, and a parent of 650 gives 900
// and 400.
int FontWeightOf(const CssValue& value, int parentWeight) {
    if (value.kind == CssValue::Kind::Length) return static_cast<int>(value.number);
    if (value.keyword == 1) return parentWeight < 400 ? 400 : parentWeight < 600 ? 700 : 900;  // bolder
    return parentWeight < 600 ? 100 : parentWeight < 800 ? 400 : 700;                          // lighter
}

// A unitless number stays a multiplier (LengthUnit::Number) so that children inherit the factor. A
// percentage becomes pixels now: 150% at 10px gives Px(15).
Length LineHeightOf(const CssValue& value, float fontSize) {
    if (value.kind == CssValue::Kind::Auto) return Length::Auto();
    if (value.unit == SpecifiedUnit::Number) return {value.number, LengthUnit::Number};
    if (value.unit == SpecifiedUnit::Percent) return Length::Px(value.number * fontSize / 100.0f);
    return ToLength(value, fontSize);
}

// Relies on the four side properties of each group being consecutive in Property, in the same
// order as the side indices of the arrays.
size_t SideOf(Property property, Property top) { return static_cast<size_t>(property) - static_cast<size_t>(top); }

bool InRange(Property property, Property first, Property last) { return property >= first && property <= last; }

// Copies one property's computed value, for inherit and initial.
void CopyProperty(Property p, const ComputedStyle& from, ComputedStyle& to) {
    if (InRange(p, Property::MarginTop, Property::MarginLeft)) {
        size_t side = SideOf(p, Property::MarginTop);
        to.margin[side] = from.margin[side];
        return;
    }
    if (InRange(p, Property::PaddingTop, Property::PaddingLeft)) {
        size_t side = SideOf(p, Property::PaddingTop);
        to.padding[side] = from.padding[side];
        return;
    }
    if (InRange(p, Property::BorderTopWidth, Property::BorderLeftWidth)) {
        size_t side = SideOf(p, Property::BorderTopWidth);
        to.borderWidth[side] = from.borderWidth[side];
        return;
    }
    if (InRange(p, Property::BorderTopStyle, Property::BorderLeftStyle)) {
        size_t side = SideOf(p, Property::BorderTopStyle);
        to.borderStyle[side] = from.borderStyle[side];
        return;
    }
    if (InRange(p, Property::BorderTopColor, Property::BorderLeftColor)) {
        size_t side = SideOf(p, Property::BorderTopColor);
        to.borderColor[side] = from.borderColor[side];
        return;
    }
    switch (p) {
        case Property::Display: to.display = from.display; break;
        case Property::Width: to.width = from.width; break;
        case Property::Height: to.height = from.height; break;
        case Property::MinWidth: to.minWidth = from.minWidth; break;
        case Property::MinHeight: to.minHeight = from.minHeight; break;
        case Property::Visibility: to.visibility = from.visibility; break;
        case Property::Color: to.color = from.color; break;
        case Property::BackgroundColor: to.backgroundColor = from.backgroundColor; break;
        case Property::BackgroundImage: to.backgroundImage = from.backgroundImage; break;
        case Property::BackgroundRepeat: to.backgroundRepeat = from.backgroundRepeat; break;
        case Property::BackgroundPositionX: to.backgroundPositionX = from.backgroundPositionX; break;
        case Property::BackgroundPositionY: to.backgroundPositionY = from.backgroundPositionY; break;
        case Property::FontFamily: to.fontFamily = from.fontFamily; break;
        case Property::FontSize: to.fontSize = from.fontSize; break;
        case Property::FontWeight: to.fontWeight = from.fontWeight; break;
        case Property::FontStyle: to.fontStyle = from.fontStyle; break;
        case Property::TextAlign: to.textAlign = from.textAlign; break;
        case Property::VerticalAlign: to.verticalAlign = from.verticalAlign; break;
        case Property::LineHeight: to.lineHeight = from.lineHeight; break;
        case Property::WhiteSpace: to.whiteSpace = from.whiteSpace; break;
        case Property::TextDecoration: to.underline = from.underline; break;
        case Property::TextOverflow: to.textOverflow = from.textOverflow; break;
        case Property::Cursor: to.cursor = from.cursor; break;
        case Property::OverflowX: to.overflowX = from.overflowX; break;
        case Property::OverflowY: to.overflowY = from.overflowY; break;
        case Property::Behavior: to.behavior = from.behavior; break;
        case Property::Float: to.floating = from.floating; break;
        case Property::Clear: to.clear = from.clear; break;
        default: break;
    }
}

// The parser's keyword number is cast straight to the enum, so the two numberings must agree.
template <typename Enum>
Enum As(const CssValue& value) {
    return static_cast<Enum>(value.keyword);
}

// Sets one property from its winning declaration. Font size and colour are
// set before all others, so em lengths and currentColor can use them.
void Apply(Property p, const CssValue& v, const ComputedStyle& parent, std::wstring_view baseUrl, ComputedStyle& s) {
    if (v.kind == CssValue::Kind::Inherit) {
        CopyProperty(p, parent, s);
        return;
    }
    if (v.kind == CssValue::Kind::Initial) {
        if (InRange(p, Property::BorderTopColor, Property::BorderLeftColor))
            s.borderColor[SideOf(p, Property::BorderTopColor)] = s.color;
        else
            CopyProperty(p, kInitialStyle, s);
        return;
    }
    // By now this is the element's own font size, because FontSize is applied first.
    const float em = s.fontSize;
    if (InRange(p, Property::MarginTop, Property::MarginLeft)) {
        s.margin[SideOf(p, Property::MarginTop)] = ToLength(v, em);
        return;
    }
    if (InRange(p, Property::PaddingTop, Property::PaddingLeft)) {
        s.padding[SideOf(p, Property::PaddingTop)] = ToLength(v, em);
        return;
    }
    if (InRange(p, Property::BorderTopWidth, Property::BorderLeftWidth)) {
        // Only the number is kept; the unit of the length is dropped.
        s.borderWidth[SideOf(p, Property::BorderTopWidth)] = ToLength(v, em).value;
        return;
    }
    if (InRange(p, Property::BorderTopStyle, Property::BorderLeftStyle)) {
        s.borderStyle[SideOf(p, Property::BorderTopStyle)] = As<BorderStyle>(v);
        return;
    }
    if (InRange(p, Property::BorderTopColor, Property::BorderLeftColor)) {
        // A value that is not a colour, such as currentColor, takes the element's colour, which is
        // already set because Color is applied second.
        s.borderColor[SideOf(p, Property::BorderTopColor)] = v.kind == CssValue::Kind::Color ? v.color : s.color;
        return;
    }
    switch (p) {
        case Property::Display: s.display = As<Display>(v); break;
        case Property::Width: s.width = ToLength(v, em); break;
        case Property::Height: s.height = ToLength(v, em); break;
        case Property::MinWidth: s.minWidth = ToLength(v, em); break;
        case Property::MinHeight: s.minHeight = ToLength(v, em); break;
        case Property::Visibility: s.visibility = As<Visibility>(v); break;
        // A value that is not a colour falls back to the parent's colour, since the element's own
        // colour is what is being set here.
        case Property::Color: s.color = v.kind == CssValue::Kind::Color ? v.color : parent.color; break;
        // Example: currentColor under inherited navy text gives navy.
        case Property::BackgroundColor: s.backgroundColor = v.kind == CssValue::Kind::Color ? v.color : s.color; break;
        // An empty text means no picture. Any other text goes through ResolveUrl with baseUrl.
        case Property::BackgroundImage: s.backgroundImage = v.text.empty() ? std::wstring() : ResolveUrl(baseUrl, v.text); break;
        case Property::BackgroundRepeat: s.backgroundRepeat = As<BackgroundRepeat>(v); break;
        case Property::BackgroundPositionX: s.backgroundPositionX = ToLength(v, em); break;
        case Property::BackgroundPositionY: s.backgroundPositionY = ToLength(v, em); break;
        case Property::FontFamily: s.fontFamily = v.families; break;
        case Property::FontSize: s.fontSize = FontSizeOf(v, parent.fontSize); break;
        case Property::FontWeight: s.fontWeight = FontWeightOf(v, parent.fontWeight); break;
        case Property::FontStyle: s.fontStyle = As<FontStyle>(v); break;
        case Property::TextAlign: s.textAlign = As<TextAlign>(v); break;
        case Property::VerticalAlign: s.verticalAlign = As<VerticalAlign>(v); break;
        case Property::LineHeight: s.lineHeight = LineHeightOf(v, em); break;
        case Property::WhiteSpace: s.whiteSpace = As<WhiteSpace>(v); break;
        // Only keyword 1 counts as underlined; every other keyword clears it.
        case Property::TextDecoration: s.underline = v.keyword == 1; break;
        case Property::TextOverflow: s.textOverflow = As<TextOverflow>(v); break;
        case Property::Cursor: s.cursor = As<Cursor>(v); break;
        case Property::OverflowX: s.overflowX = As<Overflow>(v); break;
        case Property::OverflowY: s.overflowY = As<Overflow>(v); break;
        case Property::Behavior: s.behavior = As<Behavior>(v); break;
        case Property::Float: s.floating = As<Float>(v); break;
        case Property::Clear: s.clear = As<Clear>(v); break;
        default: break;
    }
}

// Order fills the low 24 bits of a rank. Rules beyond 2^24-1 all share the last order, so among
// them appearance no longer decides.
constexpr uint64_t kMaxOrder = (1u << 24) - 1;

}  // namespace

// Clears all four indexes, the order counter and both flags before any rule is added, so nothing
// from the previous sheets survives.
void StyleResolver::Build(const StyleSheet& engineSheet, const std::vector<StyleSheet>& pageSheets,
                          std::wstring_view mediaType) {
    byId_.clear();
    byClass_.clear();
    byTag_.clear();
    universal_.clear();
    order_ = 0;
    statesSeenFromBelow_ = 0;
    sawNegativeMargin_ = false;
    // Every element is styled again after a build.
    shared_.Clear();
    // The engine's sheet is added first and flagged, so its rules rank below every page rule and
    // its important declarations are never taken.
    Add(engineSheet, true, mediaType);
    for (const StyleSheet& sheet : pageSheets) Add(sheet, false, mediaType);
}

// Each selector is filed under the most telling part of its last compound.
void StyleResolver::Add(const StyleSheet& sheet, bool engineOrigin, std::wstring_view mediaType) {
    for (const StyleRule& rule : sheet.rules) {
        if (!RuleApplies(sheet, rule, mediaType)) continue;
        for (const ComplexSelector& selector : rule.selectors) {
            // Rank layout: bit 56 is set for page rules, specificity is shifted up 24 bits, and
            // order sits in the low 24 bits. Ascending rank therefore runs engine before page,
            // then by specificity, then by order. Example: a page rule with specificity 0x10 and
            // order 3 gives 1<<56 | 0x10<<24 | 3.
            uint64_t order = std::min<uint64_t>(order_++, kMaxOrder);
            IndexedRule indexed{&selector, &rule.declarations,
                                (engineOrigin ? 0ull : 1ull) << 56 | uint64_t{selector.specificity} << 24 | order,
                                engineOrigin};
            // Every compound except the last, which is the element being styled, adds its states
            // to those seen from below.
            for (size_t i = 0; i + 1 < selector.compounds.size(); ++i) statesSeenFromBelow_ |= selector.compounds[i].states;
            const CompoundSelector& key = selector.compounds.back();
            // Each selector is filed in exactly one bucket, under its first id, else its first
            // class, else its tag, else the universal list.
            if (!key.ids.empty()) byId_[key.ids.front()].push_back(indexed);
            else if (!key.classes.empty()) byClass_[key.classes.front()].push_back(indexed);
            else if (!key.tag.empty()) byTag_[key.tag].push_back(indexed);
            else universal_.push_back(indexed);
        }
    }
}

// scratch_ is reused across every match instead of being made per call.
void StyleResolver::Collect(const std::vector<IndexedRule>& candidates, const Element& element) {
    for (const IndexedRule& rule : candidates)
        if (Matches(*rule.selector, element, scratch_)) matched_.push_back(&rule);
}

// Candidates come from the id bucket, from one class bucket per class the element has, from the
// tag bucket and from the universal list.
void StyleResolver::Compute(Element& element, std::wstring_view baseUrl) {
    matched_.clear();
    if (const std::wstring* id = element.Id()) {
        auto found = byId_.find(*id);
        if (found != byId_.end()) Collect(found->second, element);
    }
    element.ForEachClass([&](std::wstring_view name) {
        auto found = byClass_.find(name);
        if (found != byClass_.end()) Collect(found->second, element);
    });
    auto found = byTag_.find(element.Tag());
    if (found != byTag_.end()) Collect(found->second, element);
    Collect(universal_, element);
    // Ascending rank lets each later take overwrite what a lower-ranked rule set.
    std::sort(matched_.begin(), matched_.end(), [](const IndexedRule* a, const IndexedRule* b) { return a->rank < b->rank; });
    // A class written twice in the class attribute finds its rules twice.
    matched_.erase(std::unique(matched_.begin(), matched_.end()), matched_.end());

    // One slot per property. Null means nothing declared it, so the initial or inherited value
    // stays.
    const CssValue* winners[kPropertyCount] = {};
    // Within one list, the last declaration of a property with the given importance wins.
    auto take = [&winners](const std::vector<Declaration>& declarations, bool important) {
        for (const Declaration& d : declarations)
            if (d.important == important) winners[static_cast<size_t>(d.property)] = &d.value;
    };
    // Cascade order, lowest first: normal rules, the style attribute, the run-time style, then
    // important page rules, the important style attribute and the important run-time style.
    for (const IndexedRule* rule : matched_) take(*rule->declarations, false);
    take(element.InlineStyle(), false);
    take(element.RuntimeStyle(), false);
    for (const IndexedRule* rule : matched_)
        if (!rule->engineOrigin) take(*rule->declarations, true);
    take(element.InlineStyle(), true);
    take(element.RuntimeStyle(), true);

    const Element* parentElement = element.Parent();
    // An element without a parent inherits from kInitialStyle.
    const ComputedStyle& parent = parentElement ? parentElement->CurrentStyle() : kInitialStyle;
    ComputedStyle& s = computed_;
    // computed_ is reused, so it is reset to the initial style before the inherited text
    // properties are copied in.
    s = kInitialStyle;
    Inherit(parent, s);

    auto apply = [&](Property p) {
        if (const CssValue* value = winners[static_cast<size_t>(p)]) Apply(p, *value, parent, baseUrl, s);
    };
    // Font size goes first for em lengths and colour second for currentColor. Border colours then
    // default to the colour before any border-color is applied.
    apply(Property::FontSize);
    apply(Property::Color);
    for (Color& border : s.borderColor) border = s.color;
    for (size_t i = 0; i < kPropertyCount; ++i) {
        auto p = static_cast<Property>(i);
        if (p != Property::FontSize && p != Property::Color) apply(p);
    }
    // A side without a border style shows no border: "border: 3px" alone leaves a width of 0.
    for (size_t side = 0; side < 4; ++side)
        if (s.borderStyle[side] == BorderStyle::None) s.borderWidth[side] = 0;
    // Auto margins do not count, whatever number they carry.
    for (const Length& margin : s.margin)
        if (margin.value < 0 && margin.unit != LengthUnit::Auto) sawNegativeMargin_ = true;
    // Only the interned copy is stored on the element, so computed_ can be overwritten by the next
    // Compute.
    element.style_ = shared_.Share(s);
}

}  // namespace vx::html
