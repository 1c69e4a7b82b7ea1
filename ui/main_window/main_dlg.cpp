#include "main_window/main_dlg.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "engine/apply_exit_code.h"
#include "engine/chosen_profile.h"
#include "engine/debug_log.h"
#include "dialogs/about_dlg.h"
#include "dialogs/config_dlg.h"
#include "dialogs/config_view.h"
#include "dialogs/dialog_text.h"
#include "dialogs/edited_profile.h"
#include "dialogs/fitted_message.h"
#include "dialogs/icon_path.h"
#include "dialogs/profile_shortcut.h"
#include "dialogs/progress_dlg.h"
#include "dialogs/settings_dlg.h"
#include "file/module_path.h"
#include "engine/folders.h"
#include "engine/language_table.h"
#include "main_window/file_problems.h"
#include "main_window/hot_keys.h"
#include "main_window/jump_list.h"
#include "main_window/run_key.h"
#include "main_window/taskbar_button.h"
#include "main_window/tray_menu.h"
#include "engine/plugin_manager.h"
#include "engine/profile_layout.h"
#include "engine/profile_list.h"
#include "engine/profile_merge.h"
#include "engine/settings_store.h"
#include "engine/skin_table.h"
#include "ui_resources.h"
#include "wtl/module.h"
#include "wtl/reflection.h"

namespace vx {
namespace {

constexpr UINT kTrayIconId = 1;
// Posted by the apply's thread once the plug-ins have run (FinishWindowApply).
constexpr UINT kApplyFinishedMessage = WM_APP + 1;
constexpr UINT kExitWhenIdleMessage = WM_APP + 2;
// Posted at start: the files that could not be read are told once the window shows.
constexpr UINT kTellUnreadFilesMessage = WM_APP + 5;

std::wstring IdText(int32_t id) { return std::to_wstring(id); }

std::wstring ProductName() {
    wchar_t name[128] = L"";
    LoadStringW(win::ThisModule(), IDR_MAIN, name, 128);
    return name;
}

// The profile shown after the given one, else the one before it; none when it is the only one.
std::optional<int32_t> NeighbourInList(const std::map<int, int>& order, int32_t id) {
    for (auto it = order.begin(); it != order.end(); ++it) {
        if (it->second != id) continue;
        if (std::next(it) != order.end()) return std::next(it)->second;
        if (it != order.begin()) return std::prev(it)->second;
        break;
    }
    return std::nullopt;
}

ApplyStores ApplyStoresOf(const MainWindowStores& stores) {
    return {stores.host, stores.profiles, stores.backups, stores.language};
}

bool SettingOn(const CSettingsStore& settings, const wchar_t* key, int fallback) {
    return settings.GetInt(key, fallback) != 0;
}

}  // namespace

CMainDlg::CMainDlg(MainWindowStores stores, IJumpList& jumpList, CTrayIcon& tray, ITaskbarButton& taskbar)
    : win::DialogImpl(IDD_MAIN), stores_(stores), jumpList_(jumpList), client_(stores.language, stores.backups),
      tray_(tray), taskbar_(taskbar) {}

std::wstring CMainDlg::Text(const wchar_t* key) const { return stores_.language.Translate(key); }

bool CMainDlg::PreTranslateMessage(MSG& message) {
    if (!IsWindow() || (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd))) return false;
    if (accelerators_ && TranslateAcceleratorW(Handle(), accelerators_, &message)) return true;
    // Tab keys go to the page while it has the focus, before the dialog's own keys.
    if (client_.PreTranslateMessage(&message)) return true;
    return ::IsDialogMessageW(Handle(), &message) != FALSE;
}

