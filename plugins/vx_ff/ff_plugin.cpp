#include "ff_plugin.h"

#include <string>
#include <vector>

#include "browser_config_window.h"
#include "browser_general_page.h"
#include "ff_connection_page.h"
#include "ff_prefs.h"
#include "ff_restore.h"
#include "ff_settings.h"
#include "ff_system.h"
#include "plugin_language.h"

namespace vx {

CPluginFireFox::CPluginFireFox() {
    pid = L"{BFE0F865-C9B3-4fef-AE1A-A2F9F0F3398D}";
    name = L"Firefox settings";
    run_as = 0;
    order = 500;
    config_order = 300;
    config_name = L"Firefox";
    type = kTypeBrowsers;
    can_apply = 1;
    can_detect = 1;
}

std::unique_ptr<CConfigPage> CPluginFireFox::NewPage() {
    return std::make_unique<CBrowserConfigWindow>(std::make_unique<CFFConfigGeneralPage>(store),
                                                  std::make_unique<CFFConfigConnectionPage>(store));
}

const wchar_t* CPluginFireFox::ApplyConfig(const wchar_t* xml) {
    LoadSettings(xml);
    const std::wstring folder = store.GetString(kGeneralProfilesPath);
    if (folder.empty()) return nullptr;
    const std::wstring path = PrefsFileIn(folder);
    PrefList prefs;
    if (!LoadPrefs(prefs, path)) return BuildApplyResult(TranslateWith(L"PREFS_NOT_READ", path), L"", L"");

    CConfigStore current;
    StoreDetectedSettings(current, folder, prefs);
    const PrefList before = prefs;
    // A backup that kept the lines it replaced puts those lines back; any other
    // configuration is written when it differs from what the file says.
    const std::vector<OriginalRecord> kept = OriginalRecords(store);
    std::vector<std::wstring> names;
    if (kept.empty()) {
        CConfigStore changes;
        if (changes.Diff(store, current) == 0) return nullptr;
        ApplySettingsToPrefs(store, prefs);
        names = AppliedPrefNames();
    } else {
        RestorePrefs(kept, prefs);
        names = RecordedPrefNames(kept);
    }
    if (PrefsToBytes(prefs) != PrefsToBytes(before) && !SavePrefs(prefs, path))
        return BuildApplyResult(TranslateWith(L"PREFS_NOT_WRITTEN", path), L"", L"");
    StoreOriginalRecords(current, KeepChangedPrefs(before, prefs, names));
    return BuildApplyResult(L"", L"", current.ToXml());
}

const wchar_t* CPluginFireFox::DetectConfig() {
    std::wstring folder = store.GetString(kGeneralProfilesPath);
    if (folder.empty()) folder = FindDefaultProfileFolder();
    store.Reset();
    PrefList prefs;
    if (folder.empty() || !LoadPrefs(prefs, PrefsFileIn(folder))) return SetDetectResult(L"", L"", L"");
    StoreDetectedSettings(store, folder, prefs);
    return SetDetectResult(L"", L"", store.ToXml());
}

const wchar_t* CPluginFireFox::GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) {
    InitLanguage(module, languageId);
    LoadSettings(xml);
    return SetInfoHtml(FormatFirefoxSummary(store));
}

namespace {

CPluginFireFox plugin;

}  // namespace
}  // namespace vx
