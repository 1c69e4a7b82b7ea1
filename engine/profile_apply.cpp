/*
 * Applies one profile, either a record chosen from a store or a bare blob. Run can stamp the
 * record before or after the plug-ins run, applies through the host with COM initialised, then may
 * free the libraries; Start runs Run on a thread. Every stamp goes through StampAppliedProfile
 * under the file lock.
 */
#include "profile_apply.h"

#include <cstdint>

#include "chosen_profile.h"
#include "com_initializer.h"
#include "profile_file_lock.h"
#include "profile_list.h"

namespace vx {

StampResult StampAppliedProfile(CProfileList& profiles, const PROFILE_PARAMS& chosen, PROFILE_PARAMS& profile) {
    // If the lock is not got in time or the file cannot be read again, nothing is written: the
    // store's own copy is looked up, giving NotRead if the profile is there and ProfileNotFound if
    // not.
    ProfileFileLock lock(profiles.GetFilePath());
    // Another instance may have saved the file since this store read it.
    if (lock.TimedOut() || profiles.TakeChangesFromFile() != ProfileFileStatus::Ok)
        return FindChosenProfile(profiles, chosen, profile) ? StampResult::NotRead : StampResult::ProfileNotFound;
    if (!FindChosenProfile(profiles, chosen, profile)) return StampResult::ProfileNotFound;
    GetLocalTime(&profile.applied);
    if (profile.hits < UINT32_MAX) ++profile.hits;  // the count stops at its largest value
    profiles.SetProfile(profile.id, profile);
    if (profiles.Save()) return StampResult::Stamped;
    return profiles.GetFileStatus() == ProfileFileStatus::ReadOnly ? StampResult::ReadOnly : StampResult::NotWritten;
}

ProfileApply::ProfileApply(CPluginManager& host, CProfileList& profiles, PROFILE_PARAMS chosen, StampTime stamp,
                           PluginModules modules)
    : host_(host), profiles_(&profiles), chosen_(std::move(chosen)), stamp_(stamp), modules_(modules) {}

ProfileApply::ProfileApply(CPluginManager& host, std::wstring blob, PluginModules modules)
    : host_(host), blob_(std::move(blob)), modules_(modules) {}

ApplyOutcome ProfileApply::Run() const {
    ApplyOutcome outcome;
    outcome.profile = chosen_;
    // When stamping comes first, a profile that another instance deleted from the file is reported
    // gone, and nothing is applied.
    if (profiles_ && stamp_ == StampTime::BeforeApply) {
        outcome.stamp = StampAppliedProfile(*profiles_, chosen_, outcome.profile);
        if (outcome.stamp == StampResult::ProfileNotFound) {
            outcome.gone = true;
            return outcome;
        }
    }
    {
        CComInitializer com;
        std::optional<StoredProfileApply> stored;
        if (profiles_) stored = StoredProfileApply{outcome.profile.name, outcome.profile.id, profiles_->GetFilePath()};
        // With BeforeApply, the blob applied is the record just re-read from the file rather than
        // chosen_'s.
        outcome.hadPlugins = host_.ApplyProfile(profiles_ ? outcome.profile.plugins : blob_, stored, outcome.results,
                                                &outcome.servicePart) != 0;
    }
    if (modules_ == PluginModules::Unload) host_.UnloadModules();
    if (profiles_ && stamp_ == StampTime::AfterApply) {
        PROFILE_PARAMS stamped;
        // The stamp goes into a separate record, so a vanished profile leaves the outcome with the
        // profile as applied.
        outcome.stamp = StampAppliedProfile(*profiles_, chosen_, stamped);
        if (outcome.stamp != StampResult::ProfileNotFound) outcome.profile = stamped;
    }
    return outcome;
}

win::Handle ProfileApply::Start(ApplyTurn turn, HWND window, UINT message) const {
    // The lambda copies this object, but host_ and profiles_ still refer to the caller's host and
    // store, which must outlive the thread.
    return RunForWindow<ApplyOutcome>(std::move(turn), window, message, [apply = *this] { return apply.Run(); });
}

}  // namespace vx
