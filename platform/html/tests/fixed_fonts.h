#pragma once
// Fonts of fixed widths for tests that measure where text goes: every
// character is half the font size wide, the ascent is 0.8 of the size and
// the descent 0.2, whatever fonts the machine has.
#include <windows.h>

#include <map>
#include <memory>

#include "html/html_font_source.h"

namespace vx::html::fixture {

class FixedFont : public Font {
public:
    explicit FixedFont(float size) : advance_(size / 2), metrics_{size * 0.8f, size * 0.2f} {}
    // Drawn, if ever, in the system's GUI font; only its widths are fixed.
    HFONT Handle() const override { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
    const FontMetrics& Metrics() const override { return metrics_; }
    float Width(std::wstring_view text) override { return advance_ * static_cast<float>(text.size()); }
    void Advances(std::wstring_view text, std::vector<float>& advances) override { advances.assign(text.size(), advance_); }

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
