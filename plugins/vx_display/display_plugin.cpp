#include "display_plugin.h"

#include <string>

#include "plugin_sdk/apply_result.h"
#include "display_page.h"
#include "display_settings.h"
#include "display_system.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {

CPluginDisplay::CPluginDisplay() {
    pid = L"{F35EE0FC-DFA9-479e-AB86-2CB32DF38210}";
    name = L"Display settings";
    run_as = 0;
    order = 600;
    config_order = 100;
    config_name = L"Display";
    type = kTypeDesktop;
    can_apply = 1;
    can_detect = 1;
    setConfigAnswer = SetConfigAnswer::kAlwaysOne;
}

std::unique_ptr<CConfigPage> CPluginDisplay::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

// A mode the driver lacks or refuses is named in the result's errors; the
// backup then switches nothing back.
const wchar_t* CPluginDisplay::ApplyConfig(const wchar_t* xml) {
    LoadSettings(xml);
    const std::optional<DISPLAY_MODE> current = GetCurrentDisplayMode();
    DisplayModeChange change = PlanDisplayModeChange(store, current);
    if (!change.needed) return nullptr;
    std::wstring errors;
    if (SetDisplayMode(*change.mode)) {
        if (current) StoreSwitchBackup(change.backup, *current);
    } else {
        AddApplyMessage(errors, L"DISPLAY_MODE_NOT_SET", DisplayModeText(*change.mode));
    }
    return BuildApplyResult(errors, L"", change.backup.ToXml());
}

// A configuration made from the current mode switches back to it when applied.
const wchar_t* CPluginDisplay::DetectConfig() {
    store.Reset();
    const std::optional<DISPLAY_MODE> current = GetCurrentDisplayMode();
    if (!current) return SetDetectResult(L"", L"", L"");
    store.SetInt(kChangeResolutionPath, 1);
    StoreMode(store, *current);
    return SetDetectResult(L"", L"", store.ToXml());
}

const wchar_t* CPluginDisplay::GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) {
    InitLanguage(module, languageId);
    LoadSettings(xml);
    return SetInfoHtml(FormatDisplaySummary(store));
}

}  // namespace vx