bool CMainDlg::ProcessWindowMessage(win::Message& m) {
    if (m.id == taskbarCreatedMessage_ && taskbarCreatedMessage_ != 0) {
        InstallTrayIcon();  // and on to the tray icon
        RebuildJumpList();  // when the shell refused it before
    }
    switch (m.id) {
    case WM_INITDIALOG: return m.Handled(OnInitDialog());
    case WM_SYSCOMMAND:
        if (OnSysCommand(m.wParam)) return m.Handled();
        break;
    case WM_ERASEBKGND: return m.Handled(1);
    case WM_ACTIVATE:
        // Activated with the focus nowhere in it (the first time it shows): to the list.
        // Later activations give the focus back where it was (the dialog's own handling).
        if (LOWORD(m.wParam) != WA_INACTIVE && HIWORD(m.wParam) == 0 && !IsChild(Handle(), ::GetFocus()))
            client_.SetFocus();
        break;
    case WM_DESTROY: OnDestroy(); return m.Handled();
    case kOpenMessage: OnOpen(); return m.Handled(kOpenMessage);
    case kExitMessage: RequestExit(); return m.Handled(GetCurrentProcessId());
    case kTrayMenuMessage: OnTrayMenu(); return m.Handled();
    case WM_INITMENUPOPUP:
        if (openTrayMenu_ && openTrayMenu_->FillSubmenu(reinterpret_cast<HMENU>(m.wParam))) return m.Handled();
        break;
    case kTrayDoubleClickMessage:
    case kTrayClickMessage: OnOpen(); return m.Handled();
    case WM_HOTKEY: OnHotKey(static_cast<int>(m.wParam)); return m.Handled();
    case kApplyFinishedMessage: OnApplyFinished(m.lParam); return m.Handled();
    case kExitWhenIdleMessage: ExitWhenIdle(); return m.Handled();
    case kTellUnreadFilesMessage: TellUnreadFiles(); return m.Handled();
    case WM_ENDSESSION:
        // At log-off the window is never destroyed: what would be saved then is saved now.
        if (m.wParam) {
            // No apply's thread may change the stores meanwhile.
            const ApplyTurn turn = exitTurn_ ? ApplyTurn() : WaitForApplyTurn();
            // The save renumbers the profiles: the list, hot keys and jump
            // list take the new ids, should the program go on after all.
            const std::optional<PROFILE_PARAMS> selected = SelectedRow();
            UnregisterHotKeys();
            SaveAtEnd(Handle(), false);
            RefreshList(selected);
        }
        return m.Handled();
    case WM_COMMAND:
        if (OnCommand(m.CommandId())) return m.Handled();
        break;
    case WM_NOTIFY:
        if (m.Notify().hwndFrom == client_.Handle() && m.Notify().code == LVN_ITEMACTIVATE) {
            OnProfileApply();
            return m.Handled();
        }
        break;
    }
    if (tray_.ProcessWindowMessage(m)) return true;
    return win::ReflectNotifications(m);
}

bool CMainDlg::OnInitDialog() {
    HINSTANCE module = win::ThisModule();
    // Shared icons: the system keeps them for the module's lifetime.
    for (auto [which, size] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        const int pixels = GetSystemMetrics(size);
        Send(WM_SETICON, which,
             reinterpret_cast<LPARAM>(LoadImageW(module, MAKEINTRESOURCEW(IDR_MAIN), IMAGE_ICON, pixels, pixels, LR_SHARED)));
    }
    accelerators_ = LoadAcceleratorsW(module, MAKEINTRESOURCEW(IDR_MAIN));
    taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
    jumpList_.SetAppID(kApplicationId);
    client_.Create(Handle());
    if (!LoadSkin(std::nullopt)) return true;
    Center();
    // Last: adding the icon waits for the shell, and messages sent meanwhile
    // (a second start's open message) are handled then, so the window is whole by now.
    InstallTrayIcon();
    PostMessageW(Handle(), kTellUnreadFilesMessage, 0, 0);
    // No focus yet: focusing a window while it is hidden makes it the active
    // one unseen, and shown later its caption stays drawn inactive. The list
    // takes the keys when the window becomes active (WM_ACTIVATE).
    return false;
}

void CMainDlg::InstallTrayIcon() {
    tray_.Remove();
    tray_.Install(Handle(), kTrayIconId, IDR_MAIN);
    tray_.AddIcon();
}

