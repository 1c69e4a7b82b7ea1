/*
 * Runs the main window's apply or restore on a worker thread. An apply first stamps the chosen
 * profile in its file, since the service reads the profile from there; then the host applies it
 * and the plug-in modules are unloaded. After an apply, the one backup profile is replaced by the
 * settings the plug-ins gave back; after a restore, it is cleared. The window is then updated and
 * told of any problems.
 */
#include "apply_worker.h"

#include <cstdint>
#include <memory>

#include "apply_messages.h"
#include "chosen_profile.h"
#include "com_initializer.h"
#include "language_table.h"
#include "plugin_manager.h"
#include "profile_file_lock.h"
#include "profile_list.h"

namespace vx {
StampResult StampAppliedProfile(CProfileList& profiles, const PROFILE_PARAMS& chosen, PROFILE_PARAMS& profile) {
    // The lock is held until the function returns, so the read, the stamp and the save happen as
    // one against other instances.
    ProfileFileLock lock(profiles.GetFilePath());
    // Another instance may have saved the file since this store read it.
    if (lock.TimedOut() || profiles.TakeChangesFromFile() != ProfileFileStatus::Ok)
        return FindChosenProfile(profiles, chosen, profile) ? StampResult::NotRead : StampResult::ProfileNotFound;
    if (!FindChosenProfile(profiles, chosen, profile)) return StampResult::ProfileNotFound;
    GetLocalTime(&profile.applied);
    // The count stays at UINT32_MAX rather than wrapping to zero.
    if (profile.hits < UINT32_MAX) ++profile.hits;  // the count stops at its largest value
    profiles.SetProfile(profile.id, profile);
    if (profiles.Save()) return StampResult::Stamped;
    // A failed save is told apart as read-only or as some other failure to write.
    return profiles.GetFileStatus() == ProfileFileStatus::ReadOnly ? StampResult::ReadOnly : StampResult::NotWritten;
}

DWORD WINAPI ApplyWorker(void* raw) {
    // The block is deleted on every return, and its turn is given back with it.
    std::unique_ptr<APPLY_THREAD_PARAMS> params(static_cast<APPLY_THREAD_PARAMS*>(raw));
    ApplyStores& stores = params->stores;
    IApplyWindow& window = *params->window;
    const CLanguageTable& language = stores.language;

    window.ShowProgress(params->restore
                            ? language.Translate(L"RESTORING_PROFILE")
                            : FormatLanguageText(language.Translate(L"APPLYING_PROFILE"), params->chosen.name));

    PROFILE_PARAMS profile;
    // Only a profile that is gone stops an apply; a stamp that was not read or not written still
    // lets it go on with the record found.
    if (params->restore) {
        // With no backup profile, a restore has nothing to apply: the progress window is hidden
        // and nothing is reported.
        if (stores.backups.GetProfileCount() == 0) {
            window.HideProgress();
            return 0;
        }
        // The backup store keeps a single profile, so its first one is the backup.
        profile = stores.backups.ProfilesBegin()->second;
    } else if (StampAppliedProfile(stores.profiles, params->chosen, profile) == StampResult::ProfileNotFound) {
        // Stamped and saved before the apply (the service reads the profile
        // from the file); gone when another writer deleted or renamed it.
        window.UpdateButtons(std::nullopt);
        window.HideProgress();
        window.ReportProblems(FormatLanguageText(language.Translate(L"PROFILE_GONE"), params->chosen.name), true);
        return 0;
    }

    CComInitializer com;
    window.SetTaskbarProgressBusy();
    // The host is given the file that holds the record being applied: the backup store's for a
    // restore.
    const std::wstring file = (params->restore ? stores.backups : stores.profiles).GetFilePath();
    std::wstring result;
    ServicePart servicePart = ServicePart::NotReached;
    // The host's nonzero return is also passed below as hadPlugins.
    const bool applied = stores.host.ApplyProfile(file.c_str(), profile, result, &servicePart) != 0;
    stores.host.UnloadModules();

    if (params->restore) {
        // A restore uses the backup up once: the store is emptied and saved.
        stores.backups.ClearProfiles();
        stores.backups.Save();
    } else {
        PROFILE_PARAMS backup;
        // Only when the plug-ins replaced something does a new backup take the place of the old;
        // otherwise the previous backup stays.
        if (CProfileList::BackupToProfile(result, backup)) {
            GetLocalTime(&backup.applied);
            stores.backups.ClearProfiles();
            backup.id = stores.backups.GetNextProfileId();
            // A profile without a name gives its backup the name "Backup".
            backup.name = profile.name.empty() ? L"Backup" : profile.name;
            stores.backups.AddProfile(backup);
            stores.backups.Save();
        }
    }
    const ApplyReportLines report = DescribeApplyOutcome(servicePart, applied, result, stores.host, language);
    window.UpdateButtons(params->restore ? std::nullopt : std::optional<int32_t>(profile.id));
    window.HideProgress();
    // Nothing is shown when there are no lines.
    if (!report.lines.empty())
        window.ReportProblems(FormatApplyReport(params->restore ? L"RESTORE_PROBLEMS" : L"APPLY_PROBLEMS",
                                                profile.name, report.lines, language),
                              report.errors);
    return 0;
}

}  // namespace vx
