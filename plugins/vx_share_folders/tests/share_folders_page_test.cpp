// The share folders plug-in's page under Xvfb, through its exports: the rows,
// a new share (opening with Everyone allowed to read) given another account
// through the permission dialog over it, an entry unticked, a row unticked,
// the permission buttons following the selection by keys,
// read back with PluginSaveConfig and PluginGetConfig.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "list_page_test.h"
#include "modal_dialog_answer.h"
#include "page_host.h"
#include "plugin_sdk/plugin_resources.h"
#include "screenshot.h"
#include "share_folders_fixture.h"
#include "share_folders_resources.h"
#include "share_folders_security.h"
#include "ui_probe.h"
#include "wtl/combo_box.h"
#include "wtl/list_view.h"

namespace vx::testing {
namespace {

using vx::win::ComboBox;
using vx::win::ListView;
using vx::win::Window;

// Every item's text is followed by '|', so two items read "A|B|" and an empty box reads "".
std::wstring ComboItems(Window combo) {
    ComboBox box(combo);
    std::wstring text;
    for (int i = 0; i < box.Count(); ++i) text += box.ItemText(i) + L'|';
    return text;
}

class ShareFoldersPageTest : public ListPageTest<ShareFoldersPluginTest> {
protected:
    // The page is opened on the configuration XML of these shares; 1033 selects the English texts
    // the checks expect.
    void Open(int stop, const ShareList& shares, DWORD languageId = 1033) {
        OpenPage(plugin_, WriteSettingsXml(stop, shares), languageId);
    }

    // EXPECT and not ASSERT, so a failed save still lets the test read what GetConfig returns.
    SharesConfig Saved() {
        EXPECT_TRUE(plugin_.SaveConfig());
        return Config(plugin_.GetConfig());
    }
};

TEST_F(ShareFoldersPageTest, ShowsOneRowPerShareAndTheFlag) {
    // The second share is unticked and has no entries.
    const ShareList shares{Share(L"Docs", L"C:\\Docs", {{1, L"Everyone", 1}}), Share(L"Off", L"C:\\Off", {}, 0)};
    Open(1, shares);
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"Share the folders");
    EXPECT_EQ(page_.Item(IDC_LIST_CHECK).Text(), L"Stop sharing other folders");
    EXPECT_EQ(page_.Item(IDC_SHARES_EDIT).Text(), L"Edit...");
    EXPECT_EQ(ColumnHeading(list_, 0) + L'|' + ColumnHeading(list_, 1), L"Share name|Folder path");
    ASSERT_EQ(list_.ItemCount(), 2);
    // The third field is the row's check state: "+" when ticked, empty when not.
    EXPECT_EQ(ListRowText(list_, 0, 2), L"Docs|C:\\Docs|+");
    EXPECT_EQ(ListRowText(list_, 1, 2), L"Off|C:\\Off|");
    EXPECT_FALSE(page_.Item(IDC_SHARES_EDIT).IsEnabled()) << "no row selected";

