/*
 * Defines the default applications plug-in on CConfigStorePlugin: its identity, its options, its
 * page, and the apply, detect and summary steps over the store. ApplyConfig loads the XML, then
 * sets the browser and then the mail client. It writes each kind's previous default into a backup
 * and each failure into an error text. DetectCurrentSettings writes the machine's current defaults
 * into the same paths that the page and apply read.
 */
#include "default_app_plugin.h"

#include "default_app_page.h"
#include "default_app_settings.h"
#include "os/os_version.h"
#include "plugin_sdk/apply_result.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{2C6F4C5B-1793-4b95-B440-42E49525C2DF}",
    .name = L"Default applications",
    .runsAsSystem = false,
    .order = 699,
    .configOrder = 99,
    .configName = L"Default applications",
    .type = kTypeApplications,
    .canApply = true,
    .canDetect = true,
};

constexpr PluginOptions kPluginOptions{.setConfigAnswer = SetConfigAnswer::kAlwaysOne};

CPluginDefaultApp::CPluginDefaultApp() : CConfigStorePlugin(kPluginIdentity, kPluginOptions) {}

std::unique_ptr<CConfigPage> CPluginDefaultApp::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

// Skips a kind whose change is off or whose client is empty. The previous default is read before
// the change so that the backup can name it. Only a successful change is backed up, with the
// change ticked and an empty name when the machine had no default.
void CPluginDefaultApp::ApplyClient(ClientKind kind, const wchar_t* changePath, const wchar_t* appPath,
                                    CConfigStore& backup, std::wstring& errors) const {
    const std::wstring client = store.GetString(appPath);
    if (store.GetInt(changePath) == 0 || client.empty()) return;
    CLIENT_INFO previous;
    const bool hasPrevious = GetDefaultClient(kind, previous);
    // OS version codes above 6 use SetDefaultApplication; others use the per-kind legacy call.
    const bool made = GetOsVersionCode() > 6 ? SetDefaultApplication(client) : SetDefaultClientLegacy(kind, client);
    if (!made) {
        AddApplyMessage(errors, kind == ClientKind::kBrowser ? L"BROWSER_NOT_SET" : L"EMAIL_NOT_SET", client);
        return;
    }
    backup.SetInt(changePath, 1);
    backup.SetString(appPath, hasPrevious ? previous.display_name : std::wstring());
}

// Returns nullptr when nothing changed and nothing failed. For example, with the browser set and
// mail switched off, the backup holds the browser's two values and the result is built from them.
const wchar_t* CPluginDefaultApp::ApplyConfig(const wchar_t* xml) {
    LoadSettings(xml);
    CConfigStore backup;
    backup.Reset();
    std::wstring errors;
    ApplyClient(ClientKind::kBrowser, kBrowserChangePath, kBrowserAppPath, backup, errors);
    ApplyClient(ClientKind::kMail, kEmailChangePath, kEmailAppPath, backup, errors);
    if (backup.Values().empty() && errors.empty()) return nullptr;
    return BuildApplyResult(errors, L"", backup.ToXml());
}

bool CPluginDefaultApp::DetectCurrentSettings(CConfigStore& settings) {
    // The store is reset so that values from an earlier load do not remain; only kinds that have a
    // default get rows, and the method returns true even when neither has one.
    settings.Reset();
    CLIENT_INFO client;
    if (GetDefaultClient(ClientKind::kBrowser, client)) {
        settings.SetInt(kBrowserChangePath, 1);
        settings.SetString(kBrowserAppPath, client.display_name);
    }
    if (GetDefaultClient(ClientKind::kMail, client)) {
        settings.SetInt(kEmailChangePath, 1);
        settings.SetString(kEmailAppPath, client.display_name);
    }
    return true;
}

// The summary is formatted from the loaded store.
std::wstring CPluginDefaultApp::Summary() { return FormatDefaultAppSummary(store); }

}  // namespace vx
