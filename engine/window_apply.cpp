#include "window_apply.h"

#include "apply_messages.h"
#include "language_table.h"
#include "plugin_manager.h"
#include "profile_list.h"

namespace vx {
namespace {

// The settings the plug-ins replaced become the single backup; a restore
// empties it, and an apply that replaced nothing leaves the one there was.
// backups.xml is read again first, as configs.xml is: one another program
// spoiled meanwhile is set aside, never written over. False when it was not
// written; the store holds the backup all the same.
bool KeepBackup(const ApplyStores& stores, bool restore, const ApplyOutcome& outcome) {
    PROFILE_PARAMS backup;
    if (!restore) {
        backup.plugins = BackupBlobOf(outcome.results.backups);
        if (backup.plugins.empty()) return true;
        GetLocalTime(&backup.applied);
        backup.name = outcome.profile.name.empty() ? L"Backup" : outcome.profile.name;
    }
    const auto keep = [&](CProfileList& backups) {
        backups.ClearProfiles();
        if (restore) return;
        backup.id = backups.GetNextProfileId();
        backups.AddProfile(backup);
    };
    bool kept = false;
    if (stores.backups.SaveChanges([&](CProfileList& backups) {
            keep(backups);
            kept = true;
        }))
        return true;
    // The file could not be read: Restore follows the store as it is.
    if (!kept) keep(stores.backups);
    return false;
}

// The line that names the backup file a restore could not read and where it went.
std::wstring BackupSetAsideLine(const CLanguageTable& language, const DamagedFile& file) {
    return file.setAsideAs.empty() ? FormatLanguageText(language.Translate(L"BACKUP_FILE_NOT_READ_LEFT"), file.path)
                                   : FormatLanguageText(language.Translate(L"BACKUP_FILE_SET_ASIDE"), file.setAsideAs);
}

bool StampNotWritten(const ApplyOutcome& outcome) {
    return outcome.stamp == StampResult::ReadOnly || outcome.stamp == StampResult::NotWritten;
}

}  // namespace

void FinishWindowApply(const ApplyStores& stores, IApplyWindow& window, bool restore, LPARAM finish) {
    const std::unique_ptr<ApplyFinish> taken = TakeApplyFinish(finish);
    const ApplyOutcome& outcome = taken->result;
    const CLanguageTable& language = stores.language;
    if (outcome.gone) {
        window.StoresReread(std::nullopt);
        window.HideProgress();
        taken->turn.Release();
        window.ReportProblems(FormatLanguageText(language.Translate(L"PROFILE_GONE"), outcome.profile.name), true);
        return;
    }
    const bool backupKept = KeepBackup(stores, restore, outcome);
    ApplyReportLines report =
        DescribeApplyOutcome(outcome.servicePart, outcome.hadPlugins, outcome.results, stores.host, language);
    // The backup file the restore found spoiled (StartWindowApply) is told in
    // its report, with what became of it.
    if (restore)
        if (const std::optional<DamagedFile> file = stores.backups.TakeFileSetAsideBySave())
            report.lines.insert(report.lines.begin(), BackupSetAsideLine(language, *file));
    window.StoresReread(restore ? std::nullopt : std::optional<int32_t>(outcome.profile.id));
    window.HideProgress();
    // The report does not hold up the next apply.
    taken->turn.Release();
    if (StampNotWritten(outcome)) window.ReportNotSaved(stores.profiles, L"CHANGE_KEPT_UNSAVED");
    if (!backupKept) window.ReportNotSaved(stores.backups, L"BACKUP_KEPT_UNSAVED");
    if (!report.lines.empty())
        window.ReportProblems(FormatApplyReport(restore ? L"RESTORE_PROBLEMS" : L"APPLY_PROBLEMS",
                                                outcome.profile.name, report.lines, language),
                              report.errors);
}

win::Handle StartWindowApply(const ApplyStores& stores, IApplyWindow& window, ApplyTurn turn,
                             const std::optional<PROFILE_PARAMS>& chosen, HWND postTo, UINT message) {
    const bool restore = !chosen;
    if (restore && stores.backups.GetProfileCount() == 0) return {};
    const CLanguageTable& language = stores.language;
    window.ShowProgress(restore ? language.Translate(L"RESTORING_PROFILE")
                                : FormatLanguageText(language.Translate(L"APPLYING_PROFILE"), chosen->name));
    window.SetTaskbarProgressBusy();
    // Written as the store holds it, so that the service finds the backup
    // there; when that cannot be, the backup itself goes to the service.
    const bool backupFileWritten = restore && stores.backups.SaveChanges() != 0;
    if (restore && stores.backups.GetProfileCount() == 0) {  // another instance restored it meanwhile
        window.HideProgress();
        return {};
    }
    const ProfileApply apply =
        !restore        ? ProfileApply(stores.host, stores.profiles, *chosen, StampTime::BeforeApply)
        : backupFileWritten ? ProfileApply(stores.host, stores.backups, stores.backups.ProfilesBegin()->second,
                                        StampTime::Never)
                         : ProfileApply(stores.host, stores.backups.ProfilesBegin()->second.plugins,
                                        PluginModules::Unload);
    win::Handle thread = apply.Start(std::move(turn), postTo, message);
    if (!thread) window.HideProgress();
    return thread;
}

}  // namespace vx
