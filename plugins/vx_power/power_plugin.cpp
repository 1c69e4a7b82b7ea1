#include "power_plugin.h"

#include <string>

#include "plugin_sdk/apply_result.h"
#include "plugin_sdk/plugin_language.h"
#include "power_page.h"
#include "power_settings.h"
#include "power_system.h"

namespace vx {
namespace {

// The settings that describe the system now: the active scheme with the
// change on, or nothing when no scheme is active or it cannot be read.
void DetectSettings(CConfigStore& settings) {
    settings.Reset();
    PowrProfModule module;
    std::wstring active;
    if (GetActiveSchemeNameNew(module, active) || GetActiveSchemeNameOld(active)) {
        settings.SetInt(kPowerSchemeChangePath, 1);
        settings.SetString(kPowerSchemeNamePath, active);
    }
}

bool ActivateScheme(const std::wstring& name) {
    PowrProfModule module;
    return SetActiveSchemeNew(module, name) || SetActiveSchemeOld(name);
}

}  // namespace

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{44B01AD1-4008-41f5-AFC6-BE7C6ED16BCB}",
    .name = L"Power scheme settings",
    .runsAsSystem = true,
    .order = 600,
    .configOrder = 99,
    .configName = L"Power scheme",
    .type = kTypeSystem,
    .canApply = true,
    .canDetect = true,
};

CPluginPower::CPluginPower() : CConfigStorePlugin(kPluginIdentity) {}

std::unique_ptr<CConfigPage> CPluginPower::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

// A scheme that is no longer installed, or that the system refuses to
// activate, applies nothing: it is named in the result's errors, which
// carries no backup. An empty name asks for nothing.
const wchar_t* CPluginPower::ApplyConfig(const wchar_t* xml) {
    // Only what this profile says is applied, not values an earlier text left.
    store.Reset();
    LoadSettings(xml);
    const std::wstring scheme = store.GetString(kPowerSchemeNamePath);
    if (store.GetInt(kPowerSchemeChangePath) == 0 || scheme.empty()) return nullptr;
    CConfigStore current;
    DetectSettings(current);
    // Already active (the name in the same letter case); with no active
    // scheme that can be read, the scheme is activated all the same.
    if (current.GetInt(kPowerSchemeChangePath) != 0 && current.GetString(kPowerSchemeNamePath) == scheme)
        return nullptr;
    if (!ActivateScheme(scheme)) {
        std::wstring errors;
        AddApplyMessage(errors, L"POWER_SCHEME_NOT_SET", scheme);
        return BuildApplyResult(errors, L"", L"");
    }
    // A restore switches back to the scheme that was active, when there was one.
    CConfigStore backup;
    const bool hadActive = current.GetInt(kPowerSchemeChangePath) != 0;
    backup.SetInt(kPowerSchemeChangePath, hadActive ? 1 : 0);
    if (hadActive) backup.SetString(kPowerSchemeNamePath, current.GetString(kPowerSchemeNamePath));
    return BuildApplyResult(L"", L"", backup.ToXml());
}

bool CPluginPower::DetectCurrentSettings(CConfigStore& settings) {
    DetectSettings(settings);
    return true;
}

std::wstring CPluginPower::Summary() { return FormatPowerSummary(store); }

}  // namespace vx
