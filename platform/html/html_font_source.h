#pragma once
// What the engine measures and draws text with: a font for each look of a
// page's text, given to the engine by its owner. The window uses the
// system's fonts (html_fonts.h); a test may give fonts of fixed widths.
#include <windows.h>

#include <string_view>
#include <vector>

#include "html/computed_style.h"

namespace vx::html {

struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float height() const { return ascent + descent; }
};

class Font {
public:
    virtual ~Font() = default;
    // The GDI font the text is drawn with.
    virtual HFONT Handle() const = 0;
    virtual const FontMetrics& Metrics() const = 0;
    // Width of the text in pixels, fractions kept.
    virtual float Width(std::wstring_view text) = 0;
    // The advance of each UTF-16 unit of the text, as Width sums them: a
    // surrogate pair's advance on its first unit, 0 on its second. Empty
    // when the text is drawn as the system lays it out.
    virtual void Advances(std::wstring_view text, std::vector<float>& advances) = 0;
    // Draws one character beyond the first plane with its top left at (x, y)
    // in the text colour. GDI may draw the two units of such a character as
    // two, so it is drawn on its own: by its glyph where the font has one,
    // else from the font the system falls back to.
    virtual void DrawOutsideBmp(HDC dc, int x, int y, char32_t codePoint) = 0;
};

class FontSource {
public:
    virtual ~FontSource() = default;
    // The font of a style's look; it lives as long as the source.
    virtual Font& FontFor(const ComputedStyle& style) = 0;
};

}  // namespace vx::html
