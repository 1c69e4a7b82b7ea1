// The check-box list page, through the check-box list test plug-in's exports:
// the flag's check box, shell icons in the rows and deleting rows.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "page_host.h"
#include "plugin_sdk/plugin_resources.h"
#include "wtl/list_view.h"

using namespace vx::testing;
using vx::win::ListView;
using vx::win::Window;

namespace {

// The zeroed buffer makes a failed call give an empty string.
std::wstring WindowsFolder() {
    wchar_t folder[MAX_PATH] = {};
    ::GetWindowsDirectoryW(folder, MAX_PATH);
    return folder;
}

class CheckListPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(plugin_.create, nullptr) << "cannot load the check-box list test plug-in";
        // Three folder rows: one that exists, one that does not and the drive root, so the icon
        // lookup meets both outcomes; the flag starts set.
        std::wstring xml = L"<plugin><exclusive>1</exclusive><folder><path>" + WindowsFolder() +
                           L"</path></folder><folder><path>C:\\no\\such\\folder</path></folder>"
                           L"<folder><path>C:\\</path></folder></plugin>";
        page_ = Window(plugin_.create(host_.Handle(), 1033, xml.c_str()));
        ASSERT_NE(page_.Handle(), nullptr);
        page_.Show(SW_SHOW);
        // The list view is found by its control id inside the page the plug-in created.
        list_ = ListView(page_.Item(IDC_LIST_VIEW));
    }

    void Press(int id) { vx::testing::PressPageButton(page_, id); }
    bool Contains(const std::wstring& part) { return std::wstring(plugin_.get()).find(part) != std::wstring::npos; }

    PageHost host_;
    PagePlugin plugin_{VX_TEST_CHECK_LIST_PLUGIN_FILE};
    Window page_;
    ListView list_;
};

TEST_F(CheckListPage, ShowsTheFlagAndTheRowsWithTheShellsIcons) {
    EXPECT_EQ(page_.Item(IDC_LIST_CHECK).Send(BM_GETCHECK), BST_CHECKED);
    ASSERT_EQ(list_.ItemCount(), 3);
    EXPECT_EQ(page_.Item(IDC_LIST_UP).Handle(), nullptr) << "no move buttons";
    EXPECT_GE(list_.ItemImage(0), 0) << "the Windows folder's icon";
    // Row 1 is the missing path, for which the shell gives no icon index.
    EXPECT_EQ(list_.ItemImage(1), -1) << "a missing path has no icon";
    // The image lists belong to the shell, so the list view must not destroy them.
    EXPECT_TRUE(list_.Style() & LVS_SHAREIMAGELISTS);
    EXPECT_NE(list_.Send(LVM_GETIMAGELIST, LVSIL_SMALL), 0);
}

TEST_F(CheckListPage, TheCheckBoxReachesTheFlagOnlyWhenThePageIsSaved) {
    page_.Item(IDC_LIST_CHECK).Send(BM_SETCHECK, BST_UNCHECKED);
    // Unchecking the box changes nothing in the configuration until save runs.
    EXPECT_TRUE(Contains(L"<exclusive>1</exclusive>"));
    EXPECT_EQ(plugin_.save(), TRUE);
    EXPECT_TRUE(Contains(L"<exclusive>0</exclusive>"));
}

TEST_F(CheckListPage, DeletingTheLastRowSelectsTheNewLastAndTheOnlyRowDisablesEditAndDelete) {
    list_.SelectItem(2);
    Press(IDC_LIST_DELETE);
    EXPECT_EQ(list_.ItemCount(), 2);
    // After row 2 of three is deleted, the selection moves to the new last row, 1.
    EXPECT_EQ(list_.SelectedIndex(), 1);
    EXPECT_TRUE(page_.Item(IDC_LIST_EDIT).IsEnabled());
    Press(IDC_LIST_DELETE);
    // Two more presses empty the list, because a row stays selected while any is left.
    Press(IDC_LIST_DELETE);
    EXPECT_EQ(list_.ItemCount(), 0);
    EXPECT_FALSE(page_.Item(IDC_LIST_EDIT).IsEnabled());
    EXPECT_FALSE(page_.Item(IDC_LIST_DELETE).IsEnabled());
    EXPECT_EQ(plugin_.save(), TRUE);
    // Saving an empty list writes no folder element at all.
    EXPECT_FALSE(Contains(L"<folder>"));
}

}  // namespace
