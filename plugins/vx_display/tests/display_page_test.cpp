// The display plug-in's page on a host window on the tests' virtual desktop,
// through the plug-in's exports: the driver's modes it lists, the stored mode
// it shows, and the choice made on it read back through PluginSaveConfig and
// PluginGetConfig.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "combo_box_text.h"
#include "display_config_text.h"
#include "display_resources.h"
#include "page_host.h"
#include "plugin_library.h"
#include "screenshot.h"
#include "wtl/combo_box.h"

namespace vx::testing {
namespace {

using vx::win::ComboBox;
using vx::win::Window;

void Choose(ComboBox list, const std::wstring& text) { list.SetCurSel(list.FindStringExact(-1, text)); }

class DisplayPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        // Wholly on the virtual desktop, so that its picture shows it.
        host.Move(RECT{20, 20, 680, 460});
    }

    Window Open(const std::wstring& xml, DWORD languageId = 1033) {
        Window page(plugin.CreateConfigWindow(host.Handle(), xml, languageId));
        page.Show(SW_SHOW);
        return page;
    }
    static ComboBox Resolutions(Window page) { return ComboBox(page.Item(IDC_RESOLUTION_LIST)); }
    static ComboBox Depths(Window page) { return ComboBox(page.Item(IDC_COLOR_DEPTH_LIST)); }

    PageHost host;
    PluginLibrary plugin{BuiltPluginPath()};
};

