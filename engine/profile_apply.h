#pragma once
// One apply of a profile, whoever asks for it: the main window (its list,
// tray items and hot keys, and Restore), the apply at start and the profile
// dialog's Apply Now. It holds the turn, runs on a thread of its own, applies
// through the service and the plug-in host, stamps the profile when asked to,
// and posts one outcome of what became of it to the window that asked.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "apply_results.h"
#include "apply_turn.h"
#include "os/handle.h"
#include "plugin_manager.h"
#include "profile_params.h"

namespace vx {

class CProfileList;

// When the profile's last-applied time and hit count go into its file.
enum class StampTime {
    Never,        // a restore, Apply Now
    BeforeApply,  // the main window's apply: the service reads the profile from the file
    AfterApply,   // an apply at start
};

// Whether the plug-in libraries are freed once the plug-ins have run.
enum class PluginModules {
    Unload,
    KeepLoaded,  // the profile dialog's pages still use them
};

enum class StampResult {
    Stamped,
    ProfileNotFound,  // the chosen profile is gone (from the file, or from the store when the file was not read)
    NotRead,          // the file could not be read again: it was not written, the profile is the store's
    ReadOnly,         // not written: the file is read-only
    NotWritten,       // the write failed
};

// Gives the chosen profile (FindChosenProfile) its last-applied time and one
// more hit in the store's file; `profile` is then the record as stamped. The
// file is held against other instances while it is read again (so that what
// they saved meanwhile is kept), stamped and written; a file that cannot be
// read again is not written at all.
StampResult StampAppliedProfile(CProfileList& profiles, const PROFILE_PARAMS& chosen, PROFILE_PARAMS& profile);

struct ApplyOutcome {
    PROFILE_PARAMS profile;  // as applied (and stamped); its id is the one the store holds now
    bool gone = false;       // the chosen profile is no longer in its file: nothing was applied
    bool hadPlugins = false;  // the profile held plug-ins to apply
    ServicePart servicePart = ServicePart::NotInstalled;
    ApplyResults results;              // the plug-ins' results: their errors, warnings and backups
    std::optional<StampResult> stamp;  // when it was stamped
};

class ProfileApply {
public:
    // The record a store held when it was chosen; the store's file is read
    // again when stamping, and the profile is found there however other
    // writers renumbered it. The service is told the file, the id and the name.
    ProfileApply(CPluginManager& host, CProfileList& profiles, PROFILE_PARAMS chosen, StampTime stamp,
                 PluginModules modules = PluginModules::Unload);
    // A configuration blob alone: the service is handed the blob itself, and
    // nothing is read or stamped.
    ProfileApply(CPluginManager& host, std::wstring blob, PluginModules modules);

    // The steps on the calling thread, COM initialised around the plug-ins.
    ApplyOutcome Run() const;
    // Runs on a thread of its own that holds the turn, then posts `message`
    // to `window` with the outcome and the turn (RunForWindow): the window
    // takes them with TakeApplyFinish. The thread's handle; none when it
    // could not start (nothing is posted then).
    win::Handle Start(ApplyTurn turn, HWND window, UINT message) const;

private:
    CPluginManager& host_;
    CProfileList* profiles_ = nullptr;  // none for a blob alone
    PROFILE_PARAMS chosen_;
    std::wstring blob_;  // the blob alone, when there is no store
    StampTime stamp_ = StampTime::Never;
    PluginModules modules_ = PluginModules::Unload;
};

using ApplyFinish = TurnFinish<ApplyOutcome>;
inline std::unique_ptr<ApplyFinish> TakeApplyFinish(LPARAM posted) { return TakeTurnFinish<ApplyOutcome>(posted); }

}  // namespace vx
