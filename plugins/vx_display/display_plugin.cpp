/*
 * Plug-in object that ties the host's calls to the display helpers. Apply loads the given
 * settings, plans a switch against the current mode, switches, and returns errors plus a backup.
 * Detect writes the current mode with the switch flag on. The page and the summary both work on
 * the same stored settings.
 */
#include "display_plugin.h"

#include <string>

#include "plugin_sdk/apply_result.h"
#include "display_page.h"
#include "display_settings.h"
#include "display_system.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{F35EE0FC-DFA9-479e-AB86-2CB32DF38210}",
    .name = L"Display settings",
    .runsAsSystem = false,
    .order = 600,
    .configOrder = 100,
    .configName = L"Display",
    .type = kTypeDesktop,
    .canApply = true,
    .canDetect = true,
};

constexpr PluginOptions kPluginOptions{.setConfigAnswer = SetConfigAnswer::kAlwaysOne};

CPluginDisplay::CPluginDisplay() : CConfigStorePlugin(kPluginIdentity, kPluginOptions) {}

std::unique_ptr<CConfigPage> CPluginDisplay::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

// A mode the driver lacks or refuses is named in the result's errors; the
// backup then switches nothing back.
const wchar_t* CPluginDisplay::ApplyConfig(const wchar_t* xml) {
    // The plan below reads store, so the given settings must be loaded before it is made.
    LoadSettings(xml);
    const std::optional<DISPLAY_MODE> current = GetCurrentDisplayMode();
    DisplayModeChange change = PlanDisplayModeChange(store, current);
    if (!change.needed) return nullptr;
    std::wstring errors;
    if (SetDisplayMode(*change.mode)) {
        // When the current mode could not be read, the plan's backup with flag 0 is kept, so
        // applying it switches nothing back.
        if (current) StoreSwitchBackup(change.backup, *current);
    } else {
        AddApplyMessage(errors, L"DISPLAY_MODE_NOT_SET", DisplayModeText(*change.mode));
    }
    return BuildApplyResult(errors, L"", change.backup.ToXml());
}

// A configuration made from the current mode switches back to it when applied.
bool CPluginDisplay::DetectCurrentSettings(CConfigStore& settings) {
    // Cleared first so that a failed read leaves no old values behind.
    settings.Reset();
    const std::optional<DISPLAY_MODE> current = GetCurrentDisplayMode();
    if (!current) return false;
    settings.SetInt(kChangeResolutionPath, 1);
    StoreMode(settings, *current);
    return true;
}

std::wstring CPluginDisplay::Summary() { return FormatDisplaySummary(store); }

}  // namespace vx