// The driver lists each resolution once per colour depth (and the registry's
// and the current mode besides); the page shows each once.
TEST_F(DisplayPageTest, ListsEachResolutionAndDepthOnceInTheDriversOrder) {
    Window page = Open(L"");
    ASSERT_TRUE(page.IsWindow());
    std::vector<std::wstring> resolutions, depths;
    auto addOnce = [](std::vector<std::wstring>& list, const std::wstring& text) {
        for (const std::wstring& item : list)
            if (item == text) return;
        list.push_back(text);
    };
    size_t modes = 0;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    for (DWORD number = ENUM_REGISTRY_SETTINGS; ::EnumDisplaySettingsW(nullptr, number, &mode); ++number, ++modes) {
        if (mode.dmBitsPerPel < 8) continue;
        addOnce(resolutions, std::to_wstring(mode.dmPelsWidth) + L" x " + std::to_wstring(mode.dmPelsHeight) + L" " +
                                 std::to_wstring(mode.dmDisplayFrequency) + L" Hz");
        addOnce(depths, std::to_wstring(mode.dmBitsPerPel) + L" bit");
    }
    ASSERT_GT(modes, resolutions.size() + 2) << "the driver repeats resolutions";
    EXPECT_EQ(ComboItems(Resolutions(page)), resolutions);
    EXPECT_EQ(ComboItems(Depths(page)), depths);
    EXPECT_GE(depths.size(), 2u);
    for (const wchar_t* shown : {L"800 x 600 60 Hz", L"1024 x 768 60 Hz"})
        EXPECT_NE(Resolutions(page).FindStringExact(-1, shown), CB_ERR) << shown;

    // Empty settings: the current mode, the switch off and its group greyed but its frame.
    EXPECT_EQ(SelectedComboText(Resolutions(page)), L"1024 x 768 60 Hz");
    EXPECT_EQ(SelectedComboText(Depths(page)), L"32 bit");
    EXPECT_EQ(page.Item(IDC_CHANGE_DISPLAY_MODE).Send(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_FALSE(Resolutions(page).IsEnabled());
    EXPECT_TRUE(page.Item(IDC_DISPLAY_GROUP).IsEnabled());
    EXPECT_TRUE(page.Item(IDC_CHANGE_DISPLAY_MODE).IsEnabled());
}

TEST_F(DisplayPageTest, TheChoiceMadeOnThePageReadsBackThroughTheExports) {
    Window page = Open(DisplayConfig(1, {16, 800, 600, 60}));
    EXPECT_EQ(SelectedComboText(Resolutions(page)), L"800 x 600 60 Hz");
    EXPECT_EQ(SelectedComboText(Depths(page)), L"16 bit");
    EXPECT_EQ(page.Item(IDC_CHANGE_DISPLAY_MODE).Send(BM_GETCHECK), BST_CHECKED);
    EXPECT_TRUE(Resolutions(page).IsEnabled());
    host.RedrawAll();
    SaveScreenshot(host.Handle(), L"display_page.png");

    Choose(Resolutions(page), L"1024 x 768 60 Hz");
    Choose(Depths(page), L"32 bit");
    page.Item(IDC_CHANGE_DISPLAY_MODE).Send(BM_CLICK);
    EXPECT_FALSE(Resolutions(page).IsEnabled());
    EXPECT_TRUE(plugin.SaveConfig());
    std::wstring saved = plugin.GetConfig().value_or(L"");
    EXPECT_EQ(ValuesOf(saved), ModeValues(L"0", {32, 1024, 768, 60}));
    EXPECT_EQ(ModeNow(), (DISPLAY_MODE{32, 1024, 768, 60})) << "the page switches no mode";
}

// A stored rate the list lacks: below 2 Hz (the driver's default) the first
// rate of the resolution is shown, otherwise no resolution; a depth the list
// lacks shows none. A size or rate is never taken for one it only begins. The
// page saved unchanged keeps the stored numbers as they came.
TEST_F(DisplayPageTest, AStoredModeTheListLacksSelectsWhatMatches) {
    struct Case {
        std::wstring settings;
        const wchar_t* resolution;
        const wchar_t* depth;
    } const cases[] = {
        {DisplayConfig(L"1", L"800", L"600", L"16", L"0"), L"800 x 600 60 Hz", L"16 bit"},
        {DisplayConfig(L"1", L"800.9", L"600", L"32", L"1"), L"800 x 600 60 Hz", L"32 bit"},
        {DisplayConfig(L"1", L"800", L"600", L"24", L"75"), L"(none)", L"(none)"},
        {DisplayConfig(L"1", L"800", L"600", L"32", L"6"), L"(none)", L"32 bit"},
        {DisplayConfig(L"1", L"1024", L"76", L"32", L"0"), L"(none)", L"32 bit"},
    };
    Window page = Open(L"");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings.begin(), c.settings.end()));
        EXPECT_TRUE(plugin.SetConfig(c.settings));
        EXPECT_EQ(SelectedComboText(Resolutions(page)), c.resolution);
        EXPECT_EQ(SelectedComboText(Depths(page)), c.depth);
        EXPECT_TRUE(plugin.SaveConfig());
        EXPECT_EQ(ValuesOf(plugin.GetConfig()), ValuesOf(c.settings));
    }
}

TEST_F(DisplayPageTest, TextsFollowTheLanguageAndTheGroupGrowsWithThePage) {
    Window page = Open(L"", 1049);
    EXPECT_EQ(page.Item(IDC_DISPLAY_GROUP).Text(), L"Параметры экрана");
    EXPECT_EQ(page.Item(IDC_CHANGE_DISPLAY_MODE).Text(), L"Изменить разрешение экрана");
    EXPECT_EQ(page.Item(IDC_COLOR_DEPTH_LABEL).Text(), L"Глубина цвета");
    EXPECT_EQ(SelectedComboText(Depths(page)), L"32 бит");

    auto width = [&](int id) {
        RECT rect = page.Item(id).RectInParent();
        return rect.right - rect.left;
    };
    const LONG group = width(IDC_DISPLAY_GROUP), list = width(IDC_RESOLUTION_LIST);
    RECT rect = page.RectInParent();
    rect.right += 100;
    page.Move(rect);
    EXPECT_EQ(width(IDC_DISPLAY_GROUP), group + 100);
    EXPECT_EQ(width(IDC_RESOLUTION_LIST), list);
}

}  // namespace
}  // namespace vx::testing
