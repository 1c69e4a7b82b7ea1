#pragma once
// The GDI fonts a page's text is drawn with, one per distinct look, and the
// widths of the words measured in them.
#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "html/computed_style.h"
#include "wtl/gdi.h"

namespace vx::html {

struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float height() const { return ascent + descent; }
};

class HtmlFont {
public:
    HtmlFont(HFONT font, HDC measuringDc);
    HFONT Handle() const { return font_.Get(); }
    const FontMetrics& Metrics() const { return metrics_; }
    // Width of the text in pixels as GDI draws it: for alphabetic scripts the
    // sum of the characters' advances, read from the font once per block of 256.
    float Width(std::wstring_view text);

private:
    vx::win::Font font_;
    HDC dc_;
    FontMetrics metrics_;
    using Advances = std::array<float, 256>;
    const Advances& Block(unsigned high);

    std::array<std::unique_ptr<Advances>, 256> blocks_;
};

// Fonts by their look. Generic family names map to the system's usual faces;
// the first named family that is installed wins, and faces without a glyph
// are filled in by the system's font linking.
class FontCache {
public:
    FontCache();
    HtmlFont& FontFor(const ComputedStyle& style);

private:
    using Key = std::tuple<const void*, int, int, bool, bool>;
    std::wstring FaceFor(const FontFamilies& families);

    vx::win::MemoryDC dc_;
    std::map<Key, std::unique_ptr<HtmlFont>> fonts_;
    std::map<std::wstring, bool> installed_;
    std::map<const void*, std::pair<FontFamilies, std::wstring>> faces_;
};

}  // namespace vx::html
