#pragma once
// The GDI fonts a page's text is drawn with, one per distinct look, and the
// widths of the words measured in them.
#include <windows.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "html/computed_style.h"
#include "wtl/gdi.h"

namespace vx::html {

struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float height() const { return ascent + descent; }
};

class HTMLFont {
public:
    HTMLFont(HFONT font, HDC measuringDc);
    HFONT Handle() const { return font_.Get(); }
    const FontMetrics& Metrics() const { return metrics_; }
    // Width of the text in pixels: for alphabetic scripts the sum of the
    // characters' advances as the font designs them (fractions of a pixel
    // kept, as the text is drawn), read once per block of 256, and of the
    // kerning of the pairs of letters the font names.
    float Width(std::wstring_view text);
    // The advance of each character of the text, as Width sums them.
    void Advances(std::wstring_view text, std::vector<float>& advances);

private:
    // Alphabetic text is measured from the design advances; anything else is
    // measured and drawn as GDI lays it out.
    static bool Simple(std::wstring_view text);
    float Advance(wchar_t c) { return Block(static_cast<unsigned>(c) >> 8)[static_cast<unsigned>(c) & 0xFF]; }
    float Kerning(wchar_t first, wchar_t second);

    vx::win::Font font_;
    HDC dc_;
    FontMetrics metrics_;
    vx::win::Font designFont_;  // the same face at the size of its em square
    float designScale_ = 1;     // pixels per design unit
    using AdvanceBlock = std::array<float, 256>;
    const AdvanceBlock& Block(unsigned high);

    std::array<std::unique_ptr<AdvanceBlock>, 256> blocks_;
    std::optional<std::unordered_map<uint32_t, float>> kerning_;  // by first << 16 | second
    std::vector<bool> kernsAfter_;  // by character: the first of some kerned pair
};

// Fonts by their look. Generic family names map to the system's usual faces;
// the first named family that is installed wins, and faces without a glyph
// are filled in by the system's font linking.
class FontCache {
public:
    FontCache();
    HTMLFont& FontFor(const ComputedStyle& style);

private:
    using Key = std::tuple<const void*, int, int, bool, bool>;
    std::wstring FaceFor(const FontFamilies& families);

    vx::win::MemoryDC dc_;
    std::map<Key, std::unique_ptr<HTMLFont>> fonts_;
    std::map<std::wstring, bool> installed_;
    std::map<const void*, std::pair<FontFamilies, std::wstring>> faces_;
};

}  // namespace vx::html
