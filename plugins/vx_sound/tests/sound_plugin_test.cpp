// The sound plug-in through its eight exports: the test build of the library
// (the master volume a fake, since Wine does not set the endpoint's level),
// with ALSA's null device as the one output endpoint, the stand-in policy
// server making it the default, and the test's own sound schemes.
#include <gtest/gtest.h>

#include <string>

#include "audio_device.h"
#include "built_path.h"
#include "plugin_library.h"
#include "sound_settings.h"
#include "sound_fixture.h"
#include "config_store_text.h"
#include "shown_messages.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;

// A master volume that holds its level and mute state.
class FakeMasterVolume : public MasterVolume {
public:
    // Each call reports present. With present false the getters still write the stored values but
    // return false, and the setters leave level and muted unchanged.
    bool GetLevel(float& scalar) override {
        scalar = level;
        return present;
    }
    bool GetMute(BOOL& value) override {
        value = muted;
        return present;
    }
    bool SetLevel(float scalar) override {
        if (present) level = scalar;
        return present;
    }
    bool SetMute(BOOL value) override {
        if (present) muted = value;
        return present;
    }

    // The tests set these directly: present false stands for a refused volume, and level is the
    // scalar that the library reads and writes through the fake.
    bool present = true;
    float level = 0.5f;
    BOOL muted = FALSE;
};

class SoundPluginTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseAlsaAudioDriver(); }

    void SetUp() override {
        ASSERT_TRUE(schemes.Ready());
        ASSERT_TRUE(server.Ready());
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        // GetModuleHandleW finds the library that plugin already loaded, since members are built
        // before SetUp runs. SoundFixtureUse hands it the fake, so from here on the exports read
        // and write volume's fields.
        auto use = reinterpret_cast<void (*)(MasterVolume*)>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(fixtureFile.c_str()), "SoundFixtureUse")));
        ASSERT_NE(use, nullptr);
        use(&volume);
        AudioDeviceList outputs;
        CAudioDeviceVista().EnumOutputDevices(outputs);
        ASSERT_EQ(outputs.size(), 1u);
        // It is kept whole because the tests need both its friendly name, for profiles, and its
        // id, for the policy server's call log.
        endpoint = outputs[0];
    }

    ComApartment com;
    SchemeFixture schemes;
    PolicyConfigServer server;
    FakeMasterVolume volume;
    // Declared before plugin, so it is already built when plugin's initializer reads it; swapping
    // the two declarations would pass an unconstructed string.
    const std::wstring fixtureFile = WindowsPathOfBuilt(VX_SOUND_FIXTURE_FILE);
    PluginLibrary plugin{fixtureFile};
    AUDIO_DEVICE_INFO endpoint;
};

TEST_F(SoundPluginTest, DetectsTheDeviceTheVolumeAndTheSchemeByItsKey) {
    // 0.369999 rounds to the nearest percent, 37, which is what the detected value must show.
    volume.level = 0.369999f;
    volume.muted = TRUE;
    std::wstring detected = plugin.DetectConfig().value_or(L"");
    EXPECT_EQ(ValuesOf(detected), (Values{{kOutputChangePath, L"1"},
                                               {kOutputDevicePath, endpoint.friendly_name},
                                               {kVolumeChangePath, L"1"},
                                               {kVolumeValuePath, L"37"},
                                               {kVolumeMutePath, L"1"},
                                               {kThemeChangePath, L"1"},
                                               {kThemeNamePath, L".Default"}}));
    // Detection writes the output group, then volume, then theme.
    EXPECT_LT(detected.find(L"<output>"), detected.find(L"<volume>"));
    EXPECT_LT(detected.find(L"<volume>"), detected.find(L"<theme>"));
}

TEST_F(SoundPluginTest, ApplySetsAllThreeAndItsBackupRestoresThem) {
    volume.level = 0.5f;
    std::wstring result = plugin.ApplyConfig(ConfigXml({{kVolumeChangePath, L"1"},
                                                             {kVolumeValuePath, L"37"},
                                                             {kVolumeMutePath, L"1"},
                                                             {kThemeChangePath, L"1"},
                                                             {kThemeNamePath, L"Studio"},
                                                             {kOutputChangePath, L"1"},
                                                             {kOutputDevicePath, endpoint.friendly_name}}))
                             .value_or(L"");
    // 37 percent reaches the fake as the scalar 0.37.
    EXPECT_FLOAT_EQ(volume.level, 0.37f);
    EXPECT_TRUE(volume.muted);
    EXPECT_EQ(SchemeFixture::CurrentKey(), L"Studio");
    // Each policy call adds one log line, a role number then the endpoint id. The apply makes two
    // calls, one per role.
    EXPECT_EQ(server.Calls(), L"1 " + endpoint.id + L"\n2 " + endpoint.id + L"\n");
    // Both message lists are present and empty, so nothing failed.
    EXPECT_NE(result.find(L"<errors></errors>\r\n<warnings></warnings>"), std::wstring::npos);

    // The backup holds the state from before the apply: 0.5 read as 50, unmuted, and the .Default
    // scheme.
    std::wstring backup = BackupOf(result);
    EXPECT_EQ(ValuesOf(backup), (Values{{kOutputChangePath, L"1"},
                                             {kOutputDevicePath, endpoint.friendly_name},
                                             {kVolumeChangePath, L"1"},
                                             {kVolumeValuePath, L"50"},
                                             {kVolumeMutePath, L"0"},
                                             {kThemeChangePath, L"1"},
                                             {kThemeNamePath, L".Default"}}));
    // Applying the backup as a profile restores every group. It gives a result because each of its
    // values differs from the current one.
    EXPECT_TRUE(plugin.ApplyConfig(backup).has_value());
    EXPECT_FLOAT_EQ(volume.level, 0.5f);
    EXPECT_FALSE(volume.muted);
    EXPECT_EQ(SchemeFixture::CurrentKey(), L".Default");
    // Restoring .Default copies its event sounds back, not only its key.
    EXPECT_EQ(SchemeFixture::CurrentSound(L"Navigating"), L"navigating-default.wav");
}

