#pragma once
// The style of one element after the cascade: every length in pixels except
// percentages and auto, which only layout can resolve.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx::html {

enum class LengthUnit : uint8_t { Px, Percent, Auto, Number };

struct Length {
    float value = 0;
    LengthUnit unit = LengthUnit::Px;

    static Length Px(float v) { return {v, LengthUnit::Px}; }
    static Length Percent(float v) { return {v, LengthUnit::Percent}; }
    static Length Auto() { return {0, LengthUnit::Auto}; }
    bool IsAuto() const { return unit == LengthUnit::Auto; }
    bool operator==(const Length&) const = default;
};

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;  // a = 0: transparent
    bool operator==(const Color&) const = default;
};

enum class Display : uint8_t { Inline, Block, InlineBlock, ListItem, Table, TableRow, TableCell, None };
enum class BorderStyle : uint8_t { None, Solid };
enum class Visibility : uint8_t { Visible, Hidden };
enum class BackgroundRepeat : uint8_t { Repeat, RepeatX, RepeatY, NoRepeat };
enum class FontStyle : uint8_t { Normal, Italic };
enum class TextAlign : uint8_t { Left, Right, Center, Justify };
enum class VerticalAlign : uint8_t { Baseline, Top, Middle, Bottom, TextTop, TextBottom, Sub, Super };
enum class WhiteSpace : uint8_t { Normal, NoWrap, Pre };
// What shows where a line is cut at the edge of a box that clips.
enum class TextOverflow : uint8_t { Clip, Ellipsis };
enum class Cursor : uint8_t { Auto, Default, Pointer, Text, Wait, Progress, Move, Help, Crosshair, NotAllowed };
enum class Overflow : uint8_t { Visible, Hidden, Scroll, Auto };
// What an element does on its own when the user works it.
enum class Behavior : uint8_t { None, Button, Listview, Select, Expandable };
enum class Float : uint8_t { None, Left, Right };
// Which floats a block moves below.
enum class Clear : uint8_t { None, Left, Right, Both };

enum Side { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };

constexpr float kDefaultFontSize = 12.0f;  // 9pt

// Font names in order of preference; shared, as most elements inherit theirs.
using FontFamilies = std::shared_ptr<const std::vector<std::wstring>>;
FontFamilies DefaultFontFamilies();

struct ComputedStyle {
    Display display = Display::Inline;
    Length width = Length::Auto();
    Length height = Length::Auto();
    Length minWidth;
    Length minHeight;
    Length margin[4];   // kTop, kRight, kBottom, kLeft; may be auto
    Length padding[4];
    float borderWidth[4] = {0, 0, 0, 0};  // 0 where the style is none
    BorderStyle borderStyle[4] = {BorderStyle::None, BorderStyle::None, BorderStyle::None, BorderStyle::None};
    Color borderColor[4];
    Visibility visibility = Visibility::Visible;
    Color color;
    Color backgroundColor = {0, 0, 0, 0};
    std::wstring backgroundImage;  // resolved URL; empty: none
    BackgroundRepeat backgroundRepeat = BackgroundRepeat::Repeat;
    Length backgroundPositionX = Length::Percent(0);
    Length backgroundPositionY = Length::Percent(0);
    FontFamilies fontFamily = DefaultFontFamilies();
    float fontSize = kDefaultFontSize;  // px
    int fontWeight = 400;
    FontStyle fontStyle = FontStyle::Normal;
    TextAlign textAlign = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Baseline;
    Length lineHeight = Length::Auto();  // Auto: normal; Number: times the font size; else px
    WhiteSpace whiteSpace = WhiteSpace::Normal;
    bool underline = false;
    TextOverflow textOverflow = TextOverflow::Clip;
    Cursor cursor = Cursor::Auto;
    Overflow overflowX = Overflow::Visible;
    Overflow overflowY = Overflow::Visible;
    Behavior behavior = Behavior::None;
    Float floating = Float::None;
    Clear clear = Clear::None;

    // Font families compare by their shared list, not by its names.
    bool operator==(const ComputedStyle&) const = default;
};

}  // namespace vx::html
