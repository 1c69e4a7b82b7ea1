/*
 * Builds the display plug-in's configuration XML and value maps for the tests, and reads the
 * current mode straight from the system.
 */
#include "display_config_text.h"

namespace vx::testing {

std::wstring DisplayConfig(const std::wstring& change, const std::wstring& width, const std::wstring& height,
                           const std::wstring& bpp, const std::wstring& frequency) {
    auto value = [](const wchar_t* name, const std::wstring& text) {
        // Each value goes into a CDATA section as given, so texts such as "1024.5" or "" reach the
        // plug-in unchanged.
        return L"<" + std::wstring(name) + L"><![CDATA[" + text + L"]]></" + name + L">";
    };
    return L"<plugin><pid>{F35EE0FC-DFA9-479e-AB86-2CB32DF38210}</pid><enabled>1</enabled><display>" +
           value(L"change_resolution", change) + value(L"width", width) + value(L"height", height) +
           value(L"bpp", bpp) + value(L"frequensy", frequency) + L"</display></plugin>";
}

std::wstring DisplayConfig(int change, const DISPLAY_MODE& mode) {
    return DisplayConfig(std::to_wstring(change), std::to_wstring(mode.width), std::to_wstring(mode.height),
                         std::to_wstring(mode.bpp), std::to_wstring(mode.frequency));
}

// Uses the same paths and decimal texts that StoreMode writes, plus the flag text, so results can
// be compared with ValuesOf.
CConfigStore::ValueMap ModeValues(const std::wstring& change, const DISPLAY_MODE& mode) {
    return {{kChangeResolutionPath, change},
            {kWidthPath, std::to_wstring(mode.width)},
            {kHeightPath, std::to_wstring(mode.height)},
            {kBppPath, std::to_wstring(mode.bpp)},
            {kFrequencyPath, std::to_wstring(mode.frequency)}};
}

DISPLAY_MODE ModeNow() {
    DEVMODEW devMode{};
    devMode.dmSize = sizeof devMode;
    ::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &devMode);
    return {devMode.dmBitsPerPel, devMode.dmPelsWidth, devMode.dmPelsHeight, devMode.dmDisplayFrequency};
}

}  // namespace vx::testing
