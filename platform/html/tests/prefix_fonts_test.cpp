// The fonts every window under test is drawn with. The dialogs ask for "MS Shell
// Dlg" and "MS Shell Dlg 2", the caption buttons for Marlett, the skin and the
// program's pages for "Segoe UI", Tahoma, sans-serif; each must come out as the
// same font file on every machine the tests run on, the one Windows uses, so
// that a machine's own fonts can never change what a picture shows or whether a
// caption fits.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "html/computed_style.h"
#include "html/html_fonts.h"

namespace {

struct DrawnFace {
    std::wstring family;    // the family of the font file drawn with
    std::wstring fullName;  // the file's own full name
};

DrawnFace FaceDrawnWith(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    std::vector<char> buffer(GetOutlineTextMetricsW(dc, 0, nullptr));
    DrawnFace drawn;
    if (!buffer.empty()) {
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        GetOutlineTextMetricsW(dc, static_cast<UINT>(buffer.size()), metrics);
        drawn.family = reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<size_t>(metrics->otmpFamilyName));
        drawn.fullName = reinterpret_cast<const wchar_t*>(buffer.data() + reinterpret_cast<size_t>(metrics->otmpFullName));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return drawn;
}

DrawnFace FaceDrawnFor(const std::wstring& requested) {
    LOGFONTW description{};
    description.lfHeight = -11;
    description.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(description.lfFaceName, requested.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&description);
    DrawnFace drawn = FaceDrawnWith(font);
    DeleteObject(font);
    return drawn;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Wine's Tahoma, as Windows gives the dialog faces, and for any face the prefix
// lacks: a machine's own fonts (Liberation, Noto, URW...) never stand in.
TEST(PrefixFontsTest, DialogFacesAndMissingFacesAreWinesTahoma) {
    for (const wchar_t* requested :
         {L"MS Shell Dlg", L"MS Shell Dlg 2", L"Tahoma", L"Arial", L"Segoe UI", L"Helvetica", L"No Such Face"}) {
        SCOPED_TRACE(Narrow(requested));
        EXPECT_EQ(FaceDrawnFor(requested).fullName, L"Wine Tahoma Regular");
    }
}

TEST(PrefixFontsTest, CaptionButtonsAreDrawnWithMarlett) {
    EXPECT_EQ(FaceDrawnFor(L"Marlett").family, L"Marlett");
}

// The page engine takes the first family of a list that is installed: the
// skin's list ends up at Tahoma, and so do a lone generic family and a face no
// machine has.
TEST(PrefixFontsTest, PageFamilyListsResolveToTahoma) {
    const std::vector<std::vector<std::wstring>> lists = {
        {L"Segoe UI", L"Tahoma", L"sans-serif"},
        {L"sans-serif"},
        {L"No Such Face"},
    };
    vx::html::FontCache fonts;
    for (const std::vector<std::wstring>& list : lists) {
        SCOPED_TRACE(Narrow(list.front()));
        vx::html::ComputedStyle style;
        style.fontFamily = std::make_shared<const std::vector<std::wstring>>(list);
        EXPECT_EQ(FaceDrawnWith(fonts.FontFor(style).Handle()).fullName, L"Wine Tahoma Regular");
    }
}

}  // namespace
