#pragma once
// The main window's apply and restore with the single backup. The window
// is driven through IApplyWindow, so the apply runs the same with the real
// windows or without; every call comes on the window's own thread.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "apply_turn.h"
#include "os/handle.h"
#include "profile_apply.h"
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
    virtual void StoresReread(std::optional<int32_t> appliedId) = 0;
    // Hides the progress window, clears the taskbar progress, re-enables the
    // main window.
    virtual void HideProgress() = 0;
    // After the progress window is gone and the turn given back: a file the
    // apply saved (the stamp in the profile file, the backup) was not
    // written; tells the user which, why (the store's status and error) and
    // the language text of outcomeKey: what became of the change.
    virtual void ReportNotSaved(const CProfileList& store, const wchar_t* outcomeKey) = 0;
    // After that: tells the user what the plug-ins reported (errors among them or warnings only), or
    // that the profile is gone. Not called when all went well.
    virtual void ReportProblems(const std::wstring& text, bool errors) = 0;
};

struct ApplyStores {
    CPluginManager& host;
    CProfileList& profiles;
    CProfileList& backups;
    const CLanguageTable& language;
};

// Starts the apply of the chosen profile (a record of the profile store; it
// is stamped before the apply, since the service reads it from the file), or
// without one the restore of the backup, on a thread that holds the turn.
// backups.xml is read again before a restore (the service reads the backup
// from it): one another program spoiled is set aside and written afresh from
// the backup held here, or, when it cannot be, that backup goes to the
// service itself.
// Shows the progress first. Once the plug-ins have run, `message` is posted
// to `postTo` (the window's own), which hands its lParam to
// FinishWindowApply. The thread's handle; none when nothing was started (no
// backup to restore, or no thread), and then the progress is hidden again.
win::Handle StartWindowApply(const ApplyStores& stores, IApplyWindow& window, ApplyTurn turn,
                             const std::optional<PROFILE_PARAMS>& chosen, HWND postTo, UINT message);

// With the posted finish: the single backup kept (a restore empties it), the
// stores shown as read again, the progress hidden, the turn given back, then
// the files not saved and the report of what the plug-ins said (after a
// restore, first the backup file set aside, when it could not be read).
void FinishWindowApply(const ApplyStores& stores, IApplyWindow& window, bool restore, LPARAM finish);

}  // namespace vx