bool CMainDlg::LoadSkin(const std::optional<PROFILE_PARAMS>& selected) {
    SKIN_INFO skin;
    if (!stores_.skins.FindSkinOrDefault(ChosenSkinTitle(stores_.settings), skin)) {
        ShowLanguageMessage(stores_.language, Handle(), L"APP_SKIN_CANT_LOAD_DEFAULT", L"ERROR", MB_ICONINFORMATION);
        OnExit();
        return false;
    }
    if (!client_.LoadSkin(skin.folder)) {
        ShowLanguageMessage(stores_.language, Handle(), L"APP_SKIN_CANT_LOAD_TRY_DEFAULT", L"ERROR",
                            MB_ICONINFORMATION);
        if (!stores_.skins.FindSkin(kDefaultSkin, skin) || !client_.LoadSkin(skin.folder)) {
            ShowLanguageMessage(stores_.language, Handle(), L"APP_SKIN_CANT_LOAD_DEFAULT", L"ERROR",
                                MB_ICONINFORMATION);
            OnExit();
            return false;
        }
    }
    stores_.progress.LoadSkin(skin.folder);
    FitToList();
    RefreshList(selected);
    return true;
}

void CMainDlg::FitToList() {
    const SIZE page = client_.GetMinSize();
    const RECT window = WindowRect(), client = ClientRect();
    const int width = page.cx + (window.right - window.left) - (client.right - client.left);
    const int height = page.cy + (window.bottom - window.top) - (client.bottom - client.top);
    SetWindowPos(Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MoveWindow(client_.Handle(), 0, 0, page.cx + 32, page.cy + 32, TRUE);
}

void CMainDlg::RefreshList(const std::optional<PROFILE_PARAMS>& selected) {
    client_.Clear();
    CProfileList& profiles = stores_.profiles;
    if (profiles.GroupsBegin() == profiles.GroupsEnd()) {
        // Kept in memory; written with the next save of the store.
        GROUP_PARAMS group;
        group.id = profiles.GetNextGroupId();
        group.name = Text(L"UNTITLED_GROUP");
        profiles.AddGroup(group);
    }
    for (auto it = profiles.GroupsBegin(); it != profiles.GroupsEnd(); ++it)
        client_.AddGroup(it->second.name, IdText(it->first));
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it) AddProfileToList(it->second);
    const int32_t last = FindLastAppliedProfile(profiles);
    if (last >= 0 && !appliedUndone_) client_.Highlight(IdText(last));
    // The user's row stays selected, wherever the store now keeps its profile.
    PROFILE_PARAMS row;
    if (!selected || !FindChosenProfile(profiles, *selected, row) || !client_.Select(IdText(row.id)))
        SelectAppliedOrFirst(last);
    rows_.Built(profiles);
    refusedHotKeys_.clear();
    FinishListChange();
}

void CMainDlg::FollowStore() {
    CProfileList& profiles = stores_.profiles;
    const ListChanges changes = rows_.Follow(profiles);
    if (changes.rebuild) {
        // The rows' ids may name other profiles in the store now: each caller
        // selects the row it keeps.
        RefreshList(std::nullopt);
        return;
    }
    for (int32_t id : changes.removed) client_.DeleteProfile(IdText(id));
    PROFILE_PARAMS profile;
    for (int32_t id : changes.retitled) {
        if (!profiles.GetProfile(id, profile)) continue;
        client_.SetTitle(profile.name, IdText(id));
        client_.SetDetails(IdText(id), profile.description, HotKeyText(profile.hotkey_key, profile.hotkey_mod));
        SetProfileIcon(IdText(id), profile.icon);
    }
    for (int32_t id : changes.added) {
        if (!profiles.GetProfile(id, profile)) continue;
        if (client_.FindOption(IdText(id))) client_.DeleteProfile(IdText(id));  // moved to another group
        AddProfileToList(profile);
    }
    const int32_t last = FindLastAppliedProfile(profiles);
    // After a restore no profile is known to be in effect: the mark the list kept goes.
    if (appliedUndone_) client_.Highlight(std::wstring());
    else if (last >= 0) client_.Highlight(IdText(last));
    if (client_.GetCurrentId().empty()) SelectAppliedOrFirst(last);
    FinishListChange();
}

// The list takes the keys with the profile applied last selected, else the first one shown.
void CMainDlg::SelectAppliedOrFirst(int32_t lastApplied) {
    std::map<int, int> order;
    if (lastApplied >= 0) client_.Select(IdText(lastApplied));
    else if (client_.GetOrder(order) && !order.empty()) client_.Select(IdText(order.begin()->second));
}

void CMainDlg::FinishListChange() {
    client_.UpdateButtons();
    RegisterHotKeys();
    RebuildJumpList();
}

