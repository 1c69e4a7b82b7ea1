/*
 * Builds the Opera plug-in on the shared browser file plug-in base: its identity, its two-tab page
 * over the plug-in's store, and IniPreferenceFile, which wraps one preference file that was read.
 * The wrapper holds an unchanging copy of the file as read beside a working copy; detection, apply
 * and restore work on the working copy through opera_settings and opera_restore, and the changed
 * lines are found by comparing the two copies.
 */
#include "opera_plugin.h"

#include <string>
#include <utility>
#include <vector>

#include "browser_config_window.h"
#include "browser_general_page.h"
#include "opera_connection_page.h"
#include "opera_ini.h"
#include "opera_restore.h"
#include "opera_settings.h"
#include "opera_system.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{E2192324-41A9-4db7-854B-7385B24ED3A3}",
    .name = L"Opera settings",
    .runsAsSystem = false,
    .order = 500,
    .configOrder = 300,
    .configName = L"Opera",
    .type = kTypeBrowsers,
    .canApply = true,
    .canDetect = true,
};

CPluginOpera::CPluginOpera() : CBrowserFilePlugin(kPluginIdentity) {}

std::unique_ptr<CConfigPage> CPluginOpera::NewPage() {
    // Both tabs edit the same store, the one Summary formats.
    return std::make_unique<CBrowserConfigWindow>(std::make_unique<CFFConfigGeneralPage>(store),
                                                  std::make_unique<CConfigConnectionPage>(store));
}

namespace {

class IniPreferenceFile : public PreferenceFile {
public:
    // before_ and ini_ start as copies of the same model; only ini_ is ever changed.
    IniPreferenceFile(std::wstring path, const CIniFile& ini) : path_(std::move(path)), before_(ini), ini_(ini) {}

    void StoreSettings(CConfigStore& store, const std::wstring& profileFolder) const override {
        StoreDetectedSettings(store, profileFolder, ini_);
    }
    void ApplySettings(const CConfigStore& target) override { ApplySettingsToIni(target, ini_); }
    void RestoreLines(const std::vector<OriginalRecord>& kept) override { RestoreKeys(kept, ini_); }
    std::vector<OriginalRecord> ChangedLines() const override {
        // Only the keys AppliedIniKeys lists are compared and recorded.
        return KeepChangedKeys(before_, ini_, AppliedIniKeys());
    }
    // Compares the whole bytes, so any line that differs between the copies, not just the applied
    // keys, counts as a change.
    bool Changed() const override { return ini_.ToBytes() != before_.ToBytes(); }
    bool Write() const override { return ini_.Write(path_) != 0; }
    const std::wstring& Path() const override { return path_; }

private:
    const std::wstring path_;
    const CIniFile before_;
    CIniFile ini_;
};

}  // namespace

std::unique_ptr<PreferenceFile> CPluginOpera::OpenPreferenceFile(const std::wstring& profileFolder,
                                                                 std::wstring& unreadPath) const {
    CIniFile ini;
    std::wstring path;
    if (!ReadPreferenceFile(profileFolder, ini, path)) {
        // When nothing can be read, unreadPath names operaprefs.ini in the folder and no file
        // object is returned.
        unreadPath = JoinFolder(profileFolder, L"operaprefs.ini");
        return nullptr;
    }
    return std::make_unique<IniPreferenceFile>(std::move(path), ini);
}

std::wstring CPluginOpera::DefaultProfileFolder() const { return GetDefaultProfileFolder(); }

std::wstring CPluginOpera::Summary() { return FormatOperaSummary(store); }

}  // namespace vx
