/*
 * Converts volume between percent and either the endpoint scalar or a mixer control's range,
 * clamping every percent to 0 through 100.
 */
#include "sound_settings.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

int ClampPercent(long long percent) { return static_cast<int>(std::clamp(percent, 0LL, 100LL)); }

}  // namespace

int PercentOfScalar(float scalar) { return ClampPercent(std::llround(static_cast<double>(scalar) * 100.0)); }

float ScalarOfPercent(int percent) { return static_cast<float>(ClampPercent(percent)) / 100.0f; }

std::optional<int> PercentOfMixerValue(DWORD value, DWORD maximum) {
    if (maximum == 0) return std::nullopt;
    // Value 32768 of 65535 gives (3276800 + 32767) / 65535 = 50, and 50 percent maps back to
    // (3276750 + 50) / 100 = 32768.
    return ClampPercent((static_cast<unsigned long long>(value) * 100 + maximum / 2) / maximum);
}

DWORD MixerValueOfPercent(int percent, DWORD maximum) {
    return static_cast<DWORD>((static_cast<unsigned long long>(ClampPercent(percent)) * maximum + 50) / 100);
}

}  // namespace vx
