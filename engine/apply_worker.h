#pragma once
// The main window's apply and restore, run on a worker thread, with the
// single backup. The worker drives the main window and the progress window
// through IApplyWindow, so it runs the same with the real windows or without.
#include <windows.h>

#include <string>

#include "apply_turn.h"

namespace vx {

class CPluginManager;
class CProfileList;
class CLanguageTable;
struct PROFILE_PARAMS;

class IApplyWindow {
public:
    virtual ~IApplyWindow() = default;
    // Shows the progress window with the status (disabling the main window while it shows).
    virtual void ShowProgress(const std::wstring& status) = 0;
    virtual void SetTaskbarProgressBusy() = 0;
    // Restore is enabled while the backup store holds a profile.
    virtual void UpdateButtons() = 0;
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
    int restore;          // 1: apply the backup again; 0: apply the named profile
    IApplyWindow* window;
    std::wstring name;    // the profile to apply; empty for a restore
    ApplyStores stores;
    ApplyTurn turn;       // taken by the starter, given back when the worker ends
};

// Thread entry; deletes the parameter block, and so gives back its turn, on every way out.
DWORD WINAPI ApplyWorker(void* params);

enum class StampResult {
    Stamped,
    ProfileNotFound,  // no profile of that name (in the file, or in the store when the file was not read)
    NotRead,          // the file could not be read again: it was not written, the profile is the store's
    ReadOnly,         // not written: the file is read-only
    NotWritten,       // the write failed
};

// Gives the named profile its last-applied time and one more hit in the
// store's file. The file is held against other instances while it is read
// again (so that what they saved meanwhile is kept), stamped and written; a
// file that cannot be read again is not written at all.
StampResult StampAppliedProfile(CProfileList& profiles, const std::wstring& name, PROFILE_PARAMS& profile);

}  // namespace vx
