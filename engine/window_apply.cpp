#include "window_apply.h"

#include "apply_messages.h"
#include "language_table.h"
#include "plugin_manager.h"
#include "profile_list.h"

namespace vx {
namespace {

// The settings the plug-ins replaced become the single backup; a restore
// empties it, and an apply that replaced nothing leaves the one there was.
void KeepBackup(const ApplyStores& stores, bool restore, const ApplyOutcome& outcome) {
    if (restore) {
        stores.backups.ClearProfiles();
        stores.backups.Save();
        return;
    }
    PROFILE_PARAMS backup;
    backup.plugins = BackupBlobOf(outcome.results.backups);
    if (backup.plugins.empty()) return;
    GetLocalTime(&backup.applied);
    stores.backups.ClearProfiles();
    backup.id = stores.backups.GetNextProfileId();
    backup.name = outcome.profile.name.empty() ? L"Backup" : outcome.profile.name;
    stores.backups.AddProfile(backup);
    stores.backups.Save();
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
    KeepBackup(stores, restore, outcome);
    const ApplyReportLines report =
        DescribeApplyOutcome(outcome.servicePart, outcome.hadPlugins, outcome.results, stores.host, language);
    window.StoresReread(restore ? std::nullopt : std::optional<int32_t>(outcome.profile.id));
    window.HideProgress();
    // The report does not hold up the next apply.
    taken->turn.Release();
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
    const ProfileApply apply = restore ? ProfileApply(stores.host, stores.backups,
                                                      stores.backups.ProfilesBegin()->second, StampTime::Never)
                                       : ProfileApply(stores.host, stores.profiles, *chosen, StampTime::BeforeApply);
    win::Handle thread = apply.Start(std::move(turn), postTo, message);
    if (!thread) window.HideProgress();
    return thread;
}

}  // namespace vx
