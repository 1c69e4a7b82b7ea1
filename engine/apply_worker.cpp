#include "apply_worker.h"

#include <cstdint>
#include <memory>

#include "apply_messages.h"
#include "com_initializer.h"
#include "language_table.h"
#include "plugin_manager.h"
#include "profile_file_lock.h"
#include "profile_list.h"

namespace vx {
StampResult StampAppliedProfile(CProfileList& profiles, const std::wstring& name, PROFILE_PARAMS& profile) {
    ProfileFileLock lock(profiles.GetFilePath());
    // Another instance may have saved the file since this store read it.
    if (lock.TimedOut() || profiles.TakeChangesFromFile() != ProfileFileStatus::Ok)
        return profiles.FindProfileByName(name, profile) ? StampResult::NotRead : StampResult::ProfileNotFound;
    if (!profiles.FindProfileByName(name, profile)) return StampResult::ProfileNotFound;
    GetLocalTime(&profile.applied);
    if (profile.hits < UINT32_MAX) ++profile.hits;  // the count stops at its largest value
    profiles.SetProfile(profile.id, profile);
    if (profiles.Save()) return StampResult::Stamped;
    return profiles.GetFileStatus() == ProfileFileStatus::ReadOnly ? StampResult::ReadOnly : StampResult::NotWritten;
}

DWORD WINAPI ApplyWorker(void* raw) {
    std::unique_ptr<APPLY_THREAD_PARAMS> params(static_cast<APPLY_THREAD_PARAMS*>(raw));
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
    const std::vector<ApplyMessage> messages = ReadApplyMessages(result);
    std::vector<std::wstring> lines;
    if (!messages.empty())
        lines = DescribeApplyMessages(messages, stores.host, stores.language.LanguagesFolder(),
                                      stores.language.GetLanguage());
    // The SYSTEM part was not applied at all: that goes first.
    const bool serviceNotReached = servicePart == ServicePart::Unreachable;
    if (serviceNotReached) lines.insert(lines.begin(), stores.language.Translate(L"SERVICE_NOT_REACHED"));
    window.UpdateButtons();
    window.HideProgress();
    if (!lines.empty())
        window.ReportProblems(FormatApplyReport(lines, stores.language, params->restore != 0, profile.name),
                              serviceNotReached || HasApplyError(messages));
    return 0;
}

}  // namespace vx
