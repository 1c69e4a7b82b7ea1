/*
 * Parses the text of one declaration block into Declarations. The text is split into declarations
 * at the semicolons FindCssDelimiter finds, each name is looked up in a table of supported
 * properties, the value is tokenized, and that property's reader appends one Declaration per
 * longhand it sets. Shorthands always write every longhand they cover, filling defaults for parts
 * the value leaves out, and a lone inherit or initial is copied to every longhand the table lists.
 * A rejected value appends nothing, as ParseProperty trims away whatever was added.
 */
#include "html/css_declaration.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "html/css_color.h"
#include "html/css_syntax.h"
#include "html/html_text.h"
#include "html/html_url.h"

namespace vx::html {
namespace {

using Kind = ValueToken::Kind;
using Tokens = std::vector<ValueToken>;

// One entry of a keyword table: the name, matched without regard to case, and the enum value it
// stands for, kept as int so tables of different enums share one type.
struct Keyword {
    std::wstring_view name;
    int value;
};

// What every reader needs besides its tokens: the base for relative URLs, the important flag
// copied into each declaration, and the output vector. Add can be const yet append, because out is
// a reference.
struct Context {
    std::wstring_view baseUrl;
    bool important;
    std::vector<Declaration>& out;

    void Add(Property property, CssValue value) const { out.push_back({property, important, std::move(value)}); }
};

// Only identifier tokens match, so a quoted string with the same text does not.
bool IsIdent(const ValueToken& token, std::wstring_view word) {
    return token.kind == Kind::Ident && EqualsIgnoreCase(token.text, word);
}

// A linear scan where the first match wins; value is written only when a name matches, so callers
// must not read it after false.
bool FindKeyword(const ValueToken& token, std::initializer_list<Keyword> table, int& value) {
    if (token.kind != Kind::Ident) return false;
    for (const Keyword& entry : table) {
        if (EqualsIgnoreCase(token.text, entry.name)) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

// Each builder starts from a default CssValue and sets only the fields its kind uses, so no field
// from another kind is carried along.
CssValue KeywordValue(int keyword) {
    CssValue value;
    value.kind = CssValue::Kind::Keyword;
    value.keyword = keyword;
    return value;
}

CssValue LengthValue(float number, SpecifiedUnit unit) {
    CssValue value;
    value.kind = CssValue::Kind::Length;
    value.number = number;
    value.unit = unit;
    return value;
}

CssValue AutoValue() {
    CssValue value;
    value.kind = CssValue::Kind::Auto;
    return value;
}

CssValue ColorValue(Color color) {
    CssValue value;
    value.kind = CssValue::Kind::Color;
    value.color = color;
    return value;
}

CssValue UrlValue(std::wstring url) {
    CssValue value;
    value.kind = CssValue::Kind::Url;
    value.text = std::move(url);
    return value;
}

// --- lengths ---

enum LengthFlags : unsigned { kAllowAuto = 1, kAllowPercent = 2, kAllowNegative = 4 };

// A unitless number is taken as pixels, as pages written for lenient engines expect.
bool ParseLength(const ValueToken& token, unsigned flags, CssValue& value) {
    // auto is taken only where the caller's flags allow it; elsewhere it fails at the next test,
    // as it is not a number token.
    if ((flags & kAllowAuto) && IsIdent(token, L"auto")) {
        value = AutoValue();
        return true;
    }
    if (token.kind != Kind::Number) return false;
    // Negative values are refused unless kAllowNegative is set: a margin takes -5px, a padding
    // rejects it.
    if (token.number < 0 && !(flags & kAllowNegative)) return false;
    SpecifiedUnit unit;
    // Units are compared exactly as the tokenizer gives them; an unknown unit, or % without
    // kAllowPercent, rejects the value.
    if (token.unit.empty() || token.unit == L"px") unit = SpecifiedUnit::Px;
    else if (token.unit == L"pt") unit = SpecifiedUnit::Pt;
    else if (token.unit == L"em") unit = SpecifiedUnit::Em;
    else if (token.unit == L"%" && (flags & kAllowPercent)) unit = SpecifiedUnit::Percent;
    else return false;
    value = LengthValue(static_cast<float>(token.number), unit);
    return true;
}

bool ParseColor(const ValueToken& token, CssValue& value) {
    // currentcolor is kept as its own kind rather than a colour; value is reset first so nothing
    // from an earlier parse into it remains.
    if (IsIdent(token, L"currentcolor")) {
        value = CssValue{};
        value.kind = CssValue::Kind::CurrentColor;
        return true;
    }
    Color color;
    // On failure value is left as it was, which lets the background and border shorthands try a
    // token as a colour after other parts.
    if (!ParseColorToken(token, color)) return false;
    value = ColorValue(color);
    return true;
}

// --- property readers ---

using Reader = bool (*)(const Tokens&, const Context&);

// Like every single-value reader, it accepts exactly one token, so "red blue" is rejected rather
// than read as red.
template <Property P>
bool ReadColor(const Tokens& tokens, const Context& context) {
    CssValue value;
    if (tokens.size() != 1 || !ParseColor(tokens[0], value)) return false;
    context.Add(P, std::move(value));
    return true;
}

// Flags fixes, per property, whether auto, percentages or negatives are allowed; width takes auto
// and %, min-width takes % only.
template <Property P, unsigned Flags>
bool ReadLength(const Tokens& tokens, const Context& context) {
    CssValue value;
    if (tokens.size() != 1 || !ParseLength(tokens[0], Flags, value)) return false;
    context.Add(P, std::move(value));
    return true;
}

// Declares the keyword's int value for property when the one token is in table; anything else
// fails without adding.
bool ReadSingleKeyword(const Tokens& tokens, std::initializer_list<Keyword> table, Property property,
                       const Context& context) {
    int keyword;
    if (tokens.size() != 1 || !FindKeyword(tokens[0], table, keyword)) return false;
    context.Add(property, KeywordValue(keyword));
    return true;
}

// Casts each enum value to int so one Keyword table can hold any enum; the macro is undefined
// again after the readers.
#define KW(name, value) Keyword{name, static_cast<int>(value)}

bool ReadDisplay(const Tokens& tokens, const Context& context) {
    return ReadSingleKeyword(tokens,
                             {KW(L"inline", Display::Inline), KW(L"block", Display::Block),
                              KW(L"inline-block", Display::InlineBlock), KW(L"list-item", Display::ListItem),
                              KW(L"table", Display::Table), KW(L"table-row", Display::TableRow),
                              KW(L"table-cell", Display::TableCell), KW(L"none", Display::None)},
                             Property::Display, context);
}

// collapse has no value of its own here and is read as hidden.
bool ReadVisibility(const Tokens& tokens, const Context& context) {
    return ReadSingleKeyword(tokens,
                             {KW(L"visible", Visibility::Visible), KW(L"hidden", Visibility::Hidden),
                              KW(L"collapse", Visibility::Hidden)},
                             Property::Visibility, context);
}

// Shared by background-repeat and the background shorthand, so both accept the same four keywords.
bool ReadBackgroundRepeatKeyword(const ValueToken& token, int& keyword) {
    return FindKeyword(token,
                       {KW(L"repeat", BackgroundRepeat::Repeat), KW(L"repeat-x", BackgroundRepeat::RepeatX),
                        KW(L"repeat-y", BackgroundRepeat::RepeatY), KW(L"no-repeat", BackgroundRepeat::NoRepeat)},
                       keyword);
}

bool ReadBackgroundRepeat(const Tokens& tokens, const Context& context) {
    int keyword;
    if (tokens.size() != 1 || !ReadBackgroundRepeatKeyword(tokens[0], keyword)) return false;
    context.Add(Property::BackgroundRepeat, KeywordValue(keyword));
    return true;
}

// A url() token is resolved against the block's base URL; none becomes an empty URL, the empty
// text that ComputedStyle reads as no image.
bool ParseImage(const ValueToken& token, const Context& context, CssValue& value) {
    if (token.kind == Kind::Url) {
        value = UrlValue(ResolveUrl(context.baseUrl, token.text));
        return true;
    }
    if (IsIdent(token, L"none")) {
        value = UrlValue({});
        return true;
    }
    return false;
}

bool ReadBackgroundImage(const Tokens& tokens, const Context& context) {
    CssValue value;
    if (tokens.size() != 1 || !ParseImage(tokens[0], context, value)) return false;
    context.Add(Property::BackgroundImage, std::move(value));
    return true;
}

// Position keywords: which axis they fix (0 either, 1 x, 2 y) and where.
bool PositionKeyword(const ValueToken& token, int& axis, float& percent) {
    // axis 0 fits either axis, 1 only x and 2 only y; percent is where along that axis the keyword
    // places the image.
    struct Entry {
        const wchar_t* name;
        int axis;
        float percent;
    };
    // center is axis 0, so it can pair with any other keyword, and two centers give 50% 50%.
    static constexpr Entry kEntries[] = {{L"left", 1, 0},  {L"right", 1, 100}, {L"top", 2, 0},
                                         {L"bottom", 2, 100}, {L"center", 0, 50}};
    if (token.kind != Kind::Ident) return false;
    for (const Entry& entry : kEntries) {
        if (EqualsIgnoreCase(token.text, entry.name)) {
            axis = entry.axis;
            percent = entry.percent;
            return true;
        }
    }
    return false;
}

// Only tests, throwing the parsed value away; the background shorthand uses it to tell whether a
// token starts or continues a position.
bool IsPositionToken(const ValueToken& token) {
    int axis;
    float percent;
    CssValue unused;
    return PositionKeyword(token, axis, percent) || ParseLength(token, kAllowPercent | kAllowNegative, unused);
}

// One or two position tokens into x and y.
bool ParsePosition(const ValueToken* const* parts, size_t count, CssValue& x, CssValue& y) {
    // Keyword parts know their axis; a length part is given axis 0, as a length alone says nothing
    // of its axis.
    struct Part {
        bool keyword;
        int axis;
        CssValue value;
    } p[2];
    for (size_t i = 0; i < count; ++i) {
        float percent;
        if (PositionKeyword(*parts[i], p[i].axis, percent)) {
            p[i].keyword = true;
            p[i].value = LengthValue(percent, SpecifiedUnit::Percent);
        } else if (ParseLength(*parts[i], kAllowPercent | kAllowNegative, p[i].value)) {
            p[i].keyword = false;
            p[i].axis = 0;
        } else {
            return false;
        }
    }
    // The axis a single value does not fix is centred.
    CssValue center = LengthValue(50, SpecifiedUnit::Percent);
    // A single value sets its own axis and centres the other: top gives x 50%, y 0%; 10px gives x
    // 10px, y 50%; center gives 50% on both.
    if (count == 1) {
        bool vertical = p[0].axis == 2;
        x = vertical ? center : p[0].value;
        y = vertical ? p[0].value : center;
        return true;
    }
    bool swap;
    // Two keywords may come in either order: they swap when the first fixes y or the second fixes
    // x, so "top left" still gives x 0%, y 0%. Two keywords on the same fixed axis, such as "left
    // right", are refused; axis 0 is exempt from that test.
    if (p[0].keyword && p[1].keyword) {
        if (p[0].axis != 0 && p[0].axis == p[1].axis) return false;
        swap = p[0].axis == 2 || p[1].axis == 1;
    } else {
        // With a length the order is x then y.
        if ((p[0].keyword && p[0].axis == 2) || (p[1].keyword && p[1].axis == 1)) return false;
        swap = false;
    }
    x = swap ? p[1].value : p[0].value;
    y = swap ? p[0].value : p[1].value;
    return true;
}

// Both axes are always written, even from one token, so a lone value also resets the other axis to
// centre.
bool ReadBackgroundPosition(const Tokens& tokens, const Context& context) {
    if (tokens.empty() || tokens.size() > 2) return false;
    // parts[1] stays null for one token; ParsePosition reads only count entries.
    const ValueToken* parts[2] = {&tokens[0], tokens.size() > 1 ? &tokens[1] : nullptr};
    CssValue x, y;
    if (!ParsePosition(parts, tokens.size(), x, y)) return false;
    context.Add(Property::BackgroundPositionX, std::move(x));
    context.Add(Property::BackgroundPositionY, std::move(y));
    return true;
}

// background: [color || image || repeat || position || attachment]
bool ReadBackground(const Tokens& tokens, const Context& context) {
    // An empty value is refused here, as the loop below would accept it and reset every part.
    if (tokens.empty()) return false;
    // Parts left out are reset, not kept: "background: red" also sets the image to none, the
    // repeat to keyword 0 (BackgroundRepeat::Repeat) and the position to 0% 0%; the colour
    // defaults to transparent.
    CssValue color = ColorValue({0, 0, 0, 0}), image = UrlValue({}), repeat = KeywordValue(0);
    CssValue x = LengthValue(0, SpecifiedUnit::Percent), y = LengthValue(0, SpecifiedUnit::Percent);
    bool haveColor = false, haveImage = false, haveRepeat = false, havePosition = false, haveAttachment = false;
    // Each token is offered to the parts in a fixed order, and each part is taken at most once; a
    // token no unfilled part accepts, such as a second colour, rejects the whole value. Image
    // comes before colour, so none is read as the image.
    for (size_t i = 0; i < tokens.size(); ++i) {
        const ValueToken& token = tokens[i];
        int keyword;
        if (!haveImage && ParseImage(token, context, image)) {
            haveImage = true;
        } else if (!haveRepeat && ReadBackgroundRepeatKeyword(token, keyword)) {
            repeat = KeywordValue(keyword);
            haveRepeat = true;
        } else if (!haveAttachment && (IsIdent(token, L"scroll") || IsIdent(token, L"fixed"))) {
            // The attachment is accepted so pages using it still parse, but no declaration is
            // written for it.
            haveAttachment = true;
        } else if (!havePosition && IsPositionToken(token)) {
            const ValueToken* parts[2] = {&token, nullptr};
            size_t count = 1;
            // A following position token is taken as the second half, so "10px 20px" is one
            // position; the ++i inside makes the loop skip it.
            if (i + 1 < tokens.size() && IsPositionToken(tokens[i + 1])) parts[count++] = &tokens[++i];
            if (!ParsePosition(parts, count, x, y)) return false;
            havePosition = true;
        } else if (!haveColor && ParseColor(token, color)) {
            haveColor = true;
        } else {
            return false;
        }
    }
    // All five longhands are written every time, whatever the value named, so the shorthand
    // overrides any earlier separate background declarations.
    context.Add(Property::BackgroundColor, std::move(color));
    context.Add(Property::BackgroundImage, std::move(image));
    context.Add(Property::BackgroundRepeat, std::move(repeat));
    context.Add(Property::BackgroundPositionX, std::move(x));
    context.Add(Property::BackgroundPositionY, std::move(y));
    return true;
}

// 1 to 4 values for top, right, bottom, left.
template <typename Parse>
bool ReadBox(const Tokens& tokens, const Property (&sides)[4], const Context& context, Parse parse) {
    // Every token is parsed before anything is added, so a bad fourth value adds no side at all.
    if (tokens.empty() || tokens.size() > 4) return false;
    CssValue values[4];
    for (size_t i = 0; i < tokens.size(); ++i)
        if (!parse(tokens[i], values[i])) return false;
    // Row count-1 gives the value index for top, right, bottom and left: one value fills all four,
    // two give vertical then horizontal, three give top, horizontal, bottom. So "margin: 1px 2px
    // 3px" gives top 1px, right 2px, bottom 3px, left 2px.
    static constexpr size_t kSource[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
    // Add takes its value by copy, which matters here because one parsed value can fill two or
    // four sides.
    for (size_t side = 0; side < 4; ++side) context.Add(sides[side], values[kSource[tokens.size() - 1][side]]);
    return true;
}

// Each side table is indexed by Side, kTop 0 to kLeft 3, so its order must match that enum.
constexpr Property kMargins[4] = {Property::MarginTop, Property::MarginRight, Property::MarginBottom, Property::MarginLeft};
constexpr Property kPaddings[4] = {Property::PaddingTop, Property::PaddingRight, Property::PaddingBottom,
                                   Property::PaddingLeft};
constexpr Property kBorderWidths[4] = {Property::BorderTopWidth, Property::BorderRightWidth,
                                       Property::BorderBottomWidth, Property::BorderLeftWidth};
constexpr Property kBorderStyles[4] = {Property::BorderTopStyle, Property::BorderRightStyle,
                                       Property::BorderBottomStyle, Property::BorderLeftStyle};
constexpr Property kBorderColors[4] = {Property::BorderTopColor, Property::BorderRightColor,
                                       Property::BorderBottomColor, Property::BorderLeftColor};

// Margins accept auto, percentages and negative lengths.
bool ParseMargin(const ValueToken& token, CssValue& value) {
    return ParseLength(token, kAllowAuto | kAllowPercent | kAllowNegative, value);
}
// Padding accepts percentages but neither auto nor negative lengths.
bool ParsePadding(const ValueToken& token, CssValue& value) { return ParseLength(token, kAllowPercent, value); }

// thin, medium and thick become 1, 3 and 5 px; other widths are lengths with no auto, percentage
// or negative value (flags 0).
bool ParseBorderWidth(const ValueToken& token, CssValue& value) {
    int pixels;
    if (FindKeyword(token, {{L"thin", 1}, {L"medium", 3}, {L"thick", 5}}, pixels)) {
        value = LengthValue(static_cast<float>(pixels), SpecifiedUnit::Px);
        return true;
    }
    return ParseLength(token, 0, value);
}

// Every drawn style is drawn solid; none and hidden draw nothing.
bool ParseBorderStyle(const ValueToken& token, CssValue& value) {
    // Reads the style as BorderStyle's int value, so dotted or double become Solid here.
    int keyword;
    if (!FindKeyword(token,
                     {KW(L"none", BorderStyle::None), KW(L"hidden", BorderStyle::None), KW(L"solid", BorderStyle::Solid),
                      KW(L"dotted", BorderStyle::Solid), KW(L"dashed", BorderStyle::Solid),
                      KW(L"double", BorderStyle::Solid), KW(L"groove", BorderStyle::Solid),
                      KW(L"ridge", BorderStyle::Solid), KW(L"inset", BorderStyle::Solid),
                      KW(L"outset", BorderStyle::Solid)},
                     keyword))
        return false;
    value = KeywordValue(keyword);
    return true;
}

bool ReadMargin(const Tokens& t, const Context& c) { return ReadBox(t, kMargins, c, ParseMargin); }
bool ReadPadding(const Tokens& t, const Context& c) { return ReadBox(t, kPaddings, c, ParsePadding); }
bool ReadBorderWidth(const Tokens& t, const Context& c) { return ReadBox(t, kBorderWidths, c, ParseBorderWidth); }
bool ReadBorderStyle(const Tokens& t, const Context& c) { return ReadBox(t, kBorderStyles, c, ParseBorderStyle); }
bool ReadBorderColor(const Tokens& t, const Context& c) { return ReadBox(t, kBorderColors, c, ParseColor); }

// kBorderWidths[S] works because each Side value equals its index in that table.
template <Side S>
bool ReadBorderSideWidth(const Tokens& tokens, const Context& context) {
    CssValue value;
    if (tokens.size() != 1 || !ParseBorderWidth(tokens[0], value)) return false;
    context.Add(kBorderWidths[S], std::move(value));
    return true;
}

template <Side S>
bool ReadBorderSideStyle(const Tokens& tokens, const Context& context) {
    CssValue value;
    if (tokens.size() != 1 || !ParseBorderStyle(tokens[0], value)) return false;
    context.Add(kBorderStyles[S], std::move(value));
    return true;
}

// border and border-<side>: [width || style || color] for the given sides.
bool ReadBorderSides(const Tokens& tokens, std::initializer_list<Side> sides, const Context& context) {
    // At most one width, one style and one colour, in any order; more than three tokens can never
    // fit.
    if (tokens.empty() || tokens.size() > 3) return false;
    // Omitted parts reset: width 3px, the medium width, style none, colour currentcolor. So
    // "border: red" leaves the style none, while "border: solid" gives a 3px line in the current
    // colour.
    CssValue width = LengthValue(3, SpecifiedUnit::Px), style = KeywordValue(static_cast<int>(BorderStyle::None));
    CssValue color;
    color.kind = CssValue::Kind::CurrentColor;
    bool haveWidth = false, haveStyle = false, haveColor = false;
    for (const ValueToken& token : tokens) {
        // Width is tried before style and style before colour; none is not a width, so it falls
        // through to the style.
        if (!haveWidth && ParseBorderWidth(token, width)) haveWidth = true;
        else if (!haveStyle && ParseBorderStyle(token, style)) haveStyle = true;
        else if (!haveColor && ParseColor(token, color)) haveColor = true;
        else return false;
    }
    // Every listed side gets its own copy of the same three values; border lists all four sides,
    // border-top only one.
    for (Side side : sides) {
        context.Add(kBorderWidths[side], width);
        context.Add(kBorderStyles[side], style);
        context.Add(kBorderColors[side], color);
    }
    return true;
}

bool ReadBorder(const Tokens& t, const Context& c) { return ReadBorderSides(t, {kTop, kRight, kBottom, kLeft}, c); }
template <Side S>
bool ReadBorderSide(const Tokens& t, const Context& c) {
    return ReadBorderSides(t, {S}, c);
}

// Reads comma-separated family names from tokens[from] on. Identifiers next to each other join
// with one space, so Times New Roman becomes one name, while a quoted string must stand alone
// between commas. A leading, trailing or doubled comma fails, as does any other token kind;
// families is cleared first, and after a failure it may hold the names read so far.
bool ParseFontFamilies(const Tokens& tokens, size_t from, std::vector<std::wstring>& families) {
    families.clear();
    std::wstring current;
    // Starting true makes an empty range fail, just like a trailing comma.
    bool pendingComma = true;
    for (size_t i = from; i < tokens.size(); ++i) {
        const ValueToken& token = tokens[i];
        if (token.kind == Kind::Comma) {
            if (current.empty()) return false;
            families.push_back(std::move(current));
            current.clear();
            pendingComma = true;
            continue;
        }
        if (token.kind == Kind::String) {
            if (!current.empty()) return false;
            current = token.text;
        } else if (token.kind == Kind::Ident) {
            if (!current.empty()) current.push_back(L' ');
            current += token.text;
        } else {
            return false;
        }
        pendingComma = false;
    }
    if (pendingComma || current.empty()) return false;
    families.push_back(std::move(current));
    return true;
}

// The names move into a new immutable list held by shared pointer, the form ComputedStyle keeps
// its fonts in.
CssValue FamiliesValue(std::vector<std::wstring> families) {
    CssValue value;
    value.kind = CssValue::Kind::Families;
    value.families = std::make_shared<const std::vector<std::wstring>>(std::move(families));
    return value;
}

bool ReadFontFamily(const Tokens& tokens, const Context& context) {
    std::vector<std::wstring> families;
    if (!ParseFontFamilies(tokens, 0, families)) return false;
    context.Add(Property::FontFamily, FamiliesValue(std::move(families)));
    return true;
}

// Absolute size keywords as pixels, smaller and larger as a factor of the parent's size.
bool ParseFontSize(const ValueToken& token, CssValue& value) {
    struct Size {
        const wchar_t* name;
        float scale;
    };
    // Absolute keywords scale the 12px default: small gives 12 × 0.89 = 10.68px and xx-large 24px,
    // whatever the parent's size.
    static constexpr Size kSizes[] = {{L"xx-small", 0.6f}, {L"x-small", 0.75f}, {L"small", 0.89f},
                                      {L"medium", 1.0f},   {L"large", 1.2f},    {L"x-large", 1.5f},
                                      {L"xx-large", 2.0f}};
    // An identifier that is no size keyword fails here rather than reaching ParseLength, which
    // would refuse it anyway.
    if (token.kind == Kind::Ident) {
        for (const Size& size : kSizes) {
            if (EqualsIgnoreCase(token.text, size.name)) {
                value = LengthValue(kDefaultFontSize * size.scale, SpecifiedUnit::Px);
                return true;
            }
        }
        if (EqualsIgnoreCase(token.text, L"smaller")) {
            // smaller and larger are em factors of the parent's size: 1/1.2 is about 0.833em, so a
            // 12px parent gives 10px and larger gives 14.4px.
            value = LengthValue(1 / 1.2f, SpecifiedUnit::Em);
            return true;
        }
        if (EqualsIgnoreCase(token.text, L"larger")) {
            value = LengthValue(1.2f, SpecifiedUnit::Em);
            return true;
        }
        return false;
    }
    // Any other value is a length; percentages are allowed but not negatives or auto.
    return ParseLength(token, kAllowPercent, value);
}

bool ParseFontWeight(const ValueToken& token, CssValue& value) {
    int keyword;
    // normal and bold become the numbers 400 and 700, the same form as a numeric weight.
    if (FindKeyword(token, {{L"normal", 400}, {L"bold", 700}}, keyword)) {
        value = LengthValue(static_cast<float>(keyword), SpecifiedUnit::Number);
        return true;
    }
    // bolder and lighter stay keywords 1 and 2 rather than numbers, as they are relative to the
    // inherited weight.
    if (FindKeyword(token, {{L"bolder", 1}, {L"lighter", 2}}, keyword)) {
        value = KeywordValue(keyword);
        return true;
    }
    // Only whole hundreds from 100 to 900 without a unit: 700 passes, 750 fails the remainder
    // test, 700px fails the unit test and 700.5 fails the last test.
    if (token.kind == Kind::Number && token.unit.empty() && token.number >= 100 && token.number <= 900 &&
        static_cast<int>(token.number) % 100 == 0 && token.number == static_cast<int>(token.number)) {
        value = LengthValue(static_cast<float>(token.number), SpecifiedUnit::Number);
        return true;
    }
    return false;
}

bool ParseFontStyle(const ValueToken& token, CssValue& value) {
    int keyword;
    if (!FindKeyword(token,
                     {KW(L"normal", FontStyle::Normal), KW(L"italic", FontStyle::Italic),
                      KW(L"oblique", FontStyle::Italic)},
                     keyword))
        return false;
    value = KeywordValue(keyword);
    return true;
}

// normal becomes Auto, which ComputedStyle reads as the normal line height.
bool ParseLineHeight(const ValueToken& token, CssValue& value) {
    if (IsIdent(token, L"normal")) {
        value = AutoValue();
        return true;
    }
    // A plain number is a multiplier of the font size, so 1.5 at 12px gives 18px; a negative one
    // fails here instead of reaching ParseLength.
    if (token.kind == Kind::Number && token.unit.empty()) {
        if (token.number < 0) return false;
        value = LengthValue(static_cast<float>(token.number), SpecifiedUnit::Number);
        return true;
    }
    // Only numbers with a unit get here, as lengths or percentages; negatives are refused.
    return ParseLength(token, kAllowPercent, value);
}

// Declares P from exactly one token read by Parse, so each longhand that shares a parser with its
// shorthand needs no reader of its own.
template <Property P, bool (*Parse)(const ValueToken&, CssValue&)>
bool ReadOne(const Tokens& tokens, const Context& context) {
    CssValue value;
    if (tokens.size() != 1 || !Parse(tokens[0], value)) return false;
    context.Add(P, std::move(value));
    return true;
}

// font: [style || weight || small-caps]? size [/ line-height]? family?
bool ReadFont(const Tokens& tokens, const Context& context) {
    // Parts left out reset: style normal, weight 400, line height normal. The size has no default
    // because the value must contain one.
    CssValue style = KeywordValue(static_cast<int>(FontStyle::Normal));
    CssValue weight = LengthValue(400, SpecifiedUnit::Number);
    CssValue size, lineHeight = AutoValue();
    bool haveStyle = false, haveWeight = false, haveVariant = false;
    size_t i = 0;
    for (; i < tokens.size(); ++i) {
        const ValueToken& token = tokens[i];
        // normal may appear any number of times and fills nothing, as it is already the default
        // for style, weight and variant.
        if (IsIdent(token, L"normal")) continue;
        if (!haveStyle && ParseFontStyle(token, style)) haveStyle = true;
        else if (!haveWeight && ParseFontWeight(token, weight)) haveWeight = true;
        else if (!haveVariant && IsIdent(token, L"small-caps")) haveVariant = true;
        else break;
    }
    // The first token that no leading part takes must be the size, and a value with none fails. So
    // "bold 12px/1.5 Arial, sans-serif" gives weight 700, size 12px, line height 1.5 times and the
    // families Arial and sans-serif.
    if (i >= tokens.size() || !ParseFontSize(tokens[i], size)) return false;
    ++i;
    // A slash after the size must be followed by a readable line height, or the whole font value
    // fails.
    if (i < tokens.size() && tokens[i].kind == Kind::Slash) {
        if (i + 1 >= tokens.size() || !ParseLineHeight(tokens[i + 1], lineHeight)) return false;
        i += 2;
    }
    std::vector<std::wstring> families;
    // Whatever follows the size and line height must be a valid family list; "12px" alone passes
    // with no families.
    if (i < tokens.size() && !ParseFontFamilies(tokens, i, families)) return false;
    context.Add(Property::FontStyle, std::move(style));
    context.Add(Property::FontWeight, std::move(weight));
    context.Add(Property::FontSize, std::move(size));
    context.Add(Property::LineHeight, std::move(lineHeight));
    // The family is written only when given, so "font: 12px" leaves font-family undeclared, unlike
    // the other four parts, which are always reset.
    if (!families.empty()) context.Add(Property::FontFamily, FamiliesValue(std::move(families)));
    return true;
}

bool ReadTextAlign(const Tokens& tokens, const Context& context) {
    // start and end are read as left and right.
    return ReadSingleKeyword(tokens,
                             {KW(L"left", TextAlign::Left), KW(L"right", TextAlign::Right),
                              KW(L"center", TextAlign::Center), KW(L"justify", TextAlign::Justify),
                              KW(L"start", TextAlign::Left), KW(L"end", TextAlign::Right)},
                             Property::TextAlign, context);
}

bool ReadVerticalAlign(const Tokens& tokens, const Context& context) {
    return ReadSingleKeyword(
        tokens,
        {KW(L"baseline", VerticalAlign::Baseline), KW(L"top", VerticalAlign::Top), KW(L"middle", VerticalAlign::Middle),
         KW(L"bottom", VerticalAlign::Bottom), KW(L"text-top", VerticalAlign::TextTop),
         KW(L"text-bottom", VerticalAlign::TextBottom), KW(L"sub", VerticalAlign::Sub),
         KW(L"super", VerticalAlign::Super)},
        Property::VerticalAlign, context);
}

bool ReadWhiteSpace(const Tokens& tokens, const Context& context) {
    // pre-wrap is read as pre and pre-line as normal, the nearest of the three modes the style
    // keeps.
    return ReadSingleKeyword(tokens,
                             {KW(L"normal", WhiteSpace::Normal), KW(L"nowrap", WhiteSpace::NoWrap),
                              KW(L"pre", WhiteSpace::Pre), KW(L"pre-wrap", WhiteSpace::Pre),
                              KW(L"pre-line", WhiteSpace::Normal)},
                             Property::WhiteSpace, context);
}

bool ReadTextOverflow(const Tokens& tokens, const Context& context) {
    return ReadSingleKeyword(tokens, {KW(L"clip", TextOverflow::Clip), KW(L"ellipsis", TextOverflow::Ellipsis)},
                             Property::TextOverflow, context);
}

// Only the underline is drawn; the other decorations are accepted and ignored.
bool ReadTextDecoration(const Tokens& tokens, const Context& context) {
    if (tokens.empty()) return false;
    bool underline = false;
    for (const ValueToken& token : tokens) {
        int keyword;
        // Keyword 1 marks underline; every other accepted decoration maps to 0, and any unknown
        // word rejects the whole value.
        if (!FindKeyword(token, {{L"none", 0}, {L"underline", 1}, {L"overline", 0}, {L"line-through", 0}, {L"blink", 0}},
                         keyword))
            return false;
        if (keyword == 1) underline = true;
        // none must stand alone: "none underline" fails, while "underline overline" gives
        // underline.
        if (IsIdent(token, L"none") && tokens.size() > 1) return false;
    }
    // Declared as keyword 1 or 0, never as a list of decorations.
    context.Add(Property::TextDecoration, KeywordValue(underline ? 1 : 0));
    return true;
}

bool ReadCursor(const Tokens& tokens, const Context& context) {
    // hand is read as another name for pointer.
    return ReadSingleKeyword(
        tokens,
        {KW(L"auto", Cursor::Auto), KW(L"default", Cursor::Default), KW(L"pointer", Cursor::Pointer),
         KW(L"hand", Cursor::Pointer), KW(L"text", Cursor::Text), KW(L"wait", Cursor::Wait),
         KW(L"progress", Cursor::Progress), KW(L"move", Cursor::Move), KW(L"help", Cursor::Help),
         KW(L"crosshair", Cursor::Crosshair), KW(L"not-allowed", Cursor::NotAllowed)},
        Property::Cursor, context);
}

bool ParseOverflow(const ValueToken& token, CssValue& value) {
    // Shared by overflow, overflow-x and overflow-y, so all three accept the same four keywords.
    int keyword;
    if (!FindKeyword(token,
                     {KW(L"visible", Overflow::Visible), KW(L"hidden", Overflow::Hidden),
                      KW(L"scroll", Overflow::Scroll), KW(L"auto", Overflow::Auto)},
                     keyword))
        return false;
    value = KeywordValue(keyword);
    return true;
}

bool ReadOverflow(const Tokens& tokens, const Context& context) {
    CssValue x, y;
    // One value sets both axes, two set x and then y; more than two are refused.
    if (tokens.empty() || tokens.size() > 2 || !ParseOverflow(tokens[0], x)) return false;
    if (tokens.size() == 1) y = x;
    else if (!ParseOverflow(tokens[1], y)) return false;
    context.Add(Property::OverflowX, std::move(x));
    context.Add(Property::OverflowY, std::move(y));
    return true;
}

bool ReadBehavior(const Tokens& tokens, const Context& context) {
    // Only these names are accepted; each becomes the Behavior value the element acts on.
    return ReadSingleKeyword(tokens,
                             {KW(L"none", Behavior::None), KW(L"button", Behavior::Button),
                              KW(L"listview", Behavior::Listview), KW(L"select", Behavior::Select),
                              KW(L"expandable", Behavior::Expandable)},
                             Property::Behavior, context);
}

bool ReadFloat(const Tokens& tokens, const Context& context) {
    // float and clear each accept only their keywords; no length form exists for either.
    return ReadSingleKeyword(tokens, {KW(L"none", Float::None), KW(L"left", Float::Left), KW(L"right", Float::Right)},
                             Property::Float, context);
}

bool ReadClear(const Tokens& tokens, const Context& context) {
    return ReadSingleKeyword(tokens,
                             {KW(L"none", Clear::None), KW(L"left", Clear::Left), KW(L"right", Clear::Right),
                              KW(L"both", Clear::Both)},
                             Property::Clear, context);
}

#undef KW

// longhands lists every property the reader can write. ParseProperty uses it only for inherit and
// initial, so it must name the same properties the reader adds, or those keywords would miss some.
struct PropertyEntry {
    std::wstring_view name;
    Reader read;
    std::initializer_list<Property> longhands;
};

// Searched by a linear scan of names compared without regard to case; the first match wins.
const PropertyEntry kProperties[] = {
    {L"display", ReadDisplay, {Property::Display}},
    {L"width", ReadLength<Property::Width, kAllowAuto | kAllowPercent>, {Property::Width}},
    {L"height", ReadLength<Property::Height, kAllowAuto | kAllowPercent>, {Property::Height}},
    {L"min-width", ReadLength<Property::MinWidth, kAllowPercent>, {Property::MinWidth}},
    {L"min-height", ReadLength<Property::MinHeight, kAllowPercent>, {Property::MinHeight}},
    {L"margin", ReadMargin, {Property::MarginTop, Property::MarginRight, Property::MarginBottom, Property::MarginLeft}},
    {L"margin-top", ReadOne<Property::MarginTop, ParseMargin>, {Property::MarginTop}},
    {L"margin-right", ReadOne<Property::MarginRight, ParseMargin>, {Property::MarginRight}},
    {L"margin-bottom", ReadOne<Property::MarginBottom, ParseMargin>, {Property::MarginBottom}},
    {L"margin-left", ReadOne<Property::MarginLeft, ParseMargin>, {Property::MarginLeft}},
    {L"padding", ReadPadding,
     {Property::PaddingTop, Property::PaddingRight, Property::PaddingBottom, Property::PaddingLeft}},
    {L"padding-top", ReadOne<Property::PaddingTop, ParsePadding>, {Property::PaddingTop}},
    {L"padding-right", ReadOne<Property::PaddingRight, ParsePadding>, {Property::PaddingRight}},
    {L"padding-bottom", ReadOne<Property::PaddingBottom, ParsePadding>, {Property::PaddingBottom}},
    {L"padding-left", ReadOne<Property::PaddingLeft, ParsePadding>, {Property::PaddingLeft}},
    {L"border", ReadBorder,
     {Property::BorderTopWidth, Property::BorderRightWidth, Property::BorderBottomWidth, Property::BorderLeftWidth,
      Property::BorderTopStyle, Property::BorderRightStyle, Property::BorderBottomStyle, Property::BorderLeftStyle,
      Property::BorderTopColor, Property::BorderRightColor, Property::BorderBottomColor, Property::BorderLeftColor}},
    {L"border-top", ReadBorderSide<kTop>, {Property::BorderTopWidth, Property::BorderTopStyle, Property::BorderTopColor}},
    {L"border-right", ReadBorderSide<kRight>,
     {Property::BorderRightWidth, Property::BorderRightStyle, Property::BorderRightColor}},
    {L"border-bottom", ReadBorderSide<kBottom>,
     {Property::BorderBottomWidth, Property::BorderBottomStyle, Property::BorderBottomColor}},
    {L"border-left", ReadBorderSide<kLeft>,
     {Property::BorderLeftWidth, Property::BorderLeftStyle, Property::BorderLeftColor}},
    {L"border-width", ReadBorderWidth,
     {Property::BorderTopWidth, Property::BorderRightWidth, Property::BorderBottomWidth, Property::BorderLeftWidth}},
    {L"border-style", ReadBorderStyle,
     {Property::BorderTopStyle, Property::BorderRightStyle, Property::BorderBottomStyle, Property::BorderLeftStyle}},
    {L"border-color", ReadBorderColor,
     {Property::BorderTopColor, Property::BorderRightColor, Property::BorderBottomColor, Property::BorderLeftColor}},
    {L"border-top-width", ReadBorderSideWidth<kTop>, {Property::BorderTopWidth}},
    {L"border-right-width", ReadBorderSideWidth<kRight>, {Property::BorderRightWidth}},
    {L"border-bottom-width", ReadBorderSideWidth<kBottom>, {Property::BorderBottomWidth}},
    {L"border-left-width", ReadBorderSideWidth<kLeft>, {Property::BorderLeftWidth}},
    {L"border-top-style", ReadBorderSideStyle<kTop>, {Property::BorderTopStyle}},
    {L"border-right-style", ReadBorderSideStyle<kRight>, {Property::BorderRightStyle}},
    {L"border-bottom-style", ReadBorderSideStyle<kBottom>, {Property::BorderBottomStyle}},
    {L"border-left-style", ReadBorderSideStyle<kLeft>, {Property::BorderLeftStyle}},
    {L"border-top-color", ReadColor<Property::BorderTopColor>, {Property::BorderTopColor}},
    {L"border-right-color", ReadColor<Property::BorderRightColor>, {Property::BorderRightColor}},
    {L"border-bottom-color", ReadColor<Property::BorderBottomColor>, {Property::BorderBottomColor}},
    {L"border-left-color", ReadColor<Property::BorderLeftColor>, {Property::BorderLeftColor}},
    {L"visibility", ReadVisibility, {Property::Visibility}},
    {L"color", ReadColor<Property::Color>, {Property::Color}},
    {L"background", ReadBackground,
     {Property::BackgroundColor, Property::BackgroundImage, Property::BackgroundRepeat, Property::BackgroundPositionX,
      Property::BackgroundPositionY}},
    {L"background-color", ReadColor<Property::BackgroundColor>, {Property::BackgroundColor}},
    {L"background-image", ReadBackgroundImage, {Property::BackgroundImage}},
    {L"background-repeat", ReadBackgroundRepeat, {Property::BackgroundRepeat}},
    {L"background-position", ReadBackgroundPosition, {Property::BackgroundPositionX, Property::BackgroundPositionY}},
    {L"font", ReadFont,
     {Property::FontStyle, Property::FontWeight, Property::FontSize, Property::LineHeight, Property::FontFamily}},
    {L"font-family", ReadFontFamily, {Property::FontFamily}},
    {L"font-size", ReadOne<Property::FontSize, ParseFontSize>, {Property::FontSize}},
    {L"font-weight", ReadOne<Property::FontWeight, ParseFontWeight>, {Property::FontWeight}},
    {L"font-style", ReadOne<Property::FontStyle, ParseFontStyle>, {Property::FontStyle}},
    {L"text-align", ReadTextAlign, {Property::TextAlign}},
    {L"vertical-align", ReadVerticalAlign, {Property::VerticalAlign}},
    {L"line-height", ReadOne<Property::LineHeight, ParseLineHeight>, {Property::LineHeight}},
    {L"white-space", ReadWhiteSpace, {Property::WhiteSpace}},
    {L"text-overflow", ReadTextOverflow, {Property::TextOverflow}},
    {L"text-decoration", ReadTextDecoration, {Property::TextDecoration}},
    {L"cursor", ReadCursor, {Property::Cursor}},
    {L"overflow", ReadOverflow, {Property::OverflowX, Property::OverflowY}},
    {L"overflow-x", ReadOne<Property::OverflowX, ParseOverflow>, {Property::OverflowX}},
    {L"overflow-y", ReadOne<Property::OverflowY, ParseOverflow>, {Property::OverflowY}},
    {L"behavior", ReadBehavior, {Property::Behavior}},
    {L"float", ReadFloat, {Property::Float}},
    {L"clear", ReadClear, {Property::Clear}},
};

}  // namespace

// Returns false for an unknown name or a rejected value, and in both cases out ends as it was.
bool ParseProperty(std::wstring_view name, std::wstring_view value, bool important, std::wstring_view baseUrl,
                   std::vector<Declaration>& out) {
    const PropertyEntry* entry = nullptr;
    for (const PropertyEntry& candidate : kProperties) {
        if (EqualsIgnoreCase(name, candidate.name)) {
            entry = &candidate;
            break;
        }
    }
    if (!entry) return false;
    Tokens tokens = TokenizeCssValue(value);
    // inherit and initial are recognised only as the whole value, before the reader runs, and
    // apply to every longhand of a shorthand; mixed with other tokens they reach the reader like
    // any identifier.
    if (tokens.size() == 1 && (IsIdent(tokens[0], L"inherit") || IsIdent(tokens[0], L"initial"))) {
        CssValue global;
        global.kind = IsIdent(tokens[0], L"inherit") ? CssValue::Kind::Inherit : CssValue::Kind::Initial;
        for (Property longhand : entry->longhands) out.push_back({longhand, important, global});
        return true;
    }
    // Trimming back to the old size keeps a failed reader from leaving any of its declarations
    // behind.
    size_t before = out.size();
    Context context{baseUrl, important, out};
    if (entry->read(tokens, context)) return true;
    out.resize(before);
    return false;
}

// Comments are stripped first so a semicolon or colon inside one cannot split a declaration.
// Pieces without a colon, and values whose text after ! is not important, are skipped; each other
// declaration goes to ParseProperty, whose result is ignored so one bad declaration never stops
// the rest.
void ParseDeclarationBlock(std::wstring_view text, std::wstring_view baseUrl, std::vector<Declaration>& out) {
    std::wstring stripped = StripCssComments(text);
    std::wstring_view rest = stripped;
    while (!rest.empty()) {
        size_t end = FindCssDelimiter(rest, 0, L";");
        std::wstring_view declaration = rest.substr(0, end);
        // npos makes this the last piece, and substr(0, npos) above took the whole remaining text.
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
        // Only the first colon splits name from value, so a colon inside the value, such as in a
        // URL, stays in the value.
        size_t colon = declaration.find(L':');
        if (colon == std::wstring_view::npos) continue;
        std::wstring_view name = TrimSpace(declaration.substr(0, colon));
        std::wstring_view value = TrimSpace(declaration.substr(colon + 1));
        bool important = false;
        size_t bang = FindCssDelimiter(value, 0, L"!");
        if (bang != std::wstring_view::npos) {
            // Case and spacing around the keyword are ignored: "color: red ! IMPORTANT" gives
            // important red, while "color: red !foo" is dropped entirely.
            if (!EqualsIgnoreCase(TrimSpace(value.substr(bang + 1)), L"important")) continue;
            important = true;
            value = TrimSpace(value.substr(0, bang));
        }
        ParseProperty(name, value, important, baseUrl, out);
    }
}

}  // namespace vx::html
