#pragma once
// The sound plug-in's settings and the volume arithmetic between them and the
// system's scales.
//
// Configuration XML (each value in a CDATA section):
//   <plugin>
//     <volume><change>1</change><value>0..100</value><mute>0|1</mute></volume>
//     <theme><change>1</change><name>scheme key under AppEvents\Schemes\Names</name></theme>
//     <output><change>1</change><device>friendly name of an output endpoint</device></output>
//   </plugin>
// A change flag of 1 has the apply set that group; 0 or none leaves it alone.
#include <windows.h>

#include <optional>

namespace vx {

inline constexpr wchar_t kOutputChangePath[] = L"output/change";
inline constexpr wchar_t kOutputDevicePath[] = L"output/device";
inline constexpr wchar_t kVolumeChangePath[] = L"volume/change";
inline constexpr wchar_t kVolumeValuePath[] = L"volume/value";
inline constexpr wchar_t kVolumeMutePath[] = L"volume/mute";
inline constexpr wchar_t kThemeChangePath[] = L"theme/change";
inline constexpr wchar_t kThemeNamePath[] = L"theme/name";

// Percent and the endpoint's scalar (0.0 to 1.0), rounded to the nearest
// percent so that an apply and a restore give back the value they started from.
int PercentOfScalar(float scalar);
float ScalarOfPercent(int percent);
// Percent and a mixer control's value from 0 to its maximum, rounded to the
// nearest. A control whose maximum is 0 reads as nothing.
std::optional<int> PercentOfMixerValue(DWORD value, DWORD maximum);
DWORD MixerValueOfPercent(int percent, DWORD maximum);

}  // namespace vx
