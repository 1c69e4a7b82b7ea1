/*
 * Hosts the settings pages as child dialogs: each page is created once at start, its window handle
 * is kept as the data of its tree item, and only the page of the selected item is shown, laid over
 * a hidden placeholder control. Selecting a tree item swaps the visible page. OK sends IDOK to
 * every page in tree order and ends the dialog only when all of them answer 1, while Cancel ends
 * it without asking the pages.
 */
#include "dialogs/settings_dlg.h"

#include <commctrl.h>

#include "dialogs/dialog_text.h"
#include "engine/language_table.h"
#include "resources/ui_resources.h"
#include "wtl/tree_view.h"

namespace vx {

CSettingsDlg::CSettingsDlg(SettingsStores stores) : win::DialogImpl(IDD_SETTINGS), stores_(stores) {}

bool CSettingsDlg::OnInitDialog() {
    Center();
    // The placeholder only marks where pages go; it stays hidden so it never covers them.
    ShowWindow(GetDlgItem(Handle(), IDC_SETTINGS_PAGE_AREA), SW_HIDE);
    struct PageItem {
        CSettingsPage& page;
        const wchar_t* key;
    } pages[] = {{general_, L"GENERAL"}, {startup_, L"STARTUP"}, {groups_, L"GROUPS"}, {plugins_, L"PLUGINS"}};
    win::TreeView tree(GetDlgItem(Handle(), IDC_SETTINGS_TREE));
    for (PageItem& item : pages) {
        HWND page = item.page.Create(Handle());
        HTREEITEM treeItem = tree.InsertItem(stores_.language.Translate(item.key), TVI_ROOT, TVI_LAST,
                                             reinterpret_cast<LPARAM>(page));
        // Only the general page is shown and selected at start; the others stay hidden until
        // chosen.
        if (&item.page == &general_) {
            ShowPage(page);
            tree.Select(treeItem);
        }
    }
    SetCaptions(stores_.language, Handle(), {{IDOK, L"SAVE"}, {IDCANCEL, L"CANCEL"}}, L"SETTINGS");
    // The keys start in the tree: a stray arrow key changes no setting.
    tree.SetFocus();
    // False tells the dialog manager that the focus has already been set here.
    return false;
}

void CSettingsDlg::ShowPage(HWND page) {
    // A null handle, or the page already shown, changes nothing.
    if (page == nullptr || page == currentPage_) return;
    if (currentPage_ != nullptr) win::Window(currentPage_).Show(SW_HIDE);
    currentPage_ = page;
    PlaceCurrentPage();
    // Right after the tree: Tab goes from the tree into the page, then to the buttons.
    SetWindowPos(page, GetDlgItem(Handle(), IDC_SETTINGS_TREE), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CSettingsDlg::PlaceCurrentPage() const {
    if (currentPage_ == nullptr) return;
    RECT area{};
    GetWindowRect(GetDlgItem(Handle(), IDC_SETTINGS_PAGE_AREA), &area);
    // The placeholder's screen rectangle, taken as two points, is mapped into the dialog's client
    // coordinates, which SetWindowPos expects for a child.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&area), 2);
    SetWindowPos(currentPage_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
}

// Every page in tree order stores its controls; one that refuses keeps the dialog open.
bool CSettingsDlg::StoreAllPages() const {
    win::TreeView tree(GetDlgItem(Handle(), IDC_SETTINGS_TREE));
    for (HTREEITEM item = tree.Root(); item != nullptr; item = tree.NextSibling(item)) {
        auto page = reinterpret_cast<HWND>(tree.ItemData(item));
        // Pages answer through CSettingsPage::ProcessWindowMessage; the pages before a refusing
        // one have already written their settings.
        if (SendMessageW(page, WM_COMMAND, IDOK, 0) != 1) return false;
    }
    return true;
}

bool CSettingsDlg::ProcessWindowMessage(win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG: return m.Handled(OnInitDialog());
    // After the page is fitted to the new area, the message goes on to default handling.
    case WM_SIZE: PlaceCurrentPage(); break;
    case WM_COMMAND:
        if (m.CommandId() == IDOK) {
            if (!StoreAllPages()) return m.Handled();
            if (general_.LanguageChanged())
                ShowLanguageMessage(stores_.language, Handle(), L"APP_LANGUAGE_NEXT_START", L"SETTINGS",
                                    MB_ICONINFORMATION);
            EndDialog(IDOK);
            return m.Handled();
        }
        if (m.CommandId() == IDCANCEL) {
            EndDialog(IDCANCEL);
            return m.Handled();
        }
        break;
    case WM_NOTIFY:
        // The page follows the tree's selection, whether the mouse or the keys moved it.
        if (m.Notify().idFrom == IDC_SETTINGS_TREE && m.Notify().code == TVN_SELCHANGEDW) {
            const auto& change = reinterpret_cast<const NMTREEVIEWW&>(m.Notify());
            win::TreeView tree(m.Notify().hwndFrom);
            if (change.itemNew.hItem) ShowPage(reinterpret_cast<HWND>(tree.ItemData(change.itemNew.hItem)));
            return m.Handled();
        }
        break;
    }
    return false;
}

}  // namespace vx
