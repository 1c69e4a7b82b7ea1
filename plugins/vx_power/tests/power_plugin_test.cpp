// The power plug-in through its eight exports on the stand-in PowrProf.dll.
// The same tests run beside a stand-in with both generations of the interface
// (where the older functions are not needed) and beside one with only
// the older functions (Windows XP), which then carry everything.
#include <gtest/gtest.h>

#include <string>

#include "fake_power.h"
#include "plugin_library.h"
#include "power_settings.h"
#include "config_store_text.h"
#include "shown_messages.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;

constexpr wchar_t kSchemes[] = L"Balanced\nHigh performance\nPower saver";

std::wstring Scheme(const std::wstring& change, const std::wstring& name) {
    return ConfigXml({{kPowerSchemeNamePath, name}, {kPowerSchemeChangePath, change}});
}

class PowerPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(power.Loaded()) << "the stand-in PowrProf.dll is not the one loaded";
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        power.SetUp(kSchemes, 0);
    }
    // Where the newer functions are there, a scheme that is found is read and
    // activated with them alone; otherwise the older ones carry everything.
    void ExpectTheInterfaceOfTheSystem() const {
#ifdef VX_FAKE_POWER_NEW_FUNCTIONS
        EXPECT_EQ(power.OlderCalls(), 0);
#else
        EXPECT_GT(power.OlderCalls(), 0);
#endif
    }

    FakePower power;
    PluginLibrary plugin{BuiltPluginPath()};
};

TEST_F(PowerPluginTest, DetectsTheActiveScheme) {
    power.SetUp(kSchemes, 1);
    EXPECT_EQ(ValuesOf(plugin.DetectConfig()),
              (Values{{kPowerSchemeChangePath, L"1"}, {kPowerSchemeNamePath, L"High performance"}}));
    ExpectTheInterfaceOfTheSystem();
}

TEST_F(PowerPluginTest, ApplyActivatesTheNamedSchemeAndItsBackupSwitchesBack) {
    std::wstring backup = BackupOf(plugin.ApplyConfig(Scheme(L"1", L"Power saver")));
    EXPECT_EQ(power.ActiveIndex(), 2u);
    EXPECT_EQ(ValuesOf(backup), (Values{{kPowerSchemeChangePath, L"1"}, {kPowerSchemeNamePath, L"Balanced"}}));

    EXPECT_TRUE(plugin.ApplyConfig(backup).has_value());
    EXPECT_EQ(power.ActiveIndex(), 0u);
    ExpectTheInterfaceOfTheSystem();
}

// A scheme that is not there is named in the result's errors, which backs
// nothing up; a profile that asks for no change gives no result.
TEST_F(PowerPluginTest, ProfilesThatActivateNothingGiveNoResultOrTheMissingScheme) {
    const struct {
        std::wstring profile;
        std::vector<std::wstring> errors;  // none: no result
    } cases[] = {
        {Scheme(L"1", L"power saver"),  // letter case differs
         {L"The power scheme \"power saver\" is not installed or cannot be made the active scheme."}},
        {Scheme(L"1", L"No such scheme"),
         {L"The power scheme \"No such scheme\" is not installed or cannot be made the active scheme."}},
        {Scheme(L"0", L"Power saver"), {}},  // the change is off
        {Scheme(L"1", L"Balanced"), {}},     // already active
        {Scheme(L"1", L""), {}},             // no scheme named
        {L"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile.begin(), c.profile.end()));
        std::optional<std::wstring> result = plugin.ApplyConfig(c.profile);
        ASSERT_EQ(result.has_value(), !c.errors.empty());
        if (result) {
            EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()), c.errors);
            EXPECT_EQ(ValuesOf(BackupOf(result)), Values{});
        }
        EXPECT_EQ(power.ActiveIndex(), 0u);
    }
    std::optional<std::wstring> result = plugin.ApplyConfig(Scheme(L"1", L"Ночь"));
    ASSERT_TRUE(result);
    EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath(), 1049),
              std::vector<std::wstring>{L"Схема питания «Ночь» не установлена или не может быть сделана активной."});
}

TEST_F(PowerPluginTest, OfSchemesWithTheSameNameTheFirstIsActivated) {
    power.SetUp(L"Balanced\nTwin\nTwin", 0);
    EXPECT_TRUE(plugin.ApplyConfig(Scheme(L"1", L"Twin")).has_value());
    EXPECT_EQ(power.ActiveIndex(), 1u);
}

TEST_F(PowerPluginTest, WithoutSchemesNothingIsDetectedOrApplied) {
    power.SetUp(L"", 0);
    EXPECT_EQ(ValuesOf(plugin.DetectConfig()), Values{});
    std::optional<std::wstring> result = plugin.ApplyConfig(Scheme(L"1", L"Balanced"));
    ASSERT_TRUE(result.has_value()) << "the scheme is not there";
    EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()),
              std::vector<std::wstring>{L"The power scheme \"Balanced\" is not installed or cannot be made the active scheme."});
}

TEST_F(PowerPluginTest, SummaryShowsTheSchemeEscapedInTheLanguage) {
    struct Case {
        DWORD languageId;
        const wchar_t* label;
    } cases[] = {{1033, L"Active scheme"}, {1049, L"Активная схема"}};
    for (const Case& c : cases) {
        EXPECT_EQ(plugin.GetConfigInfo(Scheme(L"0", L"<Mine> & \"yours\""), c.languageId).value_or(L""),
                  std::wstring(L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><td><b>") + c.label +
                      L"</b></td><td>&lt;Mine&gt; &amp; &quot;yours&quot;</td></tr></table>")
            << c.languageId;
    }
}

}  // namespace
}  // namespace vx::testing
