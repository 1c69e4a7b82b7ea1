#include "chrome_plugin.h"

#include "browser_config_window.h"
#include "chrome_pages.h"
#include "chrome_preferences.h"
#include "chrome_settings.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{544AD699-F15C-42c8-B418-658F9614CE0D}",
    .name = L"Chrome settings",
    .runsAsSystem = false,
    .order = 500,
    .configOrder = 100,
    .configName = L"Chrome",
    .type = kTypeBrowsers,
    .canApply = true,
    .canDetect = true,
};

CPluginIE::CPluginIE(InternetProxyOptions& proxyOptions, PhoneBook& phoneBook)
    : CConfigStorePlugin(kPluginIdentity), proxyOptions_(proxyOptions), phoneBook_(phoneBook) {}

std::unique_ptr<CConfigPage> CPluginIE::NewPage() {
    return std::make_unique<CBrowserConfigWindow>(std::make_unique<CIEConfigGeneralPage>(store),
                                                  std::make_unique<CIEConfigConnectionPage>(store, phoneBook_));
}

bool CPluginIE::DetectSettings(CConfigStore& target, const std::wstring& connection) {
    target.Reset();
    ConnectionProxyState state;
    if (!proxyOptions_.Query(connection, state)) return false;
    StoreDetectedProxy(target, state);
    PreferencesFile preferences;
    std::wstring homePage;
    if (LoadPreferences(GetPreferencesPath(), preferences) && GetHomePage(preferences.root, homePage)) {
        target.SetInt(kGeneralSetHomePage, 1);
        target.SetString(kGeneralHomePage, homePage);
    }
    return true;
}

bool CPluginIE::ApplyProxyOptions() {
    const std::wstring connection = TargetConnection(store);
    bool anySucceeded = false, lastSucceeded = false;
    for (const std::vector<ProxyOption>& call : BuildProxyCalls(store)) {
        lastSucceeded = proxyOptions_.Set(connection, call);
        anySucceeded = anySucceeded || lastSucceeded;
    }
    if (lastSucceeded) proxyOptions_.NotifyChanged();
    return anySucceeded;
}

bool CPluginIE::ApplyHomePage(const std::vector<OriginalRecord>& kept, std::vector<OriginalRecord>& changed,
                              std::wstring& errors) {
    if (kept.empty() && store.GetInt(kGeneralSetHomePage) == 0) return false;
    const std::wstring path = GetPreferencesPath();
    PreferencesFile preferences;
    if (!LoadPreferences(path, preferences)) return false;
    PreferencesFile before;
    ParsePreferences(preferences.text, before);
    if (!kept.empty())
        RestoreMembers(kept, preferences);
    else if (SetHomePage(store.GetString(kGeneralHomePage), preferences))
        ClearNewTabPageFlag(preferences);
    if (preferences.text == before.text) return false;
    if (!SavePreferences(path, preferences)) {
        errors = TranslateWith(L"PREFS_NOT_WRITTEN", path);
        return false;
    }
    changed = KeepChangedMembers(before, preferences);
    return true;
}

const wchar_t* CPluginIE::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    CConfigStore current;
    if (!DetectSettings(current, TargetConnection(store))) return nullptr;
    // A backup that kept the members it replaced puts them back, whatever the
    // settings detected say; any other configuration is written when it
    // differs from what is detected.
    const std::vector<OriginalRecord> kept = OriginalRecords(store);
    CConfigStore changes;
    if (kept.empty() && changes.Diff(store, current) == 0) return nullptr;

    const bool proxyWritten = ApplyProxyOptions();
    std::vector<OriginalRecord> changed;
    std::wstring errors;
    const bool homePageWritten = ApplyHomePage(kept, changed, errors);
    if (!proxyWritten && !homePageWritten) return errors.empty() ? nullptr : BuildApplyResult(errors, L"", L"");
    // A restore writes the connection this apply changed.
    current.SetInt(kDialMode, store.GetInt(kDialMode, kDialNever));
    current.SetString(kDialConnection, store.GetString(kDialConnection));
    StoreOriginalRecords(current, changed);
    return BuildApplyResult(errors, L"", current.ToXml());
}

bool CPluginIE::DetectCurrentSettings(CConfigStore& settings) { return DetectSettings(settings, L""); }

std::wstring CPluginIE::Summary() { return FormatChromeSummary(store); }

}  // namespace vx
