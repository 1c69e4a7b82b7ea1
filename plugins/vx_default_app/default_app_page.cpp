/*
 * Ties four change rows (a check box, a list and two setting paths) to the store. Only the browser
 * and mail rows also have a ClientRow, which holds the registered clients and an icon.
 * InitControls fills those two lists and records each list's default item. ExchangeControls then
 * moves values between the controls and the store in either direction, and after a load it sets
 * list enablement and icons itself. OnCommand keeps each list's enablement in step with its check
 * box and refreshes the icon when the user picks a client; because ExchangeControls reads
 * defaultItem, the lists must be filled before a load.
 */
#include "default_app_page.h"

#include <shellapi.h>

#include "default_app_resources.h"
#include "plugin_sdk/plugin_language.h"
#include "wtl/module.h"

namespace vx {
namespace {

// A check box that switches the change of a default application on, the list
// it enables and the values they show, in the order the page writes them.
struct ChangeRow {
    int checkBoxId;
    int listId;
    const wchar_t* changePath;
    const wchar_t* appPath;
};
// Only the first two rows have a ClientRow; the audio and video lists are never filled here, so
// they offer no client.
constexpr ChangeRow kChangeRows[] = {
    {IDC_CHANGE_BROWSER, IDC_BROWSER_LIST, kBrowserChangePath, kBrowserAppPath},
    {IDC_CHANGE_EMAIL, IDC_EMAIL_LIST, kEmailChangePath, kEmailAppPath},
    {IDC_CHANGE_AUDIO, IDC_AUDIO_LIST, kAudioChangePath, kAudioAppPath},
    {IDC_CHANGE_VIDEO, IDC_VIDEO_LIST, kVideoChangePath, kVideoAppPath},
};

// Any nonzero check state enables the list, so an indeterminate box counts as ticked.
void EnableListByCheck(HWND page, const ChangeRow& row) {
    vx::win::Window(::GetDlgItem(page, row.listId)).Enable(::SendDlgItemMessageW(page, row.checkBoxId, BM_GETCHECK, 0, 0) != 0);
}

}  // namespace

// All four lists are registered with vx::win::kSizeX for the form's layout; each ClientRow starts
// with no icon, no clients and defaultItem -1.
CPluginConfigPage::CPluginConfigPage(CConfigStore& store)
    : CFormPage(IDD_DEFAULT_APP_PAGE, {{IDC_BROWSER_LIST, vx::win::kSizeX},
                                       {IDC_EMAIL_LIST, vx::win::kSizeX},
                                       {IDC_AUDIO_LIST, vx::win::kSizeX},
                                       {IDC_VIDEO_LIST, vx::win::kSizeX}}),
      store_(store),
      browser_{ClientKind::kBrowser, IDC_BROWSER_LIST, IDC_BROWSER_ICON, {}, {}},
      email_{ClientKind::kMail, IDC_EMAIL_LIST, IDC_EMAIL_ICON, {}, {}} {}

void CPluginConfigPage::InitControls() {
    for (ClientRow* row : {&browser_, &email_}) {
        // The icon static is subclassed into the row's CStaticIcon before the list is filled, so
        // UpdateIcon can later set its icon.
        row->icon.SubclassWindow(Item(row->iconId));
        FillClientList(*row);
    }
}

void CPluginConfigPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {{IDC_CHANGE_BROWSER, L"CHANGE_BROWSER"}, {IDC_CHANGE_EMAIL, L"CHANGE_EMAIL"}});
}

void CPluginConfigPage::FillClientList(ClientRow& row) {
    vx::win::ComboBox list(Item(row.listId));
    // Emptied first, so refilling a list does not add its clients twice.
    list.ResetContent();
    ListClients(row.kind, row.clients);
    CLIENT_INFO defaultClient;
    const bool hasDefault = GetDefaultClient(row.kind, defaultClient);
    row.defaultItem = -1;
    for (size_t i = 0; i < row.clients.size(); ++i) {
        int item = list.AddString(row.clients[i].display_name);
        // An item that failed to add is skipped and has no data.
        if (item < 0) continue;
        // The item keeps its client's index because the position AddString returns need not equal
        // i.
        list.SetItemData(item, static_cast<LPARAM>(i));
        // With several clients of the default's name the last one wins; with none, defaultItem
        // stays -1 and SetCurSel(-1) leaves no item selected.
        if (hasDefault && SameClientName(row.clients[i].display_name, defaultClient.display_name)) row.defaultItem = item;
    }
    list.SetCurSel(row.defaultItem);
}

void CPluginConfigPage::UpdateIcon(ClientRow& row) {
    vx::win::ComboBox list(Item(row.listId));
    int selected = list.CurSel();
    // With no selection the index becomes clients.size(), which the check below treats as out of
    // range and answers by clearing the icon.
    size_t index = selected < 0 ? row.clients.size() : static_cast<size_t>(list.ItemData(selected));
    if (index >= row.clients.size()) {
        row.icon.SetIcon(nullptr);
        return;
    }
    std::wstring program = ExePathFromCommand(row.clients[index].open_command);
    // Takes the first icon, index 0, of the program the client's open command names.
    HICON icon = ::ExtractIconW(vx::win::ThisModule(), program.c_str(), 0);
    // 1 stands for a file that is no program, library or icon file.
    if (reinterpret_cast<UINT_PTR>(icon) == 1) icon = nullptr;
    row.icon.SetIcon(icon);
}

// A nonzero save writes the controls into the store, while zero loads the controls from it; the
// result is always 1.
int CPluginConfigPage::ExchangeControls(int save) {
    for (const ChangeRow& row : kChangeRows) {
        ExchangeCheckBox(Handle(), row.checkBoxId, store_, row.changePath, save);
        // Settings without a client are offered the machine's default; a
        // client this computer lacks shows no choice and stays in the settings.
        if (!ExchangeComboText(Handle(), row.listId, store_, row.appPath, save) &&
            store_.GetString(row.appPath).empty())
            for (const ClientRow* client : {&browser_, &email_})
                if (client->listId == row.listId) vx::win::ComboBox(Item(row.listId)).SetCurSel(client->defaultItem);
        // Enablement follows the check box only on load; on save the controls already agree with
        // it.
        if (!save) EnableListByCheck(Handle(), row);
    }
    // SetCurSel sends no selection notification, so OnCommand never sees these selections and the
    // icons must be set here.
    if (!save) {
        UpdateIcon(browser_);
        UpdateIcon(email_);
    }
    return 1;
}

bool CPluginConfigPage::OnCommand(vx::win::Message& m) {
    const int id = static_cast<int>(m.CommandId());
    for (const ChangeRow& row : kChangeRows) {
        // Any notification from a row's check box re-reads its state, whatever its code.
        if (id == row.checkBoxId) {
            EnableListByCheck(Handle(), row);
            return m.Handled(0);
        }
    }
    for (ClientRow* row : {&browser_, &email_}) {
        // Only CBN_SELENDOK, a selection the user confirmed, updates the icon.
        if (id == row->listId && m.CommandCode() == CBN_SELENDOK) {
            UpdateIcon(*row);
            return m.Handled(0);
        }
    }
    // Returning false leaves unmatched commands to the caller.
    return false;
}

}  // namespace vx
