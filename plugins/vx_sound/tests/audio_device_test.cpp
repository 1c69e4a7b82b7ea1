// The audio devices for real under Wine with ALSA's null device: the one
// output endpoint listed with all its names and read back as the default,
// and the default set through the stand-in policy-configuration server, whose
// recorded calls prove the interface's entry and the two roles.
#include <gtest/gtest.h>

#include "audio_device.h"
#include "sound_fixture.h"

namespace vx::testing {
namespace {

class AudioDeviceTest : public ::testing::Test {
protected:
    // Wine's driver is switched to ALSA once, before any test asks for a device.
    static void SetUpTestSuite() { UseAlsaAudioDriver(); }

    // Each test runs with COM initialised on its thread for as long as the fixture lives.
    ComApartment com;
};

TEST_F(AudioDeviceTest, TheNullDeviceIsOneOutputAndOneInputEndpointWithAllNames) {
    AudioDeviceList outputs, inputs;
    CAudioDeviceVista devices;
    EXPECT_EQ(devices.EnumOutputDevices(outputs), 1);
    EXPECT_EQ(devices.EnumInputDevices(inputs), 1);
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_EQ(inputs.size(), 1u);
    for (const AUDIO_DEVICE_INFO& device : {outputs[0], inputs[0]}) {
        EXPECT_FALSE(device.id.empty());
        EXPECT_FALSE(device.friendly_name.empty());
        EXPECT_FALSE(device.interface_name.empty());
        EXPECT_FALSE(device.description.empty());
    }
    EXPECT_NE(outputs[0].id, inputs[0].id);

    // GetDefaultOutputDevice must name the single endpoint listed above.
    AUDIO_DEVICE_INFO standard;
    EXPECT_EQ(devices.GetDefaultOutputDevice(standard), 1);
    EXPECT_EQ(standard.friendly_name, outputs[0].friendly_name);
    EXPECT_TRUE(standard.id.empty()) << "the default's id is not read";
}

TEST_F(AudioDeviceTest, SettingTheDefaultSetsTheMultimediaAndTheCommunicationsRole) {
    PolicyConfigServer server;
    ASSERT_TRUE(server.Ready());
    // A failing role of -1 fails nothing; when role 2 fails, both calls are still recorded but the
    // result is 0; when role 1 fails, role 2 is never asked.
    struct Case {
        int failingRole;
        int result;
        const wchar_t* calls;
    } cases[] = {
        {-1, 1, L"1 {id}\n2 {id}\n"},
        {2, 0, L"1 {id}\n2 {id}\n"},
        {1, 0, L"1 {id}\n"},
    };
    CAudioDeviceVista devices;
    for (const Case& c : cases) {
        server.Reset(c.failingRole);
        EXPECT_EQ(devices.SetDefaultOutputDevice(L"{id}"), c.result) << c.failingRole;
        EXPECT_EQ(server.Calls(), c.calls) << c.failingRole;
        EXPECT_EQ(server.Objects(), 0) << "the object is released";
    }
    // The input default goes through the same two roles.
    server.Reset();
    EXPECT_EQ(devices.SetDefaultInputDevice(L"{input}"), 1);
    EXPECT_EQ(server.Calls(), L"1 {input}\n2 {input}\n");
}

TEST_F(AudioDeviceTest, WithoutThePolicyServerTheDefaultIsNotSet) {
    EXPECT_EQ(CAudioDeviceVista().SetDefaultOutputDevice(L"{id}"), 0);
}

TEST_F(AudioDeviceTest, OlderSystemsListWaveDevicesAndHaveNoDefaultToSet) {
    AudioDeviceList outputs;
    CAudioDeviceXP devices;
    EXPECT_EQ(devices.EnumOutputDevices(outputs), 1);
    ASSERT_FALSE(outputs.empty());
    EXPECT_FALSE(outputs[0].friendly_name.empty());
    EXPECT_TRUE(outputs[0].id.empty());
    // Listed wave devices carry no id, and setting the default answers 1 whatever the name.
    EXPECT_EQ(devices.SetDefaultOutputDevice(L"anything"), 1);
}

}  // namespace
}  // namespace vx::testing
