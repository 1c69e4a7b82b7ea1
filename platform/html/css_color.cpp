/*
 * Turns one CSS value token into a Color. Hash tokens are read as three or six hex digits, rgb()
 * and rgba() functions have their arguments tokenized again and rounded into channels, and
 * identifiers are matched without regard to case against transparent and a table of names. Each
 * parser returns false without touching the colour it was given, so a caller can try other
 * readings of the same token.
 */
#include "html/css_color.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "html/html_text.h"

namespace vx::html {
namespace {

using Kind = ValueToken::Kind;

// rgb packs red, green and blue one byte each, red highest, the layout FromRgb unpacks.
struct NamedColor {
    std::wstring_view name;
    uint32_t rgb;
};

constexpr NamedColor kNamedColors[] = {
    {L"black", 0x000000}, {L"silver", 0xC0C0C0}, {L"gray", 0x808080}, {L"grey", 0x808080},
    {L"white", 0xFFFFFF}, {L"maroon", 0x800000}, {L"red", 0xFF0000}, {L"purple", 0x800080},
    {L"fuchsia", 0xFF00FF}, {L"magenta", 0xFF00FF}, {L"green", 0x008000}, {L"lime", 0x00FF00},
    {L"olive", 0x808000}, {L"yellow", 0xFFFF00}, {L"navy", 0x000080}, {L"blue", 0x0000FF},
    {L"teal", 0x008080}, {L"aqua", 0x00FFFF}, {L"cyan", 0x00FFFF}, {L"orange", 0xFFA500},
    {L"darkgray", 0xA9A9A9}, {L"darkgrey", 0xA9A9A9}, {L"lightgray", 0xD3D3D3}, {L"lightgrey", 0xD3D3D3},
    {L"dimgray", 0x696969}, {L"dimgrey", 0x696969}, {L"gainsboro", 0xDCDCDC}, {L"whitesmoke", 0xF5F5F5},
    {L"brown", 0xA52A2A}, {L"pink", 0xFFC0CB}, {L"gold", 0xFFD700}, {L"beige", 0xF5F5DC},
    {L"ivory", 0xFFFFF0}, {L"khaki", 0xF0E68C}, {L"lavender", 0xE6E6FA}, {L"darkblue", 0x00008B},
    {L"darkred", 0x8B0000}, {L"darkgreen", 0x006400}, {L"darkcyan", 0x008B8B}, {L"lightblue", 0xADD8E6},
    {L"lightyellow", 0xFFFFE0}, {L"lightgreen", 0x90EE90}, {L"lightcyan", 0xE0FFFF}, {L"skyblue", 0x87CEEB},
    {L"steelblue", 0x4682B4}, {L"lightsteelblue", 0xB0C4DE}, {L"royalblue", 0x4169E1},
    {L"cornflowerblue", 0x6495ED}, {L"dodgerblue", 0x1E90FF}, {L"deepskyblue", 0x00BFFF},
    {L"midnightblue", 0x191970}, {L"slategray", 0x708090}, {L"slategrey", 0x708090},
    {L"darkslategray", 0x2F4F4F}, {L"darkslategrey", 0x2F4F4F}, {L"indigo", 0x4B0082}, {L"violet", 0xEE82EE},
    {L"coral", 0xFF7F50}, {L"salmon", 0xFA8072}, {L"tomato", 0xFF6347}, {L"orangered", 0xFF4500},
    {L"darkorange", 0xFF8C00}, {L"crimson", 0xDC143C}, {L"firebrick", 0xB22222}, {L"chocolate", 0xD2691E},
    {L"tan", 0xD2B48C}, {L"wheat", 0xF5DEB3}, {L"snow", 0xFFFAFA}, {L"linen", 0xFAF0E6},
    {L"aliceblue", 0xF0F8FF}, {L"honeydew", 0xF0FFF0}, {L"azure", 0xF0FFFF}, {L"seashell", 0xFFF5EE},
    {L"oldlace", 0xFDF5E6}, {L"seagreen", 0x2E8B57}, {L"forestgreen", 0x228B22}, {L"limegreen", 0x32CD32},
    {L"olivedrab", 0x6B8E23}, {L"cadetblue", 0x5F9EA0},
};

// Always opaque; each cast keeps the low eight bits of its shift, so 0x123456 gives r 0x12, g
// 0x34, b 0x56.
Color FromRgb(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// A three-digit form repeats each digit as it goes, so f80 builds 0xFF, then 0xFF88, then
// 0xFF8800. Any other length, or any character HexDigitValue rejects, fails before color is
// written.
bool ParseHexColor(std::wstring_view hex, Color& color) {
    if (hex.size() != 3 && hex.size() != 6) return false;
    uint32_t rgb = 0;
    for (wchar_t c : hex) {
        int digit = HexDigitValue(c);
        if (digit < 0) return false;
        rgb = rgb * 16 + static_cast<uint32_t>(digit);
        if (hex.size() == 3) rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    color = FromRgb(rgb);
    return true;
}

// Clamps to 0..255, then adds 0.5 before truncating so values round half up: 127.5 gives 128, -20
// gives 0, 300 gives 255.
uint8_t ClampChannel(double value) { return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5); }

// rgb(r, g, b) and rgba(r, g, b, a), channels as numbers or percentages.
bool ParseRgbFunction(const ValueToken& token, Color& color) {
    if (token.text != L"rgb" && token.text != L"rgba") return false;
    // The argument text is tokenized again; commas and slashes are skipped, so separators are
    // neither required nor checked, and any other non-number token fails the whole function.
    std::vector<ValueToken> args = TokenizeCssValue(token.args);
    std::vector<const ValueToken*> numbers;
    for (const ValueToken& arg : args) {
        if (arg.kind == Kind::Comma || arg.kind == Kind::Slash) continue;
        if (arg.kind != Kind::Number) return false;
        numbers.push_back(&arg);
    }
    // Either function name accepts three channels, or three channels plus alpha.
    if (numbers.size() != 3 && numbers.size() != 4) return false;
    uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const ValueToken& n = *numbers[static_cast<size_t>(i)];
        // A percentage scales to 255, so 50% gives 127.5 and then 128; any unit other than % or
        // none fails.
        if (n.unit == L"%") channels[i] = ClampChannel(n.number * 255.0 / 100.0);
        else if (n.unit.empty()) channels[i] = ClampChannel(n.number);
        else return false;
    }
    uint8_t alpha = 255;
    if (numbers.size() == 4) {
        const ValueToken& a = *numbers[3];
        // A plain alpha is a fraction of one: 0.5 gives 127.5, then 128, the same as 50%.
        if (a.unit == L"%") alpha = ClampChannel(a.number * 255.0 / 100.0);
        else if (a.unit.empty()) alpha = ClampChannel(a.number * 255.0);
        else return false;
    }
    color = {channels[0], channels[1], channels[2], alpha};
    return true;
}

}  // namespace

// transparent is tested before the table and is the only name giving alpha 0; every name compares
// without regard to case, and any token kind other than hash, function or identifier is not a
// colour.
bool ParseColorToken(const ValueToken& token, Color& color) {
    if (token.kind == Kind::Hash) return ParseHexColor(token.text, color);
    if (token.kind == Kind::Function) return ParseRgbFunction(token, color);
    if (token.kind != Kind::Ident) return false;
    if (EqualsIgnoreCase(token.text, L"transparent")) {
        color = {0, 0, 0, 0};
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(token.text, named.name)) {
            color = FromRgb(named.rgb);
            return true;
        }
    }
    return false;
}

}  // namespace vx::html
