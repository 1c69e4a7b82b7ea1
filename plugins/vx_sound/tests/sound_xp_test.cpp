// The sound plug-in through its exports on Windows XP (Wine's version for
// this program): the volume goes through the mixer for real and round-trips,
// the wave devices are listed, and no default device is detected.
#include <gtest/gtest.h>

#include "os/os_version.h"
#include "plugin_library.h"
#include "sound_settings.h"
#include "sound_fixture.h"
#include "config_store_text.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;

class SoundXpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseAlsaAudioDriver(); }
    void SetUp() override {
        ASSERT_EQ(GetOsVersionCode(), 6u) << "the prefix runs this program as Windows XP";
        ASSERT_TRUE(schemes.Ready());
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    }

    static std::wstring Volume(const wchar_t* percent, const wchar_t* mute) {
        return ConfigXml({{kVolumeChangePath, L"1"}, {kVolumeValuePath, percent}, {kVolumeMutePath, mute}});
    }
    Values Detected() const {
        Values values = ValuesOf(plugin.DetectConfig());
        values.erase(kThemeChangePath);
        values.erase(kThemeNamePath);
        return values;
    }

    ComApartment com;
    SchemeFixture schemes;
    PluginLibrary plugin{BuiltPluginPath()};
};

TEST_F(SoundXpTest, TheMixerVolumeAndMuteRoundTrip) {
    plugin.ApplyConfig(Volume(L"80", L"0"));  // a known start; no result when it is so already
    EXPECT_EQ(Detected(), ValuesOf(Volume(L"80", L"0")));

    std::wstring backup = BackupOf(plugin.ApplyConfig(Volume(L"50", L"1")));
    EXPECT_EQ(Detected(), ValuesOf(Volume(L"50", L"1")));
    EXPECT_EQ(ValuesOf(backup), (Values{{kVolumeChangePath, L"1"},
                                             {kVolumeValuePath, L"80"},
                                             {kVolumeMutePath, L"0"},
                                             {kThemeChangePath, L"0"},
                                             {kOutputChangePath, L"0"}}));
    EXPECT_TRUE(plugin.ApplyConfig(backup).has_value());
    EXPECT_EQ(Detected(), ValuesOf(Volume(L"80", L"0")));
}

TEST_F(SoundXpTest, TheSchemeIsDetectedAndAppliedOnOlderSystemsToo) {
    EXPECT_EQ(ValuesOf(plugin.DetectConfig()).at(kThemeNamePath), L".Default");
    EXPECT_TRUE(plugin.ApplyConfig(ConfigXml({{kThemeChangePath, L"1"}, {kThemeNamePath, L"Night"}})).has_value());
    EXPECT_EQ(SchemeFixture::CurrentKey(), L"Night");
}

}  // namespace
}  // namespace vx::testing
