#pragma once
// Fonts of fixed widths for tests that measure where text goes: every
// character (a surrogate pair is one) is half the font size wide, the ascent
// is 0.8 of the size and the descent 0.2, whatever fonts the machine has.
#include <windows.h>

#include <map>
#include <memory>

#include "html/html_font_source.h"
#include "html/html_text.h"

namespace vx::html::fixture {

class FixedFont : public Font {
public:
    explicit FixedFont(float size) : advance_(size / 2), metrics_{size * 0.8f, size * 0.2f} {}
    // Drawn, if ever, in the system's GUI font; only its widths are fixed.
    HFONT Handle() const override { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
    const FontMetrics& Metrics() const override { return metrics_; }
    float Width(std::wstring_view text) override {
        float width = 0;
        for (size_t i = 0; i < text.size(); i += CharLength(text, i)) width += advance_;
        return width;
    }
    void Advances(std::wstring_view text, std::vector<float>& advances) override {
        advances.clear();
        for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
            advances.push_back(advance_);
            if (CharLength(text, i) == 2) advances.push_back(0);
        }
    }
    // Drawn as the font's default glyph.
    void DrawOutsideBmp(HDC dc, int x, int y, char32_t) override {
        const WORD defaultGlyph = 0;
        ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(&defaultGlyph), 1, nullptr);
    }

private:
    float advance_;
    FontMetrics metrics_;
};

class FixedFonts : public FontSource {
public:
    Font& FontFor(const ComputedStyle& style) override {
        std::unique_ptr<FixedFont>& font = fonts_[style.fontSize];
        if (!font) font = std::make_unique<FixedFont>(style.fontSize);
        return *font;
    }

private:
    std::map<float, std::unique_ptr<FixedFont>> fonts_;
};

}  // namespace vx::html::fixture
