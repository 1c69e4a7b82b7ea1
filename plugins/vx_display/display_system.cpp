/*
 * Wraps EnumDisplaySettingsW and ChangeDisplaySettingsW for the primary display and turns each
 * DEVMODEW into a DISPLAY_MODE.
 */
#include "display_system.h"

#include <windows.h>

namespace vx {
namespace {

bool ReadMode(DWORD number, DEVMODEW& devMode) {
    // Zeroed and sized on each call, because EnumDisplaySettingsW needs dmSize set.
    devMode = DEVMODEW{};
    devMode.dmSize = sizeof devMode;
    return ::EnumDisplaySettingsW(nullptr, number, &devMode) != FALSE;
}

DISPLAY_MODE ModeOf(const DEVMODEW& devMode) {
    return {devMode.dmBitsPerPel, devMode.dmPelsWidth, devMode.dmPelsHeight, devMode.dmDisplayFrequency};
}

}  // namespace

bool EnumDisplayModes(std::vector<DISPLAY_MODE>& modes) {
    modes.clear();
    DEVMODEW devMode;
    // The mode numbers count on from the registry's (-2) and the current (-1).
    for (DWORD number = ENUM_REGISTRY_SETTINGS; ReadMode(number, devMode); ++number) modes.push_back(ModeOf(devMode));
    return !modes.empty();
}

std::optional<DISPLAY_MODE> GetCurrentDisplayMode() {
    DEVMODEW devMode;
    if (!ReadMode(ENUM_CURRENT_SETTINGS, devMode)) return std::nullopt;
    return ModeOf(devMode);
}

bool SetDisplayMode(const DISPLAY_MODE& mode) {
    DEVMODEW devMode;
    DWORD number = 0;
    for (;; ++number) {
        // Searches the driver's modes from 0 for an exact match of all four numbers, so a
        // frequency of 0 matches only a mode the driver lists with 0.
        if (!ReadMode(number, devMode)) return false;
        if (ModeOf(devMode) == mode) break;
    }
    devMode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (mode.frequency > 1) devMode.dmFields |= DM_DISPLAYFREQUENCY;
    // Flags 0 make the switch dynamic, and a restart answer counts as success.
    LONG answer = ::ChangeDisplaySettingsW(&devMode, 0);
    return answer == DISP_CHANGE_SUCCESSFUL || answer == DISP_CHANGE_RESTART;
}

}  // namespace vx
