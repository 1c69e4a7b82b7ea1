// The program's own pages (about box, current configuration, profile header)
// look like the skin's: every colour they use is one of the skin's, and every
// font size one of the skin's type scale, in pixels.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "html_windows/page_text.h"
#include "resources/ui_resources.h"
#include "temp_dir.h"
#include "ui_test_support.h"

namespace vx {
namespace {

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        std::string value = (*it)[1].str();
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        found.insert(value);
    }
    return found;
}

// "#1e293b" and the like.
std::set<std::string> Colours(const std::string& css) { return Matches(css, std::regex("(#[0-9a-fA-F]{6}|#[0-9a-fA-F]{3})\\b")); }

// The size of each font-size and font declaration, with its unit: "12px", "9pt".
std::set<std::string> FontSizes(const std::string& css) {
    return Matches(css, std::regex("font(?:-size)?\\s*:[^;}]*?(\\d+(?:\\.\\d+)?(?:px|pt|em|%))"));
}

TEST(PageLook, TheProgramsOwnPagesUseTheSkinsPaletteAndTypeScale) {
    const std::string skin = testing::ReadBytes(uitest::SkinFolder() + L"style.css");
    const std::set<std::string> palette = Colours(skin);
    const std::set<std::string> scale = FontSizes(skin);
    ASSERT_GE(palette.size(), 10u);
    ASSERT_EQ(scale, (std::set<std::string>{"11px", "12px", "13px", "14px", "18px"}));
    struct Page {
        const char* name;
        unsigned id;
    } pages[] = {{"about box", IDH_ABOUT}, {"current configuration", IDH_CONFIG_VIEW}, {"profile header", IDH_PROFILE_HEADER}};
    for (const Page& page : pages) {
        const std::string html = ReadHtmlResource(page.id);
        ASSERT_FALSE(html.empty()) << page.name;
        for (const std::string& colour : Colours(html)) EXPECT_TRUE(palette.count(colour)) << page.name << ": " << colour;
        const std::set<std::string> sizes = FontSizes(html);
        EXPECT_FALSE(sizes.empty()) << page.name;
        for (const std::string& size : sizes) EXPECT_TRUE(scale.count(size)) << page.name << ": " << size;
    }
}

}  // namespace
}  // namespace vx
