#include "apply_worker.h"

#include <atomic>
#include <memory>

#include "com_initializer.h"
#include "language_table.h"
#include "plugin_manager.h"
#include "profile_file_lock.h"
#include "profile_list.h"

namespace vx {
namespace {

std::atomic<bool> g_applyRunning{false};

}  // namespace

bool TryBeginApply() { return !g_applyRunning.exchange(true); }

void EndApply() { g_applyRunning = false; }

StampResult StampAppliedProfile(CProfileList& profiles, const std::wstring& name, PROFILE_PARAMS& profile) {
    ProfileFileLock lock(profiles.GetFilePath());
    // Another instance may have saved the file since this store read it.
    CProfileList current;
    if (lock.TimedOut() || !current.Load(profiles.GetFilePath()))
        return profiles.FindProfileByName(name, profile) ? StampResult::NotRead : StampResult::ProfileNotFound;
    profiles = current;
    if (!profiles.FindProfileByName(name, profile)) return StampResult::ProfileNotFound;
    GetLocalTime(&profile.applied);
    ++profile.hits;
    profiles.SetProfile(profile.id, profile);
    if (profiles.Save()) return StampResult::Stamped;
    return profiles.GetFileStatus() == ProfileFileStatus::ReadOnly ? StampResult::ReadOnly : StampResult::NotWritten;
}

DWORD WINAPI ApplyWorker(void* raw) {
    std::unique_ptr<APPLY_THREAD_PARAMS> params(static_cast<APPLY_THREAD_PARAMS*>(raw));
    struct EndOfApply {
        ~EndOfApply() { EndApply(); }
    } endOfApply;
    ApplyStores& stores = params->stores;
    IApplyWindow& window = *params->window;

    window.ShowProgress(params->restore
                            ? stores.language.Translate(L"RESTORING_PROFILE")
                            : FormatLanguageText(stores.language.Translate(L"APPLYING_PROFILE"), params->name));

    PROFILE_PARAMS profile;
    bool found;
    if (params->restore) {
        found = stores.backups.GetProfileCount() > 0;
        if (found) profile = stores.backups.ProfilesBegin()->second;
    } else {
        // Stamped and saved before the apply: the service reads the profile from the file.
        found = StampAppliedProfile(stores.profiles, params->name, profile) != StampResult::ProfileNotFound;
    }
    if (!found) {
        window.HideProgress();
        return 0;
    }

    CComInitializer com;
    window.SetTaskbarProgressBusy();
    const std::wstring file = (params->restore ? stores.backups : stores.profiles).GetFilePath();
    std::wstring result;
    ServicePart servicePart = ServicePart::NotReached;
    stores.host.ApplyProfile(file.c_str(), profile, result, &servicePart);
    stores.host.UnloadModules();

    if (params->restore) {
        stores.backups.ClearProfiles();
        stores.backups.Save();
    } else {
        PROFILE_PARAMS backup;
        if (CProfileList::BackupToProfile(result, backup)) {
            GetLocalTime(&backup.applied);
            stores.backups.ClearProfiles();
            backup.id = stores.backups.GetNextProfileId();
            backup.name = profile.name.empty() ? L"Backup" : profile.name;
            stores.backups.AddProfile(backup);
            stores.backups.Save();
        }
    }
    window.UpdateButtons();
    window.HideProgress();
    if (servicePart == ServicePart::Unreachable) window.ReportApplyProblem(stores.language.Translate(L"SERVICE_NOT_REACHED"));
    return 0;
}

}  // namespace vx
