#pragma once
// CHTMLClient: the child window that fills the main window with the skin's
// Main.html: the grouped profile list and the command buttons.
//
// To its parent it sends
//   WM_COMMAND (command id, 0)  for a click on a command element;
//   WM_NOTIFY LVN_ITEMCHANGED   when the selection in the list may have changed;
//   WM_NOTIFY LVN_ITEMACTIVATE  for a double click on a profile, or Enter on it.
//
// The command elements and the command each sends are the table kCommands in
// html_client.cpp (cmd_profile_new sends ID_PROFILE_NEW of ui_resources.h, ...)
// (element ids compared without regard to case; the element must be a button,
// behavior: button, clicked with the mouse or with Enter and Space).
//
// The page contract: #profiles_list inside (or being) widget[name="listview"];
// #group_template and #profile_template, each with one child element that is
// cloned per group ($GROUP_ID, $GROUP_NAME; holding .option-group#group_content_$GROUP_ID)
// and per profile (an option with value="$PROFILE_ID" holding div.title and
// div.icon; $PROFILE_NAME, and the optional $PROFILE_DESCRIPTION and
// $PROFILE_HOTKEY with div.description and div.hotkey). Texts are inserted
// escaped; each option's title (its tooltip) is its whole name and
// description. Classes set by the program: "highlited" on the profile applied
// last, "disabled" on commands that cannot run now (which also carry the
// attribute "disabled" and a tip that says why).
//
// Profile ids are passed as their decimal text. Everything runs on the
// window's thread, except UpdateButtons, which may be called from any
// thread while the window's thread runs its messages.
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "html/htmlayout.h"
#include "html_template.h"
#include "wtl/window_impl.h"

namespace vx {

class CLanguageTable;
class CProfileList;

class CHTMLClient : public win::WindowImpl, private HTMLEventHandler {
public:
    // backups: the backup store; the restore command is enabled while it holds a profile.
    CHTMLClient(const CLanguageTable& language, const CProfileList& backups);
    // A window that still exists goes first, its page with it.
    ~CHTMLClient() override;

    // A visible child of the parent, without control id.
    HWND Create(HWND parent);

    // Main.html of the skin folder (ending with a backslash) with $VERSION
    // and the language placeholders filled; false when it cannot be read.
    bool LoadSkin(const std::wstring& skinFolder);
    // The page's minimum width, and its height at that width.
    SIZE GetMinSize() const;

    // Empties #profiles_list; false without one.
    bool Clear();
    // 0, or -1 when the list or the template is missing.
    int AddGroup(const std::wstring& name, const std::wstring& idText);
    // Into the group's #group_content_<id>, or at the end of the list when the
    // page has no such group. 0, or -1 when the list or the template is missing.
    int AddProfile(int32_t groupId, const std::wstring& name, const std::wstring& idText,
                   const std::wstring& description = {}, const std::wstring& hotKey = {});
    bool SetTitle(const std::wstring& name, const std::wstring& idText);
    // The description and hot-key text of a profile (elements the skin may leave out).
    bool SetDetails(const std::wstring& idText, const std::wstring& description, const std::wstring& hotKey);
    // The icon file when it exists, else the skin's images/profile.png.
    bool SetIcon(const std::wstring& idText, const std::wstring& path);
    bool DeleteProfile(const std::wstring& idText);
    // Moves the "highlited" class to the profile; answers 1.
    int Highlight(const std::wstring& idText);
    // Makes the profile the selected one and gives it the keyboard focus;
    // false when the list does not show it.
    bool Select(const std::wstring& idText);
    // The selected profile's id text; empty when none is selected.
    std::wstring GetCurrentId() const;
    // "disabled" on apply, edit, delete and the shortcut without a selection,
    // on restore without a backup.
    void UpdateButtons();
    // Display position (0, 1, ...) -> profile id; false without the list.
    bool GetOrder(std::map<int, int>& order) const;
    // Profile id -> group id, for the profiles shown inside a group; false without the list.
    bool GetMembership(std::map<int, int>& membership) const;
    HELEMENT FindOption(const std::wstring& idText) const;
    // On the first element that matches: 0 when none does (or, for
    // RemoveClass, when it has no class attribute), else 1.
    int AddClass(const std::wstring& selector, const std::wstring& name);
    int RemoveClass(const std::wstring& selector, const std::wstring& name);

    // Tab keys while this window has the focus go to the page; true when taken.
    bool PreTranslateMessage(MSG* message);

    bool ProcessWindowMessage(win::Message& m) override;

protected:
    win::WindowClass GetWindowClass() const override { return win::WindowClass{L"VxHtmlClient", nullptr, CS_DBLCLKS}; }

private:
    bool HandleMouse(HTMLMouseParams& params) override;
    bool HandleBehaviorEvent(HTMLBehaviorParams& params) override;
    void NotifySelectionChanged();
    void Notify(UINT code);
    void DoUpdateButtons();
    void EnableCommand(const std::wstring& selector, bool enabled, const wchar_t* reasonKey);
    void FocusList();
    // The first element with the id, remembered while it stays in the page
    // with that id (the list, templates and groups are asked for at every add).
    HELEMENT FindById(const std::wstring& id) const;
    void Remember(const std::wstring& id, HELEMENT element) const;
    void Forget() const;
    void RedrawLater();
    // The option of that id through the index, when it is still in the page with that value.
    HELEMENT IndexedOption(int32_t id, const std::wstring& idText) const;
    void ForgetOptions() const;
    void ChangeClass(HELEMENT element, const std::wstring& name, bool add);
    void ShowWholeTextAsTip(HELEMENT option, const std::wstring& name, const std::wstring& description);

    const CLanguageTable& language_;
    const CProfileList& backups_;
    mutable std::map<std::wstring, HELEMENT> found_;  // by id; used elements
    bool redrawPending_ = false;
    mutable std::unique_ptr<PageTemplate> profileTemplate_;
    // The option added last (used): its icon is set right after, without a
    // search through every option before it.
    mutable HELEMENT lastAdded_ = nullptr;
    // Every option added, by profile id (used), so that a row is found
    // without a search through the whole list; the highlighted one and the
    // current one as last seen (used; null for none).
    mutable std::unordered_map<int32_t, HELEMENT> options_;
    mutable HELEMENT highlighted_ = nullptr;
    mutable HELEMENT current_ = nullptr;
    std::map<std::wstring, std::wstring> enabledTitles_;  // by selector: the tips of disabled commands
};

}  // namespace vx