void CMainDlg::AddProfileToList(const PROFILE_PARAMS& profile) {
    const std::wstring id = IdText(profile.id);
    client_.AddProfile(ShownGroupOf(stores_.profiles, profile), profile.name, id, profile.description,
                       HotKeyText(profile.hotkey_key, profile.hotkey_mod));
    if (!profile.icon.empty()) SetProfileIcon(id, profile.icon);
}

void CMainDlg::SetProfileIcon(const std::wstring& idText, const std::wstring& path) {
    client_.SetIcon(idText, path.empty() ? path : ResolveIconPath(path, GetProgramFolder()));
}

void CMainDlg::RegisterHotKeys() {
    // A key that another program holds does not stop the others: the
    // profile's hot-key text in the list says so, and the debug log.
    const std::vector<int32_t> refused = hotKeys_.Register(Handle(), stores_.profiles);
    PROFILE_PARAMS profile;
    // Rows that said so before show their key again once it is registered.
    for (int32_t id : refusedHotKeys_)
        if (std::find(refused.begin(), refused.end(), id) == refused.end() && stores_.profiles.GetProfile(id, profile))
            client_.SetDetails(IdText(id), profile.description, HotKeyText(profile.hotkey_key, profile.hotkey_mod));
    refusedHotKeys_ = refused;
    for (int32_t id : refused) {
        if (!stores_.profiles.GetProfile(id, profile)) continue;
        const std::wstring key = HotKeyText(profile.hotkey_key, profile.hotkey_mod);
        const unsigned long error = hotKeys_.RefusalOf(id);
        const bool held = error == ERROR_HOTKEY_ALREADY_REGISTERED;
        client_.SetDetails(IdText(id), profile.description,
                           FormatLanguageText(Text(held ? L"HOTKEY_IN_USE" : L"HOTKEY_NOT_REGISTERED"), key));
        CDebugLog().Print(L"VX: Hot key %s of profile \"%s\" was not registered (error %lu).", key.c_str(),
                          profile.name.c_str(), error);
    }
}

void CMainDlg::UnregisterHotKeys() { hotKeys_.Unregister(); }

// Only when what it shows changed: an apply's stamp or a hot key leaves it as
// it is. A list the shell refused (not ready yet at log-on, or a system
// without jump lists) is tried again at the next change of the list and when
// the taskbar comes back; the shell refuses at its first step, before any
// task is made.
void CMainDlg::RebuildJumpList() {
    const JumpListTasks tasks(stores_.profiles, ModuleFileName(nullptr));
    const uint64_t fingerprint = tasks.Fingerprint();
    if (jumpListFingerprint_ == fingerprint) return;
    if (jumpList_.Rebuild(tasks)) jumpListFingerprint_ = fingerprint;
    else jumpListFingerprint_.reset();
}

bool CMainDlg::SaveListLayout() {
    std::map<int, int> membership, order;
    client_.GetMembership(membership);
    if (!client_.GetOrder(order)) return true;  // no list shown: nothing to write
    return vx::SaveListLayout(stores_.profiles, std::map<int32_t, int32_t>(membership.begin(), membership.end()),
                              std::map<int32_t, int32_t>(order.begin(), order.end())) != 0;
}

bool CMainDlg::CurrentProfile(PROFILE_PARAMS& profile) const {
    const std::wstring id = client_.GetCurrentId();
    return !id.empty() && stores_.profiles.GetProfile(_wtoi(id.c_str()), profile);
}

std::optional<PROFILE_PARAMS> CMainDlg::SelectedRow() const {
    PROFILE_PARAMS row;
    return CurrentProfile(row) ? std::optional(row) : std::nullopt;
}

bool CMainDlg::StartApply(int32_t id, bool restore) {
    if (exiting_) return false;
    // First: while another apply runs, its thread may be changing the stores.
    ApplyTurn turn = ApplyTurn::TryTake();
    if (!turn) return false;
    std::optional<PROFILE_PARAMS> chosen;  // none: the restore
    if (!restore && !stores_.profiles.GetProfile(id, chosen.emplace())) return false;
    rowAtApply_ = SelectedRow();
    // Disabled from here until the apply's end re-enables it: no tray menu or
    // command of the window while the apply runs.
    Enable(false);
    restoring_ = restore;
    if (!StartWindowApply(ApplyStoresOf(stores_), *this, std::move(turn), chosen, Handle(), kApplyFinishedMessage)) {
        Enable(true);
        client_.UpdateButtons();  // Restore goes grey when another instance restored the backup meanwhile
        return false;
    }
    if (!restore) client_.Highlight(IdText(id));
    return true;
}

