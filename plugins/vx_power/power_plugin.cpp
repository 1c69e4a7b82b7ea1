#include "power_plugin.h"

#include <string>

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

CPluginPower::CPluginPower() {
    pid = L"{44B01AD1-4008-41f5-AFC6-BE7C6ED16BCB}";
    name = L"Power scheme settings";
    run_as = 1;
    order = 600;
    config_order = 99;
    config_name = L"Power scheme";
    type = kTypeSystem;
    can_apply = 1;
    can_detect = 1;
}

std::unique_ptr<CConfigPage> CPluginPower::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

// A scheme that is no longer installed, or that the system refuses to
// activate, applies nothing and so records no backup.
const wchar_t* CPluginPower::ApplyConfig(const wchar_t* xml) {
    // Only what this profile says is applied, not values an earlier text left.
    store.Reset();
    LoadSettings(xml);
    CConfigStore current;
    DetectSettings(current);
    CConfigStore backup;
    if (backup.Diff(store, current) == 0) return nullptr;
    if (store.GetInt(kPowerSchemeChangePath) == 0) return nullptr;
    if (!ActivateScheme(store.GetString(kPowerSchemeNamePath))) return nullptr;
    // A restore switches back to the scheme that was active, when there was one.
    backup.Reset();
    const bool hadActive = current.GetInt(kPowerSchemeChangePath) != 0;
    backup.SetInt(kPowerSchemeChangePath, hadActive ? 1 : 0);
    if (hadActive) backup.SetString(kPowerSchemeNamePath, current.GetString(kPowerSchemeNamePath));
    return BuildApplyResult(L"", L"", backup.ToXml());
}

const wchar_t* CPluginPower::DetectConfig() {
    DetectSettings(store);
    return SetDetectResult(L"", L"", store.ToXml());
}

const wchar_t* CPluginPower::GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) {
    InitLanguage(module, languageId);
    LoadSettings(xml);
    return SetInfoHtml(FormatPowerSummary(store));
}

}  // namespace vx