TEST_F(SoundPluginTest, RestoreAfterAnApplyWhoseVolumeMatchedKeepsTheVolume) {
    // Level and mute already equal the profile's, so only the scheme changes, and restoring must
    // not move the volume.
    volume.level = 0.37f;
    volume.muted = TRUE;
    std::wstring backup = BackupOf(plugin.ApplyConfig(ConfigXml({{kVolumeChangePath, L"1"},
                                                                                  {kVolumeValuePath, L"37"},
                                                                                  {kVolumeMutePath, L"1"},
                                                                                  {kThemeChangePath, L"1"},
                                                                                  {kThemeNamePath, L"Night"}})));
    ASSERT_FALSE(backup.empty());
    EXPECT_TRUE(plugin.ApplyConfig(backup).has_value());
    EXPECT_FLOAT_EQ(volume.level, 0.37f);
    EXPECT_TRUE(volume.muted);
    EXPECT_EQ(SchemeFixture::CurrentKey(), L".Default");
}

TEST_F(SoundPluginTest, RepeatedApplyAndRestoreKeepsEveryVolume) {
    // None of these is 80, so every apply changes the level and yields a backup. Each percent must
    // survive ScalarOfPercent, the apply, the restore and PercentOfScalar without drifting, for
    // example 29 to 0.29 and back to 29.
    for (int percent : {1, 29, 37, 57, 99}) {
        volume.level = ScalarOfPercent(percent);
        std::wstring backup = BackupOf(plugin.ApplyConfig(
            ConfigXml({{kVolumeChangePath, L"1"}, {kVolumeValuePath, L"80"}, {kVolumeMutePath, L"0"}})));
        plugin.ApplyConfig(backup);
        EXPECT_EQ(PercentOfScalar(volume.level), percent);
    }
}

TEST_F(SoundPluginTest, ProfilesThatChangeNothingGiveNoResult) {
    volume.level = 0.5f;
    // The first profile repeats the current state, the second switches no group on, and the third
    // turns the scheme on without a name.
    const std::wstring cases[] = {
        // every value as it is now
        ConfigXml({{kOutputChangePath, L"1"},
                        {kOutputDevicePath, endpoint.friendly_name},
                        {kVolumeChangePath, L"1"},
                        {kVolumeValuePath, L"50"},
                        {kVolumeMutePath, L"0"},
                        {kThemeChangePath, L"1"},
                        {kThemeNamePath, L".Default"}}),
        // nothing switched on
        ConfigXml({{kVolumeChangePath, L"0"}, {kVolumeValuePath, L"10"}, {kThemeChangePath, L"0"},
                        {kThemeNamePath, L"Studio"}, {kOutputChangePath, L"0"}}),
        // a scheme without a name
        ConfigXml({{kThemeChangePath, L"1"}}),
    };
    for (const std::wstring& profile : cases) {
        EXPECT_FALSE(plugin.ApplyConfig(profile).has_value()) << std::string(profile.begin(), profile.end());
        EXPECT_FLOAT_EQ(volume.level, 0.5f);
        EXPECT_EQ(SchemeFixture::CurrentKey(), L".Default");
        // The empty call log shows that no default-device call was made either.
        EXPECT_EQ(server.Calls(), L"");
    }
}