bool CMainDlg::OnCommand(UINT id) {
    switch (id) {
    case ID_PROFILE_APPLY: OnProfileApply(); return true;
    case ID_PROFILE_RESTORE: StartApply(-1, true); return true;
    case ID_PROFILE_NEW: OnProfileNew(); return true;
    case ID_PROFILE_EDIT: OnProfileEdit(); return true;
    case ID_PROFILE_DELETE: OnProfileDelete(); return true;
    case ID_CONFIGURATION_VIEW:
        CConfigViewDlg(stores_.host, stores_.language).DoModal(GetActiveWindow());
        return true;
    case ID_PROFILE_CREATE_SHORTCUT: OnProfileCreateShortcut(); return true;
    case ID_SETTINGS: OnSettings(); return true;
    case ID_ABOUT: CAboutDlg(stores_.language).DoModal(GetActiveWindow()); return true;
    case ID_OPEN: OnOpen(); return true;
    case ID_EXIT:
    case IDCANCEL: OnExit(); return true;
    }
    const std::optional<int32_t> trayItem = TrayCommandProfile(id);
    if (!trayItem) return false;
    StartApply(*trayItem, false);
    return true;
}

void CMainDlg::OnProfileApply() {
    const std::wstring id = client_.GetCurrentId();
    if (!id.empty()) StartApply(_wtoi(id.c_str()), false);
}

void CMainDlg::OnHotKey(int id) {
    if (const std::optional<int32_t> profile = hotKeys_.ProfileOf(id)) StartApply(*profile, false);
}

void CMainDlg::OnProfileNew() {
    const bool detect = ShowLanguageMessage(stores_.language, Handle(), L"NEW_PROFILE_BASED_ON_CURRENT",
                                            L"NEW_PROFILE", MB_YESNO | MB_ICONQUESTION) == IDYES;
    UnregisterHotKeys();
    CConfigDlg dialog({stores_.host, stores_.language, stores_.progress});
    dialog.SetDetectOnShow(detect);
    if (dialog.DoModal(GetActiveWindow()) != IDOK) {
        RegisterHotKeys();
        return;
    }
    PROFILE_PARAMS profile = dialog.GetProfile();
    // Its id is taken among the file's: none that another program added meanwhile.
    const auto add = [&](CProfileList& profiles) {
        profile.id = profiles.GetNextProfileId();
        profiles.AddProfile(profile);
    };
    SaveProfileChange(add);
    FollowStore();
    client_.Select(IdText(profile.id));
}

void CMainDlg::OnProfileEdit() {
    PROFILE_PARAMS profile;
    if (!CurrentProfile(profile)) return;
    CConfigDlg dialog({stores_.host, stores_.language, stores_.progress});
    dialog.SetProfile(profile);
    UnregisterHotKeys();
    if (dialog.DoModal(GetActiveWindow()) != IDOK) {
        RegisterHotKeys();
        return;
    }
    PROFILE_PARAMS edited = dialog.GetProfile();
    edited.id = profile.id;
    // A Save that changed nothing writes nothing: a profile another program
    // deleted or changed meanwhile stays as that program left it.
    if (SameEditedProfile(profile, edited)) {
        RegisterHotKeys();
        return;
    }
    bool gone = false;
    const auto change = [&](CProfileList& profiles) {
        PROFILE_PARAMS now;
        if (FindChosenProfile(profiles, profile, now)) {
            // The user's changes over the profile as the file holds it now
            // (stamped, or moved to another group meanwhile).
            edited.id = now.id;
            profiles.SetProfile(now.id, MergeRecord(profile, edited, now));
            return;
        }
        // Deleted or renamed meanwhile: the user's edit is not lost, nor does
        // it take the place of another profile; it becomes a profile of its own.
        gone = true;
        if (profiles.GetProfile(edited.id, now)) edited.id = profiles.GetNextProfileId();
        profiles.AddProfile(edited);
    };
    SaveProfileChange(change);
    FollowStore();
    client_.Select(IdText(edited.id));
    if (gone) ReportGone(L"PROFILE_GONE_EDIT_KEPT", profile.name, L"PROFILE_CONFIGURATION");
}

