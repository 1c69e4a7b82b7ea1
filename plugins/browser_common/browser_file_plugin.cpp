/*
 * Applies target settings to a browser's one preference file and detects what that file holds,
 * leaving the file's format to the PreferenceFile that the subclass opens. An apply reads the
 * file's current state into a fresh store. It then either puts back the lines a backup kept, or
 * applies the settings when they differ from that state. It writes only when bytes changed, and
 * returns the state found, with the changed lines as they were, as the backup.
 */
#include "browser_file_plugin.h"

#include "browser_paths.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {

const wchar_t* CBrowserFilePlugin::ApplyConfig(const wchar_t* xml) {
    LoadSettings(xml);
    const std::wstring folder = store.GetString(kGeneralProfilesPath);
    if (folder.empty()) return nullptr;
    std::wstring unreadPath;
    std::unique_ptr<PreferenceFile> file = OpenPreferenceFile(folder, unreadPath);
    // An unreadable file ends the apply here: the result names it as an error and carries no
    // backup.
    if (!file) return BuildApplyResult(TranslateWith(L"PREFS_NOT_READ", unreadPath), L"", L"");

    CConfigStore current;
    file->StoreSettings(current, folder);
    // A backup that kept the lines it replaced puts those lines back; any other
    // configuration is written when it differs from what the file says.
    const std::vector<OriginalRecord> kept = OriginalRecords(store);
    if (kept.empty()) {
        CConfigStore changes;
        // A Diff of zero means the target matches the file's state, so nothing is applied or
        // written.
        if (changes.Diff(store, current) == 0) return nullptr;
        file->ApplySettings(store);
    } else {
        file->RestoreLines(kept);
    }
    if (!file->Changed()) return nullptr;
    if (!file->Write()) return BuildApplyResult(TranslateWith(L"PREFS_NOT_WRITTEN", file->Path()), L"", L"");
    // The records of the changed lines go into the store after the state found, so the one backup
    // holds both.
    StoreOriginalRecords(current, file->ChangedLines());
    return BuildApplyResult(L"", L"", current.ToXml());
}

bool CBrowserFilePlugin::DetectCurrentSettings(CConfigStore& settings) {
    std::wstring folder = settings.GetString(kGeneralProfilesPath);
    if (folder.empty()) folder = DefaultProfileFolder();
    // The folder path was read before the reset; StoreSettings is then given that folder along
    // with the file's state.
    settings.Reset();
    std::wstring unreadPath;
    // An empty default folder is never opened, so detection fails without a file.
    std::unique_ptr<PreferenceFile> file = folder.empty() ? nullptr : OpenPreferenceFile(folder, unreadPath);
    if (!file) return false;
    file->StoreSettings(settings, folder);
    return true;
}

}  // namespace vx
