// The sound plug-in through its exports on a system without any audio
// device (the test's HOME has no ALSA device): the default device reads
// empty, there is no volume to read, and a profile that sets only the device
// and the volume applies nothing: its result only names the two. (Endpoints
// that the prefix saw before are still listed, as not present.)
#include <gtest/gtest.h>

#include "audio_device.h"
#include "plugin_library.h"
#include "sound_settings.h"
#include "sound_fixture.h"
#include "config_store_text.h"
#include "shown_messages.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;

TEST(SoundWithoutAudioDeviceTest, NothingIsListedDetectedOrApplied) {
    UseAlsaAudioDriver();
    ComApartment com;
    AUDIO_DEVICE_INFO standard;
    EXPECT_EQ(CAudioDeviceVista().GetDefaultOutputDevice(standard), 1);
    EXPECT_EQ(standard.friendly_name, L"");

    SchemeFixture schemes;
    ASSERT_TRUE(schemes.Ready());
    PluginLibrary plugin{BuiltPluginPath()};
    ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    EXPECT_EQ(ValuesOf(plugin.DetectConfig()),
              (Values{{kOutputChangePath, L"1"}, {kOutputDevicePath, L""}, {kVolumeChangePath, L"0"},
                      {kThemeChangePath, L"1"}, {kThemeNamePath, L".Default"}}));
    std::optional<std::wstring> result = plugin.ApplyConfig(ConfigXml({{kOutputChangePath, L"1"},
                                                                       {kOutputDevicePath, L"Speakers"},
                                                                       {kVolumeChangePath, L"1"},
                                                                       {kVolumeValuePath, L"40"},
                                                                       {kVolumeMutePath, L"1"}}));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, BuiltPluginPath()),
              (std::vector<std::wstring>{
                  L"The sound output device \"Speakers\" is not there: the default device was left as it is.",
                  L"The volume could not be set to 40% or its mute state changed."}));
    EXPECT_EQ(ValuesOf(BackupOf(result)), Values{}) << "nothing to restore";
}

}  // namespace
}  // namespace vx::testing