void CMainDlg::OnProfileDelete() {
    PROFILE_PARAMS profile;
    if (!CurrentProfile(profile)) return;
    const std::wstring question = FormatLanguageText(Text(L"PROFILE_DELETE"), profile.name);
    if (ShowFittedMessage(Handle(), question, Text(L"PROFILE_DELETION"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    UnregisterHotKeys();
    std::map<int, int> order;
    client_.GetOrder(order);
    const std::optional<int32_t> neighbourId = NeighbourInList(order, profile.id);
    PROFILE_PARAMS neighbour;
    const bool hasNeighbour = neighbourId && stores_.profiles.GetProfile(*neighbourId, neighbour);
    // The profile the row showed, under whatever id the file now gives it;
    // one that is no longer there takes no other with it.
    bool gone = false;
    SaveProfileChange([&](CProfileList& profiles) {
        PROFILE_PARAMS now;
        if (FindChosenProfile(profiles, profile, now)) profiles.DeleteProfile(now.id);
        else gone = true;
    });
    FollowStore();
    // The keys go on from the profile beside the one deleted.
    PROFILE_PARAMS next;
    if (hasNeighbour && FindChosenProfile(stores_.profiles, neighbour, next)) client_.Select(IdText(next.id));
    if (gone) ReportGone(L"PROFILE_GONE_NOT_DELETED", profile.name, L"PROFILE_DELETION");
}

bool CMainDlg::SaveProfileChange(const std::function<void(CProfileList&)>& change) {
    bool made = false;
    const bool written = stores_.profiles.SaveChanges([&](CProfileList& profiles) {
        change(profiles);
        made = true;
    }) != 0;
    TellFilesSetAsideBySaves(Handle());
    if (written) return true;
    // The file could not be read: the change is made in the store as it is.
    if (!made) change(stores_.profiles);
    TellProfilesNotSaved(L"CHANGE_KEPT_UNSAVED", MB_OK, Handle());
    return false;
}

int CMainDlg::TellProfilesNotSaved(const wchar_t* outcomeKey, UINT buttons, HWND owner) {
    const CProfileList& profiles = stores_.profiles;
    return TellNotSaved(profiles.GetFilePath(), profiles.GetFileStatus(), profiles.GetWriteError(), outcomeKey,
                        buttons, owner);
}

int CMainDlg::TellNotSaved(const std::wstring& path, ProfileFileStatus status, unsigned long error,
                           const wchar_t* outcomeKey, UINT buttons, HWND owner) {
    CDebugLog().Print(L"VX: \"%s\" was not saved (error %lu).", path.c_str(), error);
    return ShowFittedMessage(owner, SaveFailureText(stores_.language, path, status, error, outcomeKey),
                             Text(L"FILE_NOT_SAVED_CAPTION"), buttons | MB_ICONWARNING);
}

bool CMainDlg::SaveSettings(const wchar_t* outcomeKey, UINT buttons, HWND owner, bool& retry) {
    retry = false;
    if (stores_.settings.Save()) return true;
    const unsigned long error = GetLastError();
    const ProfileFileStatus status =
        error == ERROR_FILE_READ_ONLY ? ProfileFileStatus::ReadOnly : ProfileFileStatus::NotWritten;
    retry = TellNotSaved(stores_.settings.GetFilePath(), status, error, outcomeKey, buttons, owner) == IDRETRY;
    return false;
}

bool CMainDlg::SaveAtEnd(HWND owner, bool atExit) {
    // At exit the user may try again (once the other program let the file
    // go, or the disk has room); at log-off there is no time for that.
    const UINT buttons = atExit ? MB_RETRYCANCEL : MB_OK;
    const wchar_t* outcome = atExit ? L"CHANGES_NOT_SAVED_AT_EXIT" : L"CHANGE_KEPT_UNSAVED";
    bool profilesSaved;
    while (!(profilesSaved = SaveListLayout()) && TellProfilesNotSaved(outcome, buttons, owner) == IDRETRY) {}
    if (!profilesSaved && atExit)
        exitCode_ = stores_.profiles.GetFileStatus() == ProfileFileStatus::ReadOnly ? kApplyStampReadOnly
                                                                                     : kApplyStampNotSaved;
    bool retry = false;
    while (!SaveSettings(outcome, buttons, owner, retry) && retry) {}
    TellFilesSetAsideBySaves(owner);
    return profilesSaved;
}

void CMainDlg::TellUnreadFiles() {
    std::vector<DamagedFile> files;
    for (CProfileList* store : {&stores_.profiles, &stores_.backups})
        if (auto file = store->SetDamagedFileAside()) files.push_back(*file);
    if (auto file = stores_.settings.SetDamagedFileAside()) files.push_back(*file);
    TellDamagedFiles(files, Handle());
}

void CMainDlg::TellFilesSetAsideBySaves(HWND owner) {
    std::vector<DamagedFile> files;
    for (CProfileList* store : {&stores_.profiles, &stores_.backups})
        if (auto file = store->TakeFileSetAsideBySave()) files.push_back(*file);
    if (auto file = stores_.settings.TakeFileSetAsideBySave()) files.push_back(*file);
    TellDamagedFiles(files, owner);
}

void CMainDlg::TellDamagedFiles(const std::vector<DamagedFile>& files, HWND owner) {
    if (files.empty()) return;
    for (const DamagedFile& file : files)
        CDebugLog().Print(L"VX: \"%s\" could not be read; set aside as \"%s\".", file.path.c_str(),
                          file.setAsideAs.c_str());
    ShowFittedMessage(owner, DamagedFilesText(stores_.language, files), Text(L"FILE_NOT_READ_CAPTION"),
                      MB_OK | MB_ICONWARNING);
}

void CMainDlg::ReportGone(const wchar_t* textKey, const std::wstring& name, const wchar_t* captionKey) {
    const std::wstring text = FormatLanguageText(Text(textKey), name);
    ShowFittedMessage(Handle(), text, Text(captionKey), MB_OK | MB_ICONWARNING);
}

void CMainDlg::OnProfileCreateShortcut() {
    PROFILE_PARAMS profile;
    if (CurrentProfile(profile)) CreateProfileShortcut(GetActiveWindow(), stores_.language, profile.name);
}

void CMainDlg::OnSettings() {
    const std::wstring skin = ChosenSkinTitle(stores_.settings);
    // Before the layout's save renumbers the profiles.
    const std::optional<PROFILE_PARAMS> selected = SelectedRow();
    UnregisterHotKeys();
    if (!SaveListLayout()) TellProfilesNotSaved(L"CHANGE_KEPT_UNSAVED", MB_OK, Handle());
    TellFilesSetAsideBySaves(Handle());
    CSettingsDlg dialog({stores_.settings, stores_.profiles, stores_.host, stores_.skins, stores_.language});
    if (dialog.DoModal(Handle()) == IDOK) {
        UpdateRunKey(SettingOn(stores_.settings, L"general/start/with_windows", 0), ProductName(),
                     ModuleFileName(nullptr));
        bool retry = false;
        SaveSettings(L"CHANGE_KEPT_UNSAVED", MB_OK, Handle(), retry);
        // The groups the dialog changed.
        if (!stores_.profiles.SaveChanges()) TellProfilesNotSaved(L"CHANGE_KEPT_UNSAVED", MB_OK, Handle());
        TellFilesSetAsideBySaves(Handle());
        if (ChosenSkinTitle(stores_.settings) != skin) {
            LoadSkin(selected);  // rebuilds the list too
            return;
        }
    }
    RefreshList(selected);
}

void CMainDlg::OnTrayMenu() {
    if (!IsEnabled()) return;  // an apply runs
    TrayMenu menu(stores_.profiles, stores_.language);
    if (!menu) return;
    POINT at{};
    GetCursorPos(&at);
    SetForegroundWindow(Handle());
    openTrayMenu_ = &menu;  // its submenus are filled as they open
    const UINT chosen = menu.Popup().TrackPopup(Handle(), at, TPM_LEFTBUTTON | TPM_RETURNCMD);
    openTrayMenu_ = nullptr;
    if (!IsWindow()) return;  // the program was asked to end meanwhile
    Post(WM_NULL);  // so that the menu closes when the user clicks elsewhere
    // The menu maps its items to the profiles as it showed them.
    if (const std::optional<int32_t> profile = menu.ProfileOf(chosen))
        StartApply(*profile, false);
    else if (chosen != 0)
        OnCommand(chosen);
}

void CMainDlg::OnOpen() {
    if (IsVisible()) {
        if (IsIconic(Handle())) Show(SW_RESTORE);
        SetForegroundWindow(Handle());
    } else {
        tray_.ShowFromTray(Handle());
    }
}

bool CMainDlg::OnSysCommand(WPARAM command) {
    const WPARAM kind = command & 0xFFF0;
    if ((kind == SC_MINIMIZE && SettingOn(stores_.settings, L"general/window/minimize/hide", 1)) ||
        (kind == SC_CLOSE && SettingOn(stores_.settings, L"general/window/close/hide", 0))) {
        tray_.HideToTray(Handle());
        return true;
    }
    return false;
}

void CMainDlg::RequestExit() {
    // Answered first; the window goes once no apply runs, so that no plug-in
    // is cut off half-way.
    if (exiting_) return;
    exiting_ = true;
    PostMessageW(Handle(), kExitWhenIdleMessage, 0, 0);
}

void CMainDlg::ExitWhenIdle() {
    // The turn is kept until the window is gone: no apply starts while the program ends.
    exitTurn_ = WaitForApplyTurn();
    OnExit();
}

ApplyTurn CMainDlg::WaitForApplyTurn() {
    ApplyTurn turn;
    while (!(turn = ApplyTurn::TryTake())) win::WaitWhilePumping(ApplyTurn::IdleEvent(), this);
    return turn;
}

void CMainDlg::OnExit() {
    exiting_ = true;
    if (!savedAtEnd_) {
        savedAtEnd_ = true;
        SaveAtEnd(Handle(), true);
    }
    DestroyWindow(Handle());
    PostQuitMessage(exitCode_);
}

void CMainDlg::OnDestroy() {
    // Destroyed without the exit command: saved all the same.
    if (!savedAtEnd_) {
        savedAtEnd_ = true;
        SaveAtEnd(nullptr, true);
    }
    UnregisterHotKeys();
    tray_.Remove();
    exitTurn_.Release();
}

void CMainDlg::ShowProgress(const std::wstring& status) {
    // Owned by the window while it shows; the window itself is disabled already (StartApply).
    stores_.progress.ShowProgress(IsVisible() && !IsIconic(Handle()) ? Handle() : nullptr);
    stores_.progress.SetStatus(status);
}

void CMainDlg::SetTaskbarProgressBusy() { taskbar_.SetProgressIndeterminate(Handle()); }

void CMainDlg::OnApplyFinished(LPARAM finish) {
    FinishWindowApply(ApplyStoresOf(stores_), *this, restoring_, finish);
    // The stamp and the backup were saved.
    TellFilesSetAsideBySaves(Handle());
}

// The profile file was read again: the list, tray, hot keys and jump list
// take the ids the file holds now, and the mark shows what is applied now.
void CMainDlg::StoresReread(std::optional<int32_t> appliedId) {
    // A profile gone from the file leaves the mark as it was.
    if (appliedId || restoring_) appliedUndone_ = !appliedId;
    FollowStore();
    // Marked also when its stamp could not be saved.
    if (appliedId) client_.Highlight(IdText(*appliedId));
    // The user stays on the row he was on, wherever the file now keeps it.
    PROFILE_PARAMS row;
    if (rowAtApply_ && FindChosenProfile(stores_.profiles, *rowAtApply_, row)) client_.Select(IdText(row.id));
    rowAtApply_.reset();
}

void CMainDlg::HideProgress() {
    stores_.progress.HideProgress();
    taskbar_.ClearProgress(Handle());
    Enable(true);
}

void CMainDlg::ReportNotSaved(const CProfileList& store, const wchar_t* outcomeKey) {
    TellNotSaved(store.GetFilePath(), store.GetFileStatus(), store.GetWriteError(), outcomeKey, MB_OK, Handle());
}

// The message box does not hold up the next apply: the turn is given back by now.
void CMainDlg::ReportProblems(const std::wstring& text, bool errors) {
    ShowFittedMessage(Handle(), text, Text(L"APPLY_REPORT"), MB_OK | (errors ? MB_ICONERROR : MB_ICONWARNING));
}

}  // namespace vx
