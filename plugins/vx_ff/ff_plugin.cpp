#include "ff_plugin.h"

#include <string>
#include <utility>
#include <vector>

#include "browser_config_window.h"
#include "browser_general_page.h"
#include "ff_connection_page.h"
#include "ff_prefs.h"
#include "ff_restore.h"
#include "ff_settings.h"
#include "ff_system.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{BFE0F865-C9B3-4fef-AE1A-A2F9F0F3398D}",
    .name = L"Firefox settings",
    .runsAsSystem = false,
    .order = 500,
    .configOrder = 300,
    .configName = L"Firefox",
    .type = kTypeBrowsers,
    .canApply = true,
    .canDetect = true,
};

CPluginFireFox::CPluginFireFox() : CBrowserFilePlugin(kPluginIdentity) {}

std::unique_ptr<CConfigPage> CPluginFireFox::NewPage() {
    return std::make_unique<CBrowserConfigWindow>(std::make_unique<CFFConfigGeneralPage>(store),
                                                  std::make_unique<CFFConfigConnectionPage>(store));
}

namespace {

class PrefsFile : public PreferenceFile {
public:
    PrefsFile(std::wstring path, const PrefList& prefs) : path_(std::move(path)), before_(prefs), prefs_(prefs) {}

    void StoreSettings(CConfigStore& store, const std::wstring& profileFolder) const override {
        StoreDetectedSettings(store, profileFolder, prefs_);
    }
    void ApplySettings(const CConfigStore& target) override {
        ApplySettingsToPrefs(target, prefs_);
        names_ = AppliedPrefNames();
    }
    void RestoreLines(const std::vector<OriginalRecord>& kept) override {
        RestorePrefs(kept, prefs_);
        names_ = RecordedPrefNames(kept);
    }
    std::vector<OriginalRecord> ChangedLines() const override { return KeepChangedPrefs(before_, prefs_, names_); }
    bool Changed() const override { return PrefsToBytes(prefs_) != PrefsToBytes(before_); }
    bool Write() const override { return SavePrefs(prefs_, path_) != 0; }
    const std::wstring& Path() const override { return path_; }

private:
    const std::wstring path_;
    const PrefList before_;
    PrefList prefs_;
    std::vector<std::wstring> names_;  // the preferences whose changed lines are kept
};

}  // namespace

std::unique_ptr<PreferenceFile> CPluginFireFox::OpenPreferenceFile(const std::wstring& profileFolder,
                                                                   std::wstring& unreadPath) const {
    std::wstring path = PrefsFileIn(profileFolder);
    PrefList prefs;
    if (!LoadPrefs(prefs, path)) {
        unreadPath = path;
        return nullptr;
    }
    return std::make_unique<PrefsFile>(std::move(path), prefs);
}

std::wstring CPluginFireFox::DefaultProfileFolder() const { return FindDefaultProfileFolder(); }

std::wstring CPluginFireFox::Summary() { return FormatFirefoxSummary(store); }

}  // namespace vx
