#pragma once
// The power plug-in's settings: whether a profile activates a power scheme,
// and which one, by its friendly name (letter case counts).
//
// Configuration XML (each value in a CDATA section):
//   <plugin><power_scheme><name>Balanced</name><change>1</change></power_scheme></plugin>
#include <string>

#include "plugin_sdk/config_store.h"

namespace vx {

inline constexpr wchar_t kPowerSchemeChangePath[] = L"power_scheme/change";
inline constexpr wchar_t kPowerSchemeNamePath[] = L"power_scheme/name";

// The HTML summary of the settings, in the plug-in's language: the scheme
// named, escaped, whatever the change flag says.
std::wstring FormatPowerSummary(const CConfigStore& settings);

}  // namespace vx
