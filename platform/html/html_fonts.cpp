/*
 * Measures page text with GDI fonts and picks the installed face for each look. FontCache resolves
 * a style's family list to a face once per list, and keeps one GdiFont per size, weight, slant and
 * underline. Each GdiFont reads advances at the font's design size and scales them to pixels. It
 * fills tables of 256 characters, a kerning map and a cache of characters beyond the first plane
 * as text asks for them. Text outside the simple range goes to GDI's own measuring.
 */
#include "html/html_fonts.h"

#include <usp10.h>

#include <cmath>

#include "html/html_text.h"

namespace vx::html {
namespace {

// Any other name passes through unchanged and is then checked as an installed face.
std::wstring GenericFace(const std::wstring& family) {
    if (EqualsIgnoreCase(family, L"sans-serif")) return L"Arial";
    if (EqualsIgnoreCase(family, L"serif")) return L"Times New Roman";
    if (EqualsIgnoreCase(family, L"monospace")) return L"Courier New";
    if (EqualsIgnoreCase(family, L"system")) return L"MS Shell Dlg 2";
    return family;
}

// Returning 0 ends the enumeration at the first face found, which is all FaceFor needs.
int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

GdiFont::GdiFont(HFONT font, HDC measuringDc) : font_(font), dc_(measuringDc) {
    HGDIOBJ old = SelectObject(dc_, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    OUTLINETEXTMETRICW otm{};
    otm.otmSize = sizeof otm;
    const bool outline = GetOutlineTextMetricsW(dc_, sizeof otm, &otm) != 0 && otm.otmEMSquare > 0;
    SelectObject(dc_, old);
    metrics_.ascent = static_cast<float>(tm.tmAscent);
    metrics_.descent = static_cast<float>(tm.tmDescent);
    // Advances at the em square's size are the design's own, free of the
    // rounding to whole pixels that hinting at a small size brings.
    LOGFONTW description{};
    // Only a height given as a negative character height is rescaled. At 16 pixels and an em
    // square of 2048, an advance of 1229 design units measures about 9.6 pixels. If the design
    // font can't be made, designScale_ stays 1.
    if (outline && vx::win::Font::Describe(font, description) && description.lfHeight < 0) {
        const float size = static_cast<float>(-description.lfHeight);
        description.lfHeight = -static_cast<LONG>(otm.otmEMSquare);
        if (designFont_.CreateIndirect(description)) designScale_ = size / static_cast<float>(otm.otmEMSquare);
    }
}

// A block is filled on the first request for it and then kept. For example, 'é' (0x00E9) is entry
// 0xE9 of block 0, read with the rest of 0x0000 to 0x00FF in one GetCharWidth32W call.
const GdiFont::AdvanceBlock& GdiFont::Block(unsigned high) {
    std::unique_ptr<AdvanceBlock>& block = blocks_[high];
    if (!block) {
        block = std::make_unique<AdvanceBlock>();
        INT widths[256] = {};
        const bool design = designFont_.Get() != nullptr;
        HGDIOBJ old = SelectObject(dc_, design ? designFont_.Get() : font_.Get());
        GetCharWidth32W(dc_, high << 8, (high << 8) | 0xFF, widths);
        SelectObject(dc_, old);
        const float scale = design ? designScale_ : 1.0f;
        for (int i = 0; i < 256; ++i) (*block)[i] = static_cast<float>(widths[i]) * scale;
    }
    return *block;
}

bool GdiFont::Simple(std::wstring_view text) {
    // East Asian scripts, which the page's font may not have, come from
    // linked fonts. A character beyond the first plane is measured and drawn
    // on its own (DrawOutsideBmp).
    for (wchar_t c : text)
        if (c >= 0x2E80 && !(IsHighSurrogate(c) || IsLowSurrogate(c))) return false;
    return true;
}

namespace {

// The glyph of a character beyond the first plane in the font selected into
// the DC; none when the font has only its default glyph for it.
std::optional<WORD> GlyphInFont(HDC dc, const std::wstring& pair) {
    SCRIPT_ITEM items[3]{};  // room for two and the end, as the call asks
    int itemCount = 0;
    // A pair that does not itemize as one run is taken as having no glyph here.
    if (FAILED(ScriptItemize(pair.c_str(), 2, 2, nullptr, nullptr, items, &itemCount)) || itemCount != 1)
        return std::nullopt;
    SCRIPT_CACHE cache = nullptr;
    WORD glyphs[2] = {}, clusters[2] = {};
    SCRIPT_VISATTR attributes[2] = {};
    int glyphCount = 0;
    SCRIPT_FONTPROPERTIES properties{};
    properties.cBytes = sizeof(properties);
    // A glyph counts only when shaping gives exactly one glyph and it is not the font's default
    // glyph. A font that would draw a box for the character therefore sends it to the fallback.
    const bool found =
        SUCCEEDED(ScriptShape(dc, &cache, pair.c_str(), 2, 2, &items[0].a, glyphs, clusters, attributes, &glyphCount)) &&
        glyphCount == 1 && SUCCEEDED(ScriptGetFontProperties(dc, &cache, &properties)) &&
        glyphs[0] != properties.wgDefault;
    ScriptFreeCache(&cache);
    return found ? std::optional<WORD>(glyphs[0]) : std::nullopt;
}

// The character as the system lays it out with its font fallback, taking
// the glyph from a font that has it (one box where no font has).
class FallbackLayout {
public:
    FallbackLayout(HDC dc, const std::wstring& pair) {
        const int glyphRoom = 2 * 3 / 2 + 16;  // as the call suggests for two units
        if (FAILED(ScriptStringAnalyse(dc, pair.c_str(), 2, glyphRoom, -1, SSA_GLYPHS | SSA_FALLBACK, 0, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, &analysis_)))
            analysis_ = nullptr;
    }
    ~FallbackLayout() {
        if (analysis_) ScriptStringFree(&analysis_);
    }
    // The destructor frees the analysis, so a copy would free it twice.
    FallbackLayout(const FallbackLayout&) = delete;
    FallbackLayout& operator=(const FallbackLayout&) = delete;

    float Width() const {
        const SIZE* size = analysis_ ? ScriptString_pSize(analysis_) : nullptr;
        return size ? static_cast<float>(size->cx) : 0;
    }
    void Draw(int x, int y) const {
        if (analysis_) ScriptStringOut(analysis_, x, y, 0, nullptr, 0, 0, FALSE);
    }

private:
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

std::wstring PairOf(char32_t codePoint) {
    std::wstring pair;
    AppendCodePoint(codePoint, pair);
    return pair;
}

}  // namespace

const GdiFont::OutsideBmpGlyph& GdiFont::OutsideBmp(char32_t codePoint) {
    auto known = outsideBmp_.find(codePoint);
    if (known != outsideBmp_.end()) return known->second;
    const std::wstring pair = PairOf(codePoint);
    OutsideBmpGlyph found;
    HGDIOBJ old = SelectObject(dc_, font_.Get());
    if (pair.size() == 2) found.glyph = GlyphInFont(dc_, pair);
    if (found.glyph) {
        const bool design = designFont_.Get() != nullptr;
        if (design) SelectObject(dc_, designFont_.Get());
        INT width = 0;
        // The glyph's width is read from the design font when there is one, and scaled like the
        // block advances. The fallback's width is in whole pixels at the page size.
        if (GetCharWidthI(dc_, *found.glyph, 1, nullptr, &width))
            found.advance = static_cast<float>(width) * (design ? designScale_ : 1.0f);
    } else {
        found.advance = FallbackLayout(dc_, pair).Width();
    }
    SelectObject(dc_, old);
    // Misses are stored too, so each code point is shaped once. References into the unordered_map
    // stay valid as it grows.
    return outsideBmp_.emplace(codePoint, found).first->second;
}

void GdiFont::DrawOutsideBmp(HDC dc, int x, int y, char32_t codePoint) {
    const OutsideBmpGlyph& found = OutsideBmp(codePoint);
    if (found.glyph) {
        // ETO_GLYPH_INDEX draws the index in the font selected into dc. That font has to be this
        // one for the glyph drawn to be the one found.
        ExtTextOutW(dc, x, y, ETO_GLYPH_INDEX, nullptr, reinterpret_cast<LPCWSTR>(&*found.glyph), 1, nullptr);
        return;
    }
    const std::wstring pair = PairOf(codePoint);
    if (pair.size() == 2) FallbackLayout(dc, pair).Draw(x, y);
}

float GdiFont::CharAdvance(std::wstring_view text, size_t at, size_t& length) {
    length = CharLength(text, at);
    return length == 2 ? OutsideBmp(PairCodePoint(text[at], text[at + 1])).advance : Advance(text[at]);
}

float GdiFont::Kerning(wchar_t first, wchar_t second) {
    if (!kerning_) {
        kerning_.emplace();
        const bool design = designFont_.Get() != nullptr;
        HGDIOBJ old = SelectObject(dc_, design ? designFont_.Get() : font_.Get());
        std::vector<KERNINGPAIR> pairs(GetKerningPairsW(dc_, 0, nullptr));
        // The first call asks only for the count and the second fills the pairs. The vector
        // shrinks to the count the second call returns.
        if (!pairs.empty()) pairs.resize(GetKerningPairsW(dc_, static_cast<DWORD>(pairs.size()), pairs.data()));
        SelectObject(dc_, old);
        const float scale = design ? designScale_ : 1.0f;
        // One flag per UTF-16 unit lets most characters skip the map lookup. Zero amounts are left
        // out, so a font without kerning answers 0 at once. For example, 'A' then 'V' looks up key
        // 0x00410056.
        kernsAfter_.assign(0x10000, false);
        for (const KERNINGPAIR& pair : pairs) {
            if (pair.iKernAmount == 0) continue;
            (*kerning_)[static_cast<uint32_t>(pair.wFirst) << 16 | pair.wSecond] = static_cast<float>(pair.iKernAmount) * scale;
            kernsAfter_[pair.wFirst] = true;
        }
    }
    if (!kernsAfter_[static_cast<uint16_t>(first)]) return 0;
    auto found = kerning_->find(static_cast<uint32_t>(first) << 16 | static_cast<uint32_t>(second));
    return found == kerning_->end() ? 0 : found->second;
}

float GdiFont::Width(std::wstring_view text) {
    // Text with any character outside the simple range is measured as a whole by GDI, in whole
    // pixels and with font linking.
    if (!Simple(text)) {
        HGDIOBJ old = SelectObject(dc_, font_.Get());
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
        SelectObject(dc_, old);
        return static_cast<float>(size.cx);
    }
    float width = 0;
    for (size_t i = 0, length; i < text.size(); i += length) {
        width += CharAdvance(text, i, length);
        // Kerning between a character and the next one is added once. So "AV" measures advance(A)
        // + kerning(A, V) + advance(V).
        if (i + length < text.size()) width += Kerning(text[i], text[i + length]);
    }
    return width;
}

void GdiFont::Advances(std::wstring_view text, std::vector<float>& advances) {
    advances.clear();
    if (!Simple(text)) return;
    advances.reserve(text.size());
    for (size_t i = 0, length; i < text.size(); i += length) {
        const float advance = CharAdvance(text, i, length);
        // The kerning goes into the left character's advance, and the second unit of a pair gets
        // 0. This way the entries sum to Width and line up with the text's units.
        advances.push_back(advance + (i + length < text.size() ? Kerning(text[i], text[i + length]) : 0));
        if (length == 2) advances.push_back(0);
    }
}

FontCache::FontCache() = default;

std::wstring FontCache::FaceFor(const FontFamilies& families) {
    // Faces are cached by the address of the family list. Each face name is checked with
    // EnumFontFamiliesExW only once, shared across all lists in installed_.
    auto known = faces_.find(families.get());
    if (known != faces_.end()) return known->second.second;
    std::wstring chosen;
    for (const std::wstring& family : *families) {
        std::wstring face = GenericFace(family);
        auto seen = installed_.find(face);
        if (seen == installed_.end()) {
            LOGFONTW query{};
            query.lfCharSet = DEFAULT_CHARSET;
            lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
            bool found = false;
            EnumFontFamiliesExW(dc_.Get(), &query, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
            seen = installed_.emplace(face, found).first;
        }
        if (seen->second) {
            chosen = face;
            break;
        }
    }
    // When no face is installed, or the list is empty, the dialog face is used.
    if (chosen.empty()) chosen = L"MS Shell Dlg 2";
    faces_[families.get()] = {families, chosen};  // the list is held so its address stays unique
    return chosen;
}

GdiFont& FontCache::FontFor(const ComputedStyle& style) {
    // The size is rounded, so 13.5 and 14 share one font. The map keeps each font at a fixed
    // address, so a returned reference stays valid as more fonts are added.
    const int size = static_cast<int>(std::lround(style.fontSize));
    Key key{style.fontFamily.get(), size, style.fontWeight, style.fontStyle == FontStyle::Italic, style.underline};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return *found->second;
    LOGFONTW description{};
    description.lfHeight = -size;
    description.lfWeight = style.fontWeight;
    description.lfItalic = style.fontStyle == FontStyle::Italic;
    description.lfUnderline = style.underline;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(description.lfFaceName, FaceFor(style.fontFamily).c_str(), LF_FACESIZE);
    auto font = std::make_unique<GdiFont>(CreateFontIndirectW(&description), dc_.Get());
    return *fonts_.emplace(key, std::move(font)).first->second;
}

}  // namespace vx::html
