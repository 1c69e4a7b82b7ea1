// The built display plug-in through its exports, on a Wine virtual desktop of
// 1024 x 768 pixels whose driver really switches modes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "display_config_text.h"
#include "plugin_library.h"
#include "shown_messages.h"

namespace vx::testing {
namespace {

// The virtual desktop's mode in DISPLAY_MODE order: 32 bit depth, 1024 x 768, 60 Hz.
constexpr DISPLAY_MODE kDesktopMode{32, 1024, 768, 60};

class DisplayPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        // Each test starts from the desktop's mode, so targets and backups can be checked against
        // it.
        ASSERT_EQ(ModeNow(), kDesktopMode) << "not on the tests' virtual desktop";
    }
    // Every test leaves the desktop's own mode behind.
    void TearDown() override { ::ChangeDisplaySettingsW(nullptr, 0); }

    PluginLibrary plugin{BuiltPluginPath()};
};

// A configuration made by detecting switches back to the detected mode.
TEST_F(DisplayPluginTest, DetectReportsTheCurrentModeToSwitchTo) {
    std::optional<std::wstring> detected = plugin.DetectConfig();
    EXPECT_EQ(ValuesOf(detected), ModeValues(L"1", kDesktopMode));
    // Detecting also replaces the plug-in's stored configuration.
    EXPECT_EQ(plugin.GetConfig(), detected);
}

TEST_F(DisplayPluginTest, ApplySwitchesTheModeAndItsBackupSwitchesBack) {
    // One target changes the size, and the other changes only the depth.
    for (const DISPLAY_MODE& target : {DISPLAY_MODE{32, 800, 600, 60}, DISPLAY_MODE{16, 1024, 768, 60}}) {
        // Traces width × 100 + depth: 80032 for the first target, 102416 for the second.
        SCOPED_TRACE(target.width * 100 + target.bpp);
        std::optional<std::wstring> result = plugin.ApplyConfig(DisplayConfig(1, target));
        ASSERT_TRUE(result);
        EXPECT_EQ(ModeNow(), target);
        EXPECT_NE(result->find(L"<errors></errors>"), std::wstring::npos) << *result;
        std::wstring backup = BackupOf(result);
        // A successful switch's backup is the desktop mode with the flag on, whatever the plan
        // wrote.
        EXPECT_EQ(ValuesOf(backup), ModeValues(L"1", kDesktopMode));

        std::optional<std::wstring> restored = plugin.ApplyConfig(backup);
        ASSERT_TRUE(restored);
        EXPECT_EQ(ModeNow(), kDesktopMode);
        // Applying the backup is itself a switch, and its own backup names the target.
        EXPECT_EQ(ValuesOf(BackupOf(restored)), ModeValues(L"1", target));
    }
}

// Nothing switched, nothing to restore: no text at all.
TEST_F(DisplayPluginTest, ATargetThatChangesNothingGivesNoText) {
    // The same mode asked, the same mode not asked, a width that truncates to 1024, and another
    // mode not asked; none of them is switched.
    const std::wstring targets[] = {
        DisplayConfig(1, kDesktopMode),
        DisplayConfig(0, kDesktopMode),
        DisplayConfig(L"1", L"1024.5", L"768", L"32", L"60"),
        DisplayConfig(0, {32, 800, 600, 60}),
    };
    for (const std::wstring& target : targets) {
        // When no switch is needed, ApplyConfig gives no result.
        EXPECT_FALSE(plugin.ApplyConfig(target)) << std::string(target.begin(), target.end());
        EXPECT_EQ(ModeNow(), kDesktopMode);
    }
}

// The driver has no such mode: the result names it in its errors, and its
// backup, holding the current values that differ, switches nothing back.
TEST_F(DisplayPluginTest, AModeTheDriverLacksFailsVisiblyAndBacksUpNoSwitch) {
    ASSERT_TRUE(plugin.GetInfo(0));
    // Each failing target, the backup expected (only the current values that differ, with no
    // switch flag), and the text the error names.
    struct Case {
        DISPLAY_MODE target;
        CConfigStore::ValueMap backup;
        const wchar_t* named;
    } const cases[] = {
        {{32, 801, 599, 60}, {{kWidthPath, L"1024"}, {kHeightPath, L"768"}}, L"801 x 599 60 Hz, 32 bit"},
        {{32, 800, 600, 0},
         {{kWidthPath, L"1024"}, {kHeightPath, L"768"}, {kFrequencyPath, L"60"}},
         L"800 x 600, 32 bit"},
        {{4, 800, 600, 60},
         {{kWidthPath, L"1024"}, {kHeightPath, L"768"}, {kBppPath, L"32"}},
         L"800 x 600 60 Hz, 4 bit"},
    };
    for (const Case& c : cases) {
        std::optional<std::wstring> result = plugin.ApplyConfig(DisplayConfig(1, c.target));
        ASSERT_TRUE(result) << c.named;
        EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()),
                  std::vector<std::wstring>{L"The display mode " + std::wstring(c.named) +
                                            L" is not offered by the display driver or could not be set"})
            << *result;
        // The second case's frequency 0 is named without a rate, because ResolutionText gives none
        // below 2 Hz. Its backup holds frequensy 60 because 0 differs from 60.
        EXPECT_EQ(ValuesOf(BackupOf(result)), c.backup) << *result;
        EXPECT_EQ(ModeNow(), kDesktopMode);
    }
}

TEST_F(DisplayPluginTest, SummaryShowsTheModeWhateverTheSwitchSays) {
    // The summary ignores the switch flag and the frequency, and truncates 800.7 to 800.
    std::optional<std::wstring> summary = plugin.GetConfigInfo(DisplayConfig(L"0", L"800.7", L"600", L"16", L"60"));
    EXPECT_EQ(summary,
              L"<table cellspacing=\"0\" cellspacing=\"0\">"
              L"<tr><td><b>Display resolution</b></td><td>800 x 600</td></tr>"
              L"<tr><td><b>Color depth</b></td><td>16 bit</td></tr></table>");
    // Empty settings in language 1049: the absent numbers read as 0, which gives 0 x 0.
    summary = plugin.GetConfigInfo(L"", 1049);
    ASSERT_TRUE(summary);
    EXPECT_NE(summary->find(L"<b>Разрешение экрана</b></td><td>0 x 0</td>"), std::wstring::npos) << *summary;
}

}  // namespace
}  // namespace vx::testing
