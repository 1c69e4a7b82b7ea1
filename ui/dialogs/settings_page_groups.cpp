/*
 * Edits the profile groups on a list view that acts as a draft: each row holds a group name with
 * its id as item data, and add, edit and delete change only the rows. Ids for new rows come from
 * NextGroupId, which looks at both the store and the rows. Nothing reaches the profile list until
 * ExchangeSettings(true), which writes every row and deletes each stored group that no row holds.
 * The enabled state of the buttons follows the selection through UpdateButtons.
 */
#include <windows.h>

#include <algorithm>

#include "dialogs/dialog_text.h"
#include "dialogs/group_dlg.h"
#include "dialogs/settings_pages.h"
#include "engine/profile_list.h"
#include "resources/ui_resources.h"
#include "wtl/list_view.h"

namespace vx {
namespace {

win::ListView GroupList(HWND page) { return win::ListView(GetDlgItem(page, IDC_SETTINGS_GROUPS_LIST)); }

bool GroupHasProfiles(const CProfileList& profiles, int32_t groupId) {
    for (auto it = profiles.ProfilesBegin(); it != profiles.ProfilesEnd(); ++it)
        if (it->second.group_id == groupId) return true;
    return false;
}

}  // namespace

CSettingsPageGroups::CSettingsPageGroups(SettingsStores& stores) : CSettingsPage(IDD_SETTINGS_GROUPS, stores) {}

bool CSettingsPageGroups::OnInitDialog() {
    resize_.Init(Handle(),
                 {{IDC_SETTINGS_GROUPS_GROUP, win::kSizeX | win::kSizeY},
                  {IDC_SETTINGS_GROUPS_LIST, win::kSizeX | win::kSizeY},
                  {IDC_SETTINGS_GROUP_ADD, win::kMoveY},
                  {IDC_SETTINGS_GROUP_EDIT, win::kMoveY},
                  {IDC_SETTINGS_GROUP_DELETE, win::kMoveY}},
                 false);
    win::ListView list = GroupList(Handle());
    RECT client{};
    GetClientRect(list.Handle(), &client);
    // One column spanning the list's client width holds the names.
    list.InsertColumn(0, L"", client.right - client.left);
    const CProfileList& profiles = stores_.profiles;
    for (auto it = profiles.GroupsBegin(); it != profiles.GroupsEnd(); ++it)
        list.InsertItem(list.ItemCount(), it->second.name, it->first);
    SetCaptions(stores_.language, Handle(),
                {{IDC_SETTINGS_GROUPS_GROUP, L"APP_MANAGE_GROUPS"},
                 {IDC_SETTINGS_GROUP_ADD, L"ADD"},
                 {IDC_SETTINGS_GROUP_EDIT, L"EDIT"},
                 {IDC_SETTINGS_GROUP_DELETE, L"DELETE"}});
    // Edit and Delete start enabled only if a row is already selected.
    UpdateButtons();
    return true;
}

int32_t CSettingsPageGroups::NextGroupId() const {
    int32_t next = stores_.profiles.GetNextGroupId();
    win::ListView list = GroupList(Handle());
    for (int row = 0; row < list.ItemCount(); ++row)
        next = std::max(next, static_cast<int32_t>(list.ItemData(row)) + 1);
    return next;
}

void CSettingsPageGroups::OnAdd() {
    CGroupDlg dialog(stores_.language);
    // A cancelled dialog adds nothing.
    if (dialog.DoModal(GetActiveWindow()) != IDOK) return;
    win::ListView list = GroupList(Handle());
    list.InsertItem(list.ItemCount(), dialog.name, NextGroupId());
}

void CSettingsPageGroups::OnEdit() {
    win::ListView list = GroupList(Handle());
    const int row = list.SelectedIndex();
    if (row < 0) return;
    CGroupDlg dialog(stores_.language);
    dialog.name = list.ItemText(row, 0);
    if (dialog.DoModal(GetActiveWindow()) == IDOK) list.SetItemText(row, 0, dialog.name);
}

void CSettingsPageGroups::OnDelete() {
    win::ListView list = GroupList(Handle());
    const int row = list.SelectedIndex();
    if (row < 0) return;
    // The check reads the stored profiles, so a group in use there can't be dropped from the
    // draft.
    if (GroupHasProfiles(stores_.profiles, static_cast<int32_t>(list.ItemData(row)))) {
        ShowLanguageMessage(stores_.language, Handle(), L"ERROR_GROUP_HAS_ITEMS", L"ERROR", MB_ICONINFORMATION);
        return;
    }
    list.DeleteItem(row);
    // The selection stays at the same row, or moves to the new last one: deleting row 2 of 3
    // selects row 1.
    if (list.ItemCount() > 0) list.SelectItem(std::min(row, list.ItemCount() - 1));
    UpdateButtons();
}

void CSettingsPageGroups::UpdateButtons() const {
    const win::ListView list = GroupList(Handle());
    const bool selected = list.SelectedIndex() >= 0;
    // A button that goes grey with the focus hands it to the list while it has rows.
    const HWND focusTo = list.ItemCount() > 0 ? list.Handle() : nullptr;
    Item(IDC_SETTINGS_GROUP_EDIT).Enable(selected, focusTo);
    Item(IDC_SETTINGS_GROUP_DELETE).Enable(selected, focusTo);
}

bool CSettingsPageGroups::OnCommand(win::Message& m) {
    switch (m.CommandId()) {
    case IDC_SETTINGS_GROUP_ADD: OnAdd(); return m.Handled();
    case IDC_SETTINGS_GROUP_EDIT: OnEdit(); return m.Handled();
    case IDC_SETTINGS_GROUP_DELETE: OnDelete(); return m.Handled();
    }
    return false;
}

bool CSettingsPageGroups::OnNotify(win::Message& m) {
    if (m.Notify().idFrom != IDC_SETTINGS_GROUPS_LIST) return false;
    // A double click on a row edits it, as the Edit button does.
    if (m.Notify().code == NM_DBLCLK) {
        OnEdit();
        return m.Handled();
    }
    // Returning false lets the notification go on to resizing and reflection.
    if (m.Notify().code == NM_CLICK || m.Notify().code == LVN_ITEMCHANGED) UpdateButtons();
    return false;
}

bool CSettingsPageGroups::ExchangeSettings(bool save) {
    // Loading has nothing to do, because the rows were filled from the store in OnInitDialog.
    if (!save) return true;
    CProfileList& profiles = stores_.profiles;
    win::ListView list = GroupList(Handle());
    std::vector<int32_t> kept;
    for (int row = 0; row < list.ItemCount(); ++row) {
        const auto id = static_cast<int32_t>(list.ItemData(row));
        GROUP_PARAMS group(id, {});
        profiles.GetGroup(id, group);  // what the file keeps with it stays
        group.name = list.ItemText(row, 0);
        profiles.SetGroup(id, group);
        kept.push_back(id);
    }
    std::vector<int32_t> removed;
    // Ids are collected first and deleted afterwards, so the store is not changed while its groups
    // are walked.
    for (auto it = profiles.GroupsBegin(); it != profiles.GroupsEnd(); ++it)
        if (std::find(kept.begin(), kept.end(), it->first) == kept.end()) removed.push_back(it->first);
    for (int32_t id : removed) profiles.DeleteGroup(id);
    return true;
}

}  // namespace vx
