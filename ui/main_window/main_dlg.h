#pragma once
// CMainDlg: the main window. Its whole client area is the skin's profile
// list; it owns the notification-area icon and menu, the profiles' hot keys,
// the jump list and the taskbar progress, and turns every command (page
// buttons, keys, tray menu, hot keys, messages from other instances) into a
// change of the profile store, a dialog or an apply on the worker thread.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/window_apply.h"
#include "engine/profile_list.h"
#include "html_windows/html_client.h"
#include "main_window/hot_keys.h"
#include "main_window/jump_list.h"
#include "main_window/list_rows.h"
#include "main_window/tray_icon.h"
#include "wtl/dialog_impl.h"
#include "wtl/message_loop.h"

namespace vx {

class CLanguageTable;
class CPluginManager;
class CProfileList;
class CProgressDlg;
class CSettingsStore;
class CSkinTable;
class ITaskbarButton;
class TrayMenu;
struct PROFILE_PARAMS;

// Sent by another process: 35558 opens the window (answer 35558), 35559 ends
// the program (answer the process id; an apply that runs is finished first).
constexpr UINT kOpenMessage = 35558;
constexpr UINT kExitMessage = 35559;
// A profile's item in the tray menu carries this + its id, when that fits a
// command (ids 0 to kLastTrayCommand - kTrayCommandBase).
constexpr UINT kTrayCommandBase = 34000;
constexpr UINT kLastTrayCommand = 0xFFFF;
// The item of a profile whose id does not fit (below 0, or too large) carries
// a command the open menu gives it from this range, below the window's own
// commands (tray_menu.h).
constexpr UINT kTrayPositionCommandBase = 4096;
constexpr UINT kLastTrayPositionCommand = 32767;

struct MainWindowStores {
    CPluginManager& host;
    CProfileList& profiles;
    CProfileList& backups;
    CSettingsStore& settings;
    const CSkinTable& skins;
    const CLanguageTable& language;
    CProgressDlg& progress;
};

class CMainDlg : public win::DialogImpl, public win::MessageFilter, private IApplyWindow {
public:
    // The tray icon, the jump list and the taskbar button are the caller's, so that a test can watch them.
    CMainDlg(MainWindowStores stores, IJumpList& jumpList, CTrayIcon& tray, ITaskbarButton& taskbar);

    // Starts the apply worker on the profile of that id in the list, or the
    // restore of the backup; false when there is nothing to apply or an apply
    // runs already. The worker applies that record, wherever other writers
    // have moved it in the file meanwhile.
    bool StartApply(int32_t id, bool restore);

