#pragma once
// Style declarations: the properties the engine knows, their values as
// written, and the reader of declaration blocks ("name: value; ...").
// Shorthands (margin, border, background, font, ...) are expanded into their
// longhands as they are read, so the cascade deals with longhands only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/computed_style.h"

namespace vx::html {

enum class Property : uint8_t {
    Display,
    Width, Height, MinWidth, MinHeight,
    MarginTop, MarginRight, MarginBottom, MarginLeft,
    PaddingTop, PaddingRight, PaddingBottom, PaddingLeft,
    BorderTopWidth, BorderRightWidth, BorderBottomWidth, BorderLeftWidth,
    BorderTopStyle, BorderRightStyle, BorderBottomStyle, BorderLeftStyle,
    BorderTopColor, BorderRightColor, BorderBottomColor, BorderLeftColor,
    Visibility, Color,
    BackgroundColor, BackgroundImage, BackgroundRepeat, BackgroundPositionX, BackgroundPositionY,
    FontFamily, FontSize, FontWeight, FontStyle,
    TextAlign, VerticalAlign, LineHeight, WhiteSpace, TextDecoration, TextOverflow,
    Cursor, OverflowX, OverflowY, Behavior, Float, Clear,
    Count
};
constexpr size_t kPropertyCount = static_cast<size_t>(Property::Count);

enum class SpecifiedUnit : uint8_t { Px, Pt, Em, Percent, Number };

// A value as declared, before it is computed for an element.
struct CssValue {
    enum class Kind : uint8_t {
        Keyword,       // keyword: the enumerator of the property's type; for font-weight 1 bolder, 2 lighter
        Length,        // number + unit
        Auto,          // auto, or normal for line-height
        Color,
        CurrentColor,
        Url,           // text: the address, resolved; empty for none
        Families,      // font-family list
        Inherit,
        Initial,
    };
    Kind kind = Kind::Initial;
    int keyword = 0;
    float number = 0;
    SpecifiedUnit unit = SpecifiedUnit::Px;
    vx::html::Color color;
    std::wstring text;
    FontFamilies families;
};

struct Declaration {
    Property property;
    bool important = false;
    CssValue value;
};

// Reads one property, appending its longhand declarations; false (nothing
// appended) when the property is unknown or its value is not valid for it.
// Relative addresses in url() are resolved against baseUrl.
bool ParseProperty(std::wstring_view name, std::wstring_view value, bool important, std::wstring_view baseUrl,
                   std::vector<Declaration>& out);

// Reads a declaration block; declarations that do not parse are left out.
void ParseDeclarationBlock(std::wstring_view text, std::wstring_view baseUrl, std::vector<Declaration>& out);

}  // namespace vx::html