// A group that cannot be set is named in the result's errors, in the user's
// language; the groups beside it are set and backed up.
TEST_F(SoundPluginTest, WhatCannotBeSetIsReportedAndTheRestApplied) {
    const struct {
        const char* what;
        CConfigStore::ValueMap profile;
        int failingRole;  // the policy server refuses this role (-1: none)
        bool volumePresent;
        std::wstring english;
        std::wstring russian;
    } cases[] = {
        {"a device that is not there",
         {{kOutputChangePath, L"1"}, {kOutputDevicePath, L"No such device"}},
         -1,
         true,
         L"The sound output device \"No such device\" is not there: the default device was left as it is.",
         L"Устройство вывода звука «No such device» не найдено: устройство по умолчанию оставлено прежним."},
        {"a device the system does not make the default",
         {{kOutputChangePath, L"1"}, {kOutputDevicePath, L"(the endpoint)"}},
         2,
         true,
         L"The sound output device \"(the endpoint)\" could not be made the default device.",
         L"Не удалось сделать устройство вывода звука «(the endpoint)» устройством по умолчанию."},
        {"a scheme that is not there",
         {{kThemeChangePath, L"1"}, {kThemeNamePath, L"No such scheme"}},
         -1,
         true,
         L"The sound scheme \"No such scheme\" is not there: the current scheme was left as it is.",
         L"Звуковая схема «No such scheme» не найдена: текущая схема оставлена прежней."},
        {"a volume the system refuses",
         {{kVolumeChangePath, L"1"}, {kVolumeValuePath, L"20"}, {kVolumeMutePath, L"1"}},
         -1,
         false,
         L"The volume could not be set to 20% or its mute state changed.",
         L"Не удалось установить громкость 20% или изменить выключение звука."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the last case makes the fake refuse; the field is reassigned on each pass.
        volume.present = c.volumePresent;
        // Clears the call log and sets the role that the server refuses for this case.
        server.Reset(c.failingRole);
        CConfigStore::ValueMap profile = c.profile;
        auto device = profile.find(kOutputDevicePath);
        // The endpoint's name is only known after SetUp, so the case uses a placeholder. It is
        // replaced here in the profile and below in both expected texts.
        if (device != profile.end() && device->second == L"(the endpoint)") device->second = endpoint.friendly_name;
        std::wstring expected = c.english, russian = c.russian;
        for (std::wstring* text : {&expected, &russian}) {
            size_t at = text->find(L"(the endpoint)");
            // 14 is the length of (the endpoint).
            if (at != std::wstring::npos) text->replace(at, 14, endpoint.friendly_name);
        }
        // The scheme Studio is set beside the failing group.
        profile[kThemeChangePath] = L"1";
        // Every case except the scheme one gets Studio, so a group beside the failing one is also
        // set.
        if (!profile.count(kThemeNamePath)) profile[kThemeNamePath] = L"Studio";
        std::optional<std::wstring> result =
            plugin.ApplyConfig(ConfigXml(std::vector<std::pair<std::wstring, std::wstring>>(profile.begin(), profile.end())));
        ASSERT_TRUE(result);
        EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, fixtureFile), std::vector<std::wstring>{expected});
        // The same errors read with language 1049 must give the Russian texts from the library.
        EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, fixtureFile, 1049), std::vector<std::wstring>{russian});
        // False only in the scheme case, where the name stays No such scheme.
        const bool schemeSet = profile[kThemeNamePath] == L"Studio";
        EXPECT_EQ(SchemeFixture::CurrentKey(), schemeSet ? L"Studio" : L".Default");
        // The backup names a scheme only when one was actually switched.
        EXPECT_EQ(ValuesOf(BackupOf(result)).count(kThemeNamePath), schemeSet ? 1u : 0u);
        // Back to the start for the next case.
        if (schemeSet) plugin.ApplyConfig(BackupOf(result));
        ASSERT_EQ(SchemeFixture::CurrentKey(), L".Default");
    }
}

TEST_F(SoundPluginTest, WithoutAReadableVolumeTheSchemeIsAppliedAndTheVolumeNotRestored) {
    // With the volume refused, detection switches the volume group off, yet the apply below still
    // sets the scheme.
    volume.present = false;
    EXPECT_EQ(ValuesOf(plugin.DetectConfig()).count(kVolumeChangePath), 1u);
    EXPECT_EQ(ValuesOf(plugin.DetectConfig()).at(kVolumeChangePath), L"0");
    std::wstring backup = BackupOf(plugin.ApplyConfig(ConfigXml(
        {{kVolumeChangePath, L"1"}, {kVolumeValuePath, L"20"}, {kThemeChangePath, L"1"}, {kThemeNamePath, L"Studio"}})));
    EXPECT_EQ(SchemeFixture::CurrentKey(), L"Studio");
    // No volume value or mute is backed up because none could be read; the output group is off.
    EXPECT_EQ(ValuesOf(backup), (Values{{kVolumeChangePath, L"0"},
                                             {kThemeChangePath, L"1"},
                                             {kThemeNamePath, L".Default"},
                                             {kOutputChangePath, L"0"}}));
}

TEST_F(SoundPluginTest, AConfigurationHasNoSummary) {
    // GetInfo must succeed for 1049, while GetConfigInfo returns no value.
    ASSERT_TRUE(plugin.GetInfo(1049));
    EXPECT_FALSE(plugin.GetConfigInfo(L"").has_value());
}

}  // namespace
}  // namespace vx::testing
