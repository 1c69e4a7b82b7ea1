// The volume arithmetic between the settings' percent and the system's
// scales: rounded to the nearest both ways, so that apply and restore give
// back the value they started from.
#include <gtest/gtest.h>

#include "sound_settings.h"

namespace vx {
namespace {

TEST(SoundVolumeTest, PercentAndTheEndpointScalarRoundTrip) {
    for (int percent = 0; percent <= 100; ++percent) EXPECT_EQ(PercentOfScalar(ScalarOfPercent(percent)), percent);
    EXPECT_FLOAT_EQ(ScalarOfPercent(37), 0.37f);
    EXPECT_EQ(PercentOfScalar(0.369999f), 37);
    EXPECT_EQ(PercentOfScalar(0.364f), 36);
    EXPECT_EQ(PercentOfScalar(1.5f), 100);
    EXPECT_FLOAT_EQ(ScalarOfPercent(140), 1.0f);
}

TEST(SoundVolumeTest, PercentAndAMixerValueRoundTrip) {
    for (DWORD maximum : {65535u, 100u, 255u, 0xFFFFFFFFu}) {
        for (int percent = 0; percent <= 100; ++percent)
            EXPECT_EQ(PercentOfMixerValue(MixerValueOfPercent(percent, maximum), maximum), percent) << maximum;
    }
    EXPECT_EQ(MixerValueOfPercent(50, 65535), 32768u);
    EXPECT_EQ(PercentOfMixerValue(32767, 65535), 50);
    EXPECT_EQ(PercentOfMixerValue(65535, 65535), 100);
    EXPECT_EQ(PercentOfMixerValue(5, 0), std::nullopt) << "a maximum of 0 reads as nothing";
}

}  // namespace
}  // namespace vx
