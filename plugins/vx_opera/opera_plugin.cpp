#include "opera_plugin.h"

#include <string>
#include <vector>

#include "browser_config_window.h"
#include "browser_general_page.h"
#include "opera_connection_page.h"
#include "opera_ini.h"
#include "opera_restore.h"
#include "opera_settings.h"
#include "opera_system.h"
#include "plugin_language.h"

namespace vx {

CPluginOpera::CPluginOpera() {
    pid = L"{E2192324-41A9-4db7-854B-7385B24ED3A3}";
    name = L"Opera settings";
    run_as = 0;
    order = 500;
    config_order = 300;
    config_name = L"Opera";
    type = kTypeBrowsers;
    can_apply = 1;
    can_detect = 1;
}

std::unique_ptr<CConfigPage> CPluginOpera::NewPage() {
    return std::make_unique<CBrowserConfigWindow>(std::make_unique<CFFConfigGeneralPage>(store),
                                                  std::make_unique<CConfigConnectionPage>(store));
}

const wchar_t* CPluginOpera::ApplyConfig(const wchar_t* xml) {
    LoadSettings(xml);
    const std::wstring folder = store.GetString(kGeneralProfilesPath);
    if (folder.empty()) return nullptr;
    CIniFile ini;
    std::wstring path;
    if (!ReadPreferenceFile(folder, ini, path))
        return BuildApplyResult(TranslateWith(L"PREFS_NOT_READ", JoinFolder(folder, L"operaprefs.ini")), L"", L"");

    CConfigStore current;
    StoreDetectedSettings(current, folder, ini);
    const CIniFile before = ini;
    // A backup that kept the lines it replaced puts those lines back; any other
    // configuration is written when it differs from what the file says.
    const std::vector<OriginalRecord> kept = OriginalRecords(store);
    if (kept.empty()) {
        CConfigStore changes;
        if (changes.Diff(store, current) == 0) return nullptr;
        ApplySettingsToIni(store, ini);
    } else {
        RestoreKeys(kept, ini);
    }
    if (ini.ToBytes() == before.ToBytes()) return nullptr;
    if (!ini.Write(path)) return BuildApplyResult(TranslateWith(L"PREFS_NOT_WRITTEN", path), L"", L"");
    StoreOriginalRecords(current, KeepChangedKeys(before, ini, AppliedIniKeys()));
    return BuildApplyResult(L"", L"", current.ToXml());
}

const wchar_t* CPluginOpera::DetectConfig() {
    std::wstring folder = store.GetString(kGeneralProfilesPath);
    if (folder.empty()) folder = GetDefaultProfileFolder();
    store.Reset();
    CIniFile ini;
    std::wstring path;
    if (folder.empty() || !ReadPreferenceFile(folder, ini, path)) return SetDetectResult(L"", L"", L"");
    StoreDetectedSettings(store, folder, ini);
    return SetDetectResult(L"", L"", store.ToXml());
}

const wchar_t* CPluginOpera::GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) {
    InitLanguage(module, languageId);
    LoadSettings(xml);
    return SetInfoHtml(FormatOperaSummary(store));
}

namespace {

CPluginOpera plugin;

}  // namespace
}  // namespace vx
