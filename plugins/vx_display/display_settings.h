#pragma once
// The display plug-in's settings and what follows from them without asking
// the system: the paths of its values, a display mode, the decision an apply
// takes, the texts the page lists and the summary of a configuration.
//
// Configuration XML (each value in a CDATA section):
//   <plugin><display><change_resolution>1</change_resolution><width>1024</width>
//   <height>768</height><bpp>32</bpp><frequensy>60</frequensy></display></plugin>
// change_resolution "1" switches the primary display to the mode on apply;
// a frequency of 0 or 1 stands for the driver's default rate.
#include <windows.h>

#include <optional>
#include <string>

#include "plugin_sdk/config_store.h"

namespace vx {

inline constexpr wchar_t kChangeResolutionPath[] = L"display/change_resolution";
inline constexpr wchar_t kWidthPath[] = L"display/width";
inline constexpr wchar_t kHeightPath[] = L"display/height";
inline constexpr wchar_t kBppPath[] = L"display/bpp";
inline constexpr wchar_t kFrequencyPath[] = L"display/frequensy";

// One display mode.
struct DISPLAY_MODE {
    DWORD bpp = 0;
    DWORD width = 0;
    DWORD height = 0;
    DWORD frequency = 0;

    bool operator==(const DISPLAY_MODE&) const = default;
};

// The value at the path read as a decimal number (with a fraction and an
// exponent, '.' as the separator) and truncated toward zero; the default when
// the path has no value, 0 when the value holds no number.
int GetNumber(const CConfigStore& settings, std::wstring_view path, int defaultValue);

// The mode the settings name, each number 0 when absent.
DISPLAY_MODE ModeOfSettings(const CConfigStore& settings);
// Sets the four numbers of the mode ("%lu"): width, height, bpp, frequensy.
void StoreMode(CConfigStore& settings, const DISPLAY_MODE& mode);

// The page's text of a resolution: "800 x 600", with " 60 Hz" after it when
// the frequency is 2 Hz or more.
std::wstring ResolutionText(DWORD width, DWORD height, DWORD frequency);
// The page's text of a colour depth: "16 bit" in the plug-in's language.
std::wstring ColorDepthText(DWORD bpp);
// A whole mode, as an apply's errors name it: "800 x 600 60 Hz, 16 bit".
std::wstring DisplayModeText(const DISPLAY_MODE& mode);

// What applying the target settings does, given the current mode (none when
// it cannot be read).
struct DisplayModeChange {
    bool needed = false;               // false: nothing is applied and no text is returned
    std::optional<DISPLAY_MODE> mode;  // the mode to switch to
    CConfigStore backup;               // the settings that undo the apply, when the switch fails
};
DisplayModeChange PlanDisplayModeChange(const CConfigStore& target, const std::optional<DISPLAY_MODE>& current);

// The backup of a switch away from the mode: the switch flag on, then the mode.
void StoreSwitchBackup(CConfigStore& backup, const DISPLAY_MODE& previous);

// The HTML summary of the settings in the plug-in's language.
std::wstring FormatDisplaySummary(const CConfigStore& settings);

}  // namespace vx
