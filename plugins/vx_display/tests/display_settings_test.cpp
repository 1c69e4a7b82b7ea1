// The display plug-in's settings without the system: numbers as a profile
// may hold them, and what an apply decides to do from the target and the
// current mode.
#include "display_settings.h"

#include <gtest/gtest.h>

#include "display_config_text.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {
namespace {

CConfigStore Loaded(const std::wstring& xml) {
    CConfigStore store;
    store.Load(xml.c_str());
    return store;
}

TEST(DisplayNumberTest, ReadsTheWholePartOfTheStoredNumber) {
    struct Case {
        const wchar_t* text;
        int number;
    } const cases[] = {{L"1024", 1024}, {L"1024.9", 1024}, {L" 768", 768}, {L"-5.7", -5}, {L"1.5e3", 1500},
                       {L"60Hz", 60},   {L"abc", 0},       {L"", 0},       {L".5", 0},    {L"99999999999", INT_MAX}};
    for (const Case& c : cases) {
        CConfigStore store = Loaded(testing::DisplayConfig(L"1", c.text, L"", L"", L""));
        EXPECT_EQ(GetNumber(store, kWidthPath, 77), c.number) << c.text;
    }
    EXPECT_EQ(GetNumber(Loaded(L"<plugin/>"), kWidthPath, 77), 77) << "absent";
}

TEST(DisplayPlanTest, SwitchesOnlyWhenAskedAndTheModeDiffers) {
    const DISPLAY_MODE current{32, 1024, 768, 60};
    const DISPLAY_MODE other{16, 800, 600, 60};
    struct Case {
        const char* name;
        std::wstring target;
        bool needed;
    } const cases[] = {
        {"another mode", testing::DisplayConfig(1, other), true},
        {"only another depth", testing::DisplayConfig(1, {16, 1024, 768, 60}), true},
        {"the current mode", testing::DisplayConfig(1, current), false},
        {"the current mode, not asked", testing::DisplayConfig(0, current), false},
        {"another mode, not asked", testing::DisplayConfig(0, other), false},
        {"the current mode written with fractions", testing::DisplayConfig(L"1", L"1024.0", L"768", L"32", L"60.2"),
         false},
    };
    for (const Case& c : cases) {
        DisplayModeChange change = PlanDisplayModeChange(Loaded(c.target), current);
        EXPECT_EQ(change.needed, c.needed) << c.name;
        if (!c.needed) continue;
        EXPECT_EQ(change.mode, ModeOfSettings(Loaded(c.target))) << c.name;
        // Until the switch succeeds the backup switches nothing back.
        EXPECT_EQ(change.backup.Values().count(kChangeResolutionPath), 0u) << c.name;
    }
}

// Without a current mode nothing can be compared: an asked switch is made,
// and its backup, not knowing the mode before, switches nothing back.
TEST(DisplayPlanTest, WithoutACurrentModeSwitchesWhenAskedWithAnInertBackup) {
    const DISPLAY_MODE target{16, 800, 600, 60};
    DisplayModeChange change = PlanDisplayModeChange(Loaded(testing::DisplayConfig(1, target)), std::nullopt);
    ASSERT_TRUE(change.needed);
    EXPECT_EQ(change.mode, target);
    EXPECT_EQ(change.backup.Values(), (CConfigStore::ValueMap{{kChangeResolutionPath, L"0"}}));

    EXPECT_FALSE(PlanDisplayModeChange(Loaded(testing::DisplayConfig(0, target)), std::nullopt).needed);
}

TEST(DisplayTextTest, NamesTheResolutionWithItsRateFrom2Hz) {
    EXPECT_EQ(ResolutionText(800, 600, 0), L"800 x 600");
    EXPECT_EQ(ResolutionText(800, 600, 1), L"800 x 600");
    EXPECT_EQ(ResolutionText(800, 600, 2), L"800 x 600 2 " + Translate(L"HZ"));
    EXPECT_EQ(ResolutionText(1024, 768, 60), L"1024 x 768 60 " + Translate(L"HZ"));
}

}  // namespace
}  // namespace vx