    CHTMLClient& List() { return client_; }
    bool PreTranslateMessage(MSG& message) override;
    bool ProcessWindowMessage(win::Message& m) override;

private:
    bool OnInitDialog();
    void InstallTrayIcon();
    // The list rebuilt from the store with the skin's page loaded again.
    bool LoadSkin(const std::optional<PROFILE_PARAMS>& selected);
    void FitToList();
    // Rebuilds the list from the store. The row selected shows `selected` (a
    // record the store held when the user's row showed it) wherever the store
    // keeps it now; without it, or once it is gone, the profile applied last,
    // else the first one shown.
    void RefreshList(const std::optional<PROFILE_PARAMS>& selected);
    // The list follows the store after a change that kept the ids of the
    // others: only the rows that show something else change.
    void FollowStore();
    void FinishListChange();
    void SelectAppliedOrFirst(int32_t lastApplied);
    void AddProfileToList(const PROFILE_PARAMS& profile);
    void SetProfileIcon(const std::wstring& idText, const std::wstring& path);
    void RegisterHotKeys();
    void UnregisterHotKeys();
    void RebuildJumpList();
    // The list's layout saved into the profile file (with any change not
    // yet written); false when it could not be written.
    bool SaveListLayout();
    bool CurrentProfile(PROFILE_PARAMS& profile) const;
    // The profile of the row the user has selected, as the store holds it; none without one.
    std::optional<PROFILE_PARAMS> SelectedRow() const;
    // Makes the window's own change of the profiles once the store holds what
    // the file holds now (so on the profiles as other programs left them,
    // under their ids there) and saves it; false when it could not be
    // written: the user is told why, the change stays in the store, and
    // every later save tries again.
    bool SaveProfileChange(const std::function<void(CProfileList&)>& change);
    // The message that a file could not be written, and why, then the
    // sentence of outcomeKey; the user's answer.
    int TellNotSaved(const std::wstring& path, ProfileFileStatus status, unsigned long error,
                     const wchar_t* outcomeKey, UINT buttons, HWND owner);
    int TellProfilesNotSaved(const wchar_t* outcomeKey, UINT buttons, HWND owner);
    // Saves settings.xml when it changed; told when it could not be written
    // (retry: the user asked to try again).
    bool SaveSettings(const wchar_t* outcomeKey, UINT buttons, HWND owner, bool& retry);
    // The saves at the end of a run (exit, log-off): the layout and every
    // change not yet written, then the settings. At exit the user may try
    // again while they fail, and the exit code then says they were not saved.
    bool SaveAtEnd(HWND owner, bool atExit);
    // The files that could not be read at start, set aside and told.
    void TellUnreadFiles();
    // The files the saves since the last call set aside (one left in place
    // at start, once it could be renamed; one another program spoiled since).
    void TellFilesSetAsideBySaves(HWND owner);
    void TellDamagedFiles(const std::vector<DamagedFile>& files, HWND owner);
    // The profile the user acted on is no longer in the file.
    void ReportGone(const wchar_t* textKey, const std::wstring& name, const wchar_t* captionKey);

    bool OnCommand(UINT id);
    void OnProfileApply();
    void OnProfileNew();
    void OnProfileEdit();
    void OnProfileDelete();
    void OnProfileCreateShortcut();
    void OnSettings();
    void OnTrayMenu();
    void OnOpen();
    bool OnSysCommand(WPARAM command);
    void OnHotKey(int id);
    void RequestExit();
    void ExitWhenIdle();
    void OnExit();
    void OnDestroy();
    std::wstring Text(const wchar_t* key) const;

    // The apply's one finish, posted by its thread.
    void OnApplyFinished(LPARAM finish);
    // Returns holding the turn once no apply runs, answering messages meanwhile.
    ApplyTurn WaitForApplyTurn();
    // IApplyWindow, on the window's thread.
    void ShowProgress(const std::wstring& status) override;
    void SetTaskbarProgressBusy() override;
    void StoresReread(std::optional<int32_t> appliedId) override;
    void HideProgress() override;
    void ReportNotSaved(const CProfileList& store, const wchar_t* outcomeKey) override;
    void ReportProblems(const std::wstring& text, bool errors) override;

    MainWindowStores stores_;
    IJumpList& jumpList_;
    CHTMLClient client_;
    CTrayIcon& tray_;
    ITaskbarButton& taskbar_;
    ProfileHotKeys hotKeys_;
    std::vector<int32_t> refusedHotKeys_;  // profiles whose row says another program holds their key
    ListRows rows_;
    std::optional<uint64_t> jumpListFingerprint_;  // of the tasks the shell last took; none while it refuses them
    UINT taskbarCreatedMessage_ = 0;
    TrayMenu* openTrayMenu_ = nullptr;  // while the tray menu shows
    HACCEL accelerators_ = nullptr;
    bool exiting_ = false;
    bool restoring_ = false;  // what the apply that runs does
    // A restore undid the last apply: no profile is known to be in effect, and none is marked as applied.
    bool appliedUndone_ = false;
    bool savedAtEnd_ = false;
    // The program's exit code: 0, or why changes could not be saved at exit
    // (the codes -apply gives for a profile file read-only or not written).
    int exitCode_ = 0;
    // The row the user was on when the apply started, as the store held it:
    // found again when the list is rebuilt from the file after the apply.
    std::optional<PROFILE_PARAMS> rowAtApply_;
    ApplyTurn exitTurn_;  // taken by an exit that waited for the apply
};

}  // namespace vx
