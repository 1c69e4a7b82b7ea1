#pragma once
// The system's fonts a page's text is drawn with, one GDI font per distinct
// look, and the widths of the words measured in them.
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
#include "html/html_font_source.h"
#include "wtl/gdi.h"

namespace vx::html {

class GdiFont : public Font {
public:
    GdiFont(HFONT font, HDC measuringDc);
    HFONT Handle() const override { return font_.Get(); }
    const FontMetrics& Metrics() const override { return metrics_; }
    // Width of the text in pixels: for alphabetic scripts the sum of the
    // characters' advances as the font designs them (fractions of a pixel
    // kept, as the text is drawn), read once per block of 256, and of the
    // kerning of the pairs of letters the font names.
    float Width(std::wstring_view text) override;
    void Advances(std::wstring_view text, std::vector<float>& advances) override;
    void DrawOutsideBmp(HDC dc, int x, int y, char32_t codePoint) override;

private:
    // Alphabetic text is measured from the design advances; anything else is
    // measured and drawn as GDI lays it out.
    static bool Simple(std::wstring_view text);
    float Advance(wchar_t c) { return Block(static_cast<unsigned>(c) >> 8)[static_cast<unsigned>(c) & 0xFF]; }
    // The advance of the character that begins at `at`, and its UTF-16 units.
    float CharAdvance(std::wstring_view text, size_t at, size_t& length);
    float Kerning(wchar_t first, wchar_t second);

    vx::win::Font font_;
    HDC dc_;
    FontMetrics metrics_;
    vx::win::Font designFont_;  // the same face at the size of its em square
    float designScale_ = 1;     // pixels per design unit
    using AdvanceBlock = std::array<float, 256>;
    const AdvanceBlock& Block(unsigned high);

    std::array<std::unique_ptr<AdvanceBlock>, 256> blocks_;
    // A character beyond the first plane: its glyph when the font has one,
    // and its advance, in the font or in the one the system falls back to.
    struct OutsideBmpGlyph {
        std::optional<WORD> glyph;
        float advance = 0;
    };
    const OutsideBmpGlyph& OutsideBmp(char32_t codePoint);
    std::unordered_map<char32_t, OutsideBmpGlyph> outsideBmp_;
    std::optional<std::unordered_map<uint32_t, float>> kerning_;  // by first << 16 | second
    std::vector<bool> kernsAfter_;  // by character: the first of some kerned pair
};

// Fonts by their look. Generic family names map to the system's usual faces;
// the first named family that is installed wins, and faces without a glyph
// are filled in by the system's font linking.
class FontCache : public FontSource {
public:
    FontCache();
    GdiFont& FontFor(const ComputedStyle& style) override;

private:
    using Key = std::tuple<const void*, int, int, bool, bool>;
    std::wstring FaceFor(const FontFamilies& families);

    vx::win::MemoryDC dc_;
    std::map<Key, std::unique_ptr<GdiFont>> fonts_;
    std::map<std::wstring, bool> installed_;
    std::map<const void*, std::pair<FontFamilies, std::wstring>> faces_;
};

}  // namespace vx::html
