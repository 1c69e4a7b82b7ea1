#pragma once
// The main window's apply and restore, run on a worker thread, with the
// single backup. The worker drives the main window and the progress window
// through IApplyWindow, so it runs the same with the real windows or without.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "apply_turn.h"
#include "profile_params.h"

namespace vx {

class CPluginManager;
class CProfileList;
class CLanguageTable;

class IApplyWindow {
public:
    virtual ~IApplyWindow() = default;
    // Shows the progress window with the status (disabling the main window while it shows).
    virtual void ShowProgress(const std::wstring& status) = 0;
    virtual void SetTaskbarProgressBusy() = 0;
    // The stores were read from their files again and saved: the list shows
    // what the profile store holds now (other writers may have renumbered,
    // added or deleted profiles) with the applied profile (its id in the store
    // now; none after a restore, or when it was gone) marked, and Restore is
    // enabled while the backup store holds a profile.
    virtual void UpdateButtons(std::optional<int32_t> appliedId) = 0;
    // Hides the progress window, clears the taskbar progress, re-enables the main window.
    virtual void HideProgress() = 0;
    // After the progress window is gone: tells the user what the plug-ins
    // reported (errors among them or warnings only). Not called when all went well.
    virtual void ReportProblems(const std::wstring& text, bool errors) = 0;
};

struct ApplyStores {
    CPluginManager& host;
    CProfileList& profiles;
    CProfileList& backups;
    const CLanguageTable& language;
};

struct APPLY_THREAD_PARAMS {
    int restore;             // 1: apply the backup again; 0: apply the chosen profile
    IApplyWindow* window;
    PROFILE_PARAMS chosen;   // the profile store's record the user chose (FindChosenProfile); unused for a restore
    ApplyStores stores;
    ApplyTurn turn;       // taken by the starter, given back when the worker ends
};

// Thread entry; deletes the parameter block, and so gives back its turn, on every way out.
DWORD WINAPI ApplyWorker(void* params);

enum class StampResult {
    Stamped,
    ProfileNotFound,  // the chosen profile is gone (from the file, or from the store when the file was not read)
    NotRead,          // the file could not be read again: it was not written, the profile is the store's
    ReadOnly,         // not written: the file is read-only
    NotWritten,       // the write failed
};

// Gives the chosen profile (FindChosenProfile) its last-applied time and one
// more hit in the store's file; `profile` is then the record as stamped. The file is held against other instances while it is read
// again (so that what they saved meanwhile is kept), stamped and written; a
// file that cannot be read again is not written at all.
StampResult StampAppliedProfile(CProfileList& profiles, const PROFILE_PARAMS& chosen, PROFILE_PARAMS& profile);

}  // namespace vx