    list_.SetCheckState(0, false);
    // BM_SETCHECK sends no click notification, so a saved flag of 0 shows the page reads the box
    // when it saves.
    page_.Item(IDC_LIST_CHECK).Send(BM_SETCHECK, BST_UNCHECKED);
    SharesConfig saved = Saved();
    EXPECT_EQ(saved.stop, 0);
    // Only the unticked row changes: the first share comes back with enabled 0, and the second
    // comes back as given.
    EXPECT_EQ(saved.shares, (ShareList{Share(L"Docs", L"C:\\Docs", {{1, L"Everyone", 1}}, 0), shares[1]}));
}

TEST_F(ShareFoldersPageTest, ANewShareOpensWithEveryoneAllowedToRead) {
    Open(0, {});
    // Account names are looked up because they follow the system's language.
    const std::wstring everyone = EveryoneAccountName(), guests = GuestsAccountName();
    std::wstring caption, firstEntry, permissionCaption, users, rights, userShown;
    // Runs while the share dialog is open as a modal dialog.
    ModalDialogAnswer added([&](Window dialog) {
        caption = dialog.Text();
        ListView permissions(dialog.Item(IDC_SHARE_PERMISSIONS));
        // Read before anything is changed, so it shows the entry a new share opens with.
        firstEntry = ListRowText(permissions, 0, 2);
        ::SetDlgItemTextW(dialog, IDC_SHARE_PATH, L"C:\\Team");
        ::SetDlgItemTextW(dialog, IDC_SHARE_NAME, L"Team");
        ::SetDlgItemTextW(dialog, IDC_SHARE_DESCRIPTION, L"Team files");
        // Unticks the Everyone entry; the saved record keeps it as {0, everyone, 1}.
        permissions.SetCheckState(0, false);
        Window over = OpenDialogOver(dialog, IDC_SHARE_PERMISSION_ADD);
        ASSERT_TRUE(over.IsWindow());
        permissionCaption = over.Text();
        users = ComboItems(over.Item(IDC_PERMISSION_USER));
        rights = ComboItems(over.Item(IDC_PERMISSION_RIGHTS));
        userShown = over.Item(IDC_PERMISSION_USER).Text();
        // Index 1 picks Guests in the user list and "Read, Write" (flags 3) in the rights list.
        ComboBox(over.Item(IDC_PERMISSION_USER)).SetCurSel(1);
        ComboBox(over.Item(IDC_PERMISSION_RIGHTS)).SetCurSel(1);
        ::RedrawWindow(over, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot(over, L"share_folders_permission_dialog.png");
        ClickDialogButton(over, IDOK);
        // The permission dialog must be gone before the share dialog's screenshot is taken.
        EXPECT_TRUE(WaitUntilClosed(over));
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot(dialog, L"share_folders_share_dialog.png");
    });
    PressAndAnswer(IDC_LIST_ADD, added);
    EXPECT_EQ(caption, L"Folder to share");
    EXPECT_EQ(firstEntry, everyone + L"|Read|+");
    EXPECT_EQ(permissionCaption, L"Permissions");
    EXPECT_EQ(users, everyone + L'|' + guests + L'|');
    EXPECT_EQ(rights, L"Read|Read, Write|");
    // The combo lists accounts, but a new entry starts with no user chosen.
    EXPECT_EQ(userShown, L"") << "a new entry's user is empty";

    ASSERT_EQ(list_.ItemCount(), 1);
    EXPECT_EQ(ListRowText(list_, 0, 2), L"Team|C:\\Team|+");
    host_.RedrawAll();
    SaveScreenshot(host_.Handle(), L"share_folders_page.png");
    EXPECT_EQ(Saved().shares,
              (ShareList{Share(L"Team", L"C:\\Team", {{0, everyone, 1}, {1, guests, 3}}, 1, L"Team files")}));

    // An existing share without entries gets none; Cancel keeps the record.
    Open(0, {Share(L"Bare", L"C:\\Bare")});
    ClickListRow(page_, list_, 0);
    int entries = -1;
    ModalDialogAnswer cancelled(
        [&](Window dialog) {
            // The share has no entries, and the rename that follows is dropped by Cancel.
            entries = ListView(dialog.Item(IDC_SHARE_PERMISSIONS)).ItemCount();
            ::SetDlgItemTextW(dialog, IDC_SHARE_NAME, L"Changed");
        },
        IDCANCEL);
    PressAndAnswer(IDC_SHARES_EDIT, cancelled);
    EXPECT_EQ(entries, 0);
    // The record is unchanged, so neither an Everyone entry nor the new name reached it.
    EXPECT_EQ(Saved().shares, (ShareList{Share(L"Bare", L"C:\\Bare")}));
}

// The share dialog's Edit and Delete of a permission follow the selection in
// its list without a click: Down selects an entry and enables them, and
// deleting the last entry greys them again.
TEST_F(ShareFoldersPageTest, ThePermissionButtonsFollowTheSelection) {
    Open(0, {Share(L"Docs", L"C:\\Docs", {{1, L"Everyone", 1}})});
    ClickListRow(page_, list_, 0);
    bool atFirst = true, afterDown = false, afterDelete = true;
    ModalDialogAnswer edited(
        [&](Window dialog) {
            auto enabled = [&] {
                return dialog.Item(IDC_SHARE_PERMISSION_EDIT).IsEnabled() &&
                       dialog.Item(IDC_SHARE_PERMISSION_DELETE).IsEnabled();
            };
            atFirst = enabled();
            // Sent straight to the list view, Down selects the first entry when none is selected.
            dialog.Item(IDC_SHARE_PERMISSIONS).Send(WM_KEYDOWN, VK_DOWN, 0);
            afterDown = enabled();
            // Sends the same BN_CLICKED notification a click would send, with the button's handle.
            dialog.Send(WM_COMMAND, MAKEWPARAM(IDC_SHARE_PERMISSION_DELETE, BN_CLICKED),
                        reinterpret_cast<LPARAM>(dialog.Item(IDC_SHARE_PERMISSION_DELETE).Handle()));
            // An OR, so either button still enabled makes the check fail.
            afterDelete = dialog.Item(IDC_SHARE_PERMISSION_EDIT).IsEnabled() ||
                          dialog.Item(IDC_SHARE_PERMISSION_DELETE).IsEnabled();
        },
        IDCANCEL);
    PressAndAnswer(IDC_SHARES_EDIT, edited);
    EXPECT_FALSE(atFirst) << "no entry selected yet";
    EXPECT_TRUE(afterDown) << "Down selects the entry";
    EXPECT_FALSE(afterDelete) << "no entry left";
}

}  // namespace
}  // namespace vx::testing
