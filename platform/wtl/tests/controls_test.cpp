// The control wrappers on a dialog's real controls (tree view, list view,
// combo box, hot-key control) and the owners of image lists, bitmaps, fonts
// and menus.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "test_resources.h"
#include "ui_probe.h"
#include "wtl/combo_box.h"
#include "wtl/dialog_impl.h"
#include "wtl/gdi.h"
#include "wtl/hot_key_ctrl.h"
#include "wtl/image_list.h"
#include "wtl/list_view.h"
#include "wtl/menu.h"
#include "wtl/tree_view.h"

using namespace vx::win;
using namespace vx::testing;

namespace {

// Each test gets its own IDD_CONTROLS dialog, created and shown after UseCommonControls; TearDown
// pumps the messages the test left queued.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseCommonControls();
        ASSERT_NE(dialog_.Create(nullptr), nullptr);
        dialog_.Show(SW_SHOW);
    }
    void TearDown() override { PumpMessages(); }

    // Longer than the first buffer the wrappers read into.
    static std::wstring LongText() { return std::wstring(300, L'x') + L"end"; }

    DialogImpl dialog_{IDD_CONTROLS};
};

// Kills its own timer so that it fires once, then EndMenu closes the menu being tracked on this
// thread, letting TrackPopup return.
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    ::EndMenu();
}

}  // namespace

TEST_F(ControlsTest, TreeView) {
    TreeView tree(dialog_.Item(IDC_TREE));
    // The last argument is item data, read back as 11 by ItemData; Network, inserted with no
    // parent, follows General at the root.
    HTREEITEM general = tree.InsertItem(L"General", TVI_ROOT, TVI_LAST, 11);
    HTREEITEM network = tree.InsertItem(L"Network");
    // ItemText must give back all 303 characters, not just what fits the first buffer.
    HTREEITEM adapter = tree.InsertItem(LongText(), network, TVI_LAST, 33);
    HTREEITEM hosts = tree.InsertItem(L"Hosts", network);
    ASSERT_NE(hosts, nullptr);
    // Items at every level count: two at the root and two under Network make 4.
    EXPECT_EQ(tree.Count(), 4);

    EXPECT_EQ(tree.Root(), general);
    EXPECT_EQ(tree.NextSibling(general), network);
    EXPECT_EQ(tree.NextSibling(network), nullptr);
    EXPECT_EQ(tree.Child(network), adapter);
    EXPECT_EQ(tree.NextSibling(adapter), hosts);
    EXPECT_EQ(tree.ParentItem(hosts), network);
    EXPECT_EQ(tree.ItemText(adapter), LongText());
    EXPECT_EQ(tree.ItemData(general), 11);
    EXPECT_TRUE(tree.SetItemData(general, 12));
    EXPECT_EQ(tree.ItemData(general), 12);

    // An item with no state image set reads back 0.
    EXPECT_EQ(tree.StateImage(adapter), 0);
    EXPECT_TRUE(tree.SetStateImage(adapter, 3));
    EXPECT_EQ(tree.StateImage(adapter), 3);

    EXPECT_TRUE(tree.Select(network));
    EXPECT_EQ(tree.Selection(), network);
    // TVM_GETITEMRECT takes the item in the rectangle it fills.
    RECT itemRect{};
    // TRUE asks for the rectangle of the label alone.
    std::memcpy(&itemRect, &network, sizeof(network));
    ASSERT_TRUE(tree.Send(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&itemRect)));
    UINT flags = 0;
    // A point two pixels inside the label's top left corner lands on Network's label.
    EXPECT_EQ(tree.HitTest(POINT{itemRect.left + 2, itemRect.top + 2}, &flags), network);
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);

    // Deleting Network takes its two children with it: 4 items become 1.
    EXPECT_TRUE(tree.DeleteItem(network));
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.Count(), 0);
}

TEST_F(ControlsTest, ListView) {
    ListView list(dialog_.Item(IDC_CHECK_LIST));
    // The check boxes are what CheckState and SetCheckState read and set below.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.InsertColumn(0, L"Plugin", 100), 0);
    EXPECT_EQ(list.InsertColumn(1, L"Module", 80), 1);
    EXPECT_EQ(list.ColumnCount(), 2);

    // The third argument is item data: row 1's 8 is read back by ItemData.
    EXPECT_EQ(list.InsertItem(0, L"Hosts", 7), 0);
    EXPECT_EQ(list.InsertItem(1, L"Routes", 8), 1);
    EXPECT_TRUE(list.SetItemText(1, 1, LongText()));
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.ItemText(0, 0), L"Hosts");
    EXPECT_EQ(list.ItemText(1, 1), LongText());
    // A subitem that was never set reads back as empty text.
    EXPECT_EQ(list.ItemText(0, 1), L"");
    EXPECT_EQ(list.ItemData(1), 8);
    EXPECT_TRUE(list.SetItemData(1, 9));
    EXPECT_EQ(list.ItemData(1), 9);

    EXPECT_FALSE(list.CheckState(0));
    EXPECT_TRUE(list.SetCheckState(0, true));
    EXPECT_TRUE(list.CheckState(0));
    EXPECT_FALSE(list.CheckState(1));

    // -1 means no row is selected.
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_TRUE(list.SelectItem(1));
    EXPECT_EQ(list.SelectedIndex(), 1);

    // Removing row 0 moves Routes up to index 0.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.ItemText(0, 0), L"Routes");
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.ItemCount(), 0);
}

TEST_F(ControlsTest, ComboBoxAndHotKey) {
    ComboBox combo(dialog_.Item(IDC_COMBO));
    // A combo box with no selection answers CB_ERR.
    EXPECT_EQ(combo.CurSel(), CB_ERR);
    EXPECT_EQ(combo.AddString(L"Default"), 0);
    EXPECT_EQ(combo.AddString(L"Default Blue"), 1);
    EXPECT_TRUE(combo.SetItemData(1, 1049));
    EXPECT_EQ(combo.ItemData(1), 1049);
    EXPECT_EQ(combo.Count(), 2);
    EXPECT_EQ(combo.SelectString(-1, L"default b"), 1);  // prefix, letter case ignored
    EXPECT_EQ(combo.ItemText(combo.CurSel()), L"Default Blue");
    EXPECT_EQ(combo.FindStringExact(-1, L"DEFAULT"), 0);  // whole text, letter case ignored
    EXPECT_EQ(combo.FindStringExact(-1, L"Default Bl"), CB_ERR);
    EXPECT_EQ(combo.CurSel(), 1);
    // An index past the 2 items reads back as empty text.
    EXPECT_EQ(combo.ItemText(5), L"");
    // Index -1 stands for the selection field rather than a list item; 8 pixels more must make it
    // taller.
    int fieldHeight = combo.ItemHeight(-1);
    EXPECT_TRUE(combo.SetItemHeight(-1, fieldHeight + 8));
    EXPECT_GT(combo.ItemHeight(-1), fieldHeight);
    combo.ShowDropDown(true);
    EXPECT_TRUE(combo.IsDroppedDown());
    combo.ShowDropDown(false);
    EXPECT_FALSE(combo.IsDroppedDown());
    combo.ResetContent();
    EXPECT_EQ(combo.Count(), 0);

    HotKeyCtrl hotKey(dialog_.Item(IDC_HOTKEY));
    // Modifiers are HOTKEYF_ flags; K with all three must read back unchanged.
    hotKey.SetHotKey({'K', HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_ALT});
    HotKey key = hotKey.GetHotKey();
    EXPECT_EQ(key.virtualKey, 'K');
    EXPECT_EQ(key.modifiers, HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_ALT);
    // An empty HotKey clears the control, read back as virtual key 0.
    hotKey.SetHotKey({});
    EXPECT_EQ(hotKey.GetHotKey().virtualKey, 0);
}

// Every object made inside the block must be released at its end, bringing the process's GDI count
// back to before.
TEST(Gdi, BitmapImageListAndIconsDrawWithTransparencyAndAreReleased) {
    int before = CountGdiObjects();
    {
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.Load(IDB_IMAGES));
        // The strip holds three 16-pixel images side by side: 3 × 16 = 48 wide, 16 high.
        EXPECT_EQ(bitmap.Size().cx, 48);
        EXPECT_EQ(bitmap.Size().cy, 16);
        EXPECT_FALSE(Bitmap().Load(9999));

        ImageList images;
        ASSERT_TRUE(images.Create(16, 16, ILC_COLOR16 | ILC_MASK, 1, 1));
        // AddMasked answers the index of the first image added; the 48-pixel strip cut into
        // 16-wide images adds 3.
        EXPECT_EQ(images.AddMasked(bitmap.Get(), RGB(255, 0, 255)), 0);
        EXPECT_EQ(images.Count(), 3);
        EXPECT_EQ(images.ImageSize().cx, 16);
        // The icon made from image 1 is added back as image 3, after the three from the strip.
        Icon icon = images.GetIcon(1);
        ASSERT_TRUE(icon);
        EXPECT_EQ(images.AddIcon(icon.Get()), 3);

        // Drawn on white, the magenta corner shows white and the square blue.
        MemoryDC dc;
        Bitmap canvas;
        HDC screen = ::GetDC(nullptr);
        // The memory DC needs a bitmap selected into it to draw on; the screen DC is needed only
        // to make that bitmap compatible.
        ASSERT_TRUE(canvas.CreateCompatible(screen, 16, 16));
        ::ReleaseDC(nullptr, screen);
        ASSERT_TRUE(dc.Select(canvas.Get()));
        RECT all{0, 0, 16, 16};
        ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        EXPECT_TRUE(images.Draw(dc.Get(), 0, 0, 0));
        EXPECT_EQ(::GetPixel(dc.Get(), 0, 0), RGB(255, 255, 255));
        EXPECT_EQ(::GetPixel(dc.Get(), 8, 8), RGB(0, 0, 255));
        EXPECT_TRUE(images.Draw(dc.Get(), 3, 0, 0));  // the icon made from image 1
        EXPECT_EQ(::GetPixel(dc.Get(), 8, 8), RGB(255, 0, 0));

        // After the move the source is empty and only the target holds the brush; the count check
        // after the block catches a brush left over.
        Brush moved(::CreateSolidBrush(RGB(1, 2, 3)));
        Brush target = std::move(moved);
        EXPECT_FALSE(moved);
        EXPECT_EQ(::GetObjectType(target.Get()), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(CountGdiObjects(), before);
}

TEST(Gdi, FontDescribesAndCreates) {
    LOGFONTW description{};
    // Describe fails on a null font; the default GUI font's description, made bold, is the model
    // for the new font.
    EXPECT_TRUE(Font::Describe(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), description));
    EXPECT_FALSE(Font::Describe(nullptr, description));
    description.lfWeight = FW_BOLD;
    Font bold;
    ASSERT_TRUE(bold.CreateIndirect(description));
    LOGFONTW made{};
    ASSERT_TRUE(Font::Describe(bold.Get(), made));
    // The created font keeps the bold weight and the face name it was described with.
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_STREQ(made.lfFaceName, description.lfFaceName);
}

TEST_F(ControlsTest, MenuFromResources) {
    Menu menu;
    // The resource's first submenu is the popup: 5 items, the fifth (index 4) reading Exit.
    ASSERT_TRUE(menu.Load(IDM_POPUP));
    MenuRef popup = menu.Submenu(0);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup.ItemCount(), 5);
    EXPECT_EQ(popup.ItemId(0), static_cast<UINT>(ID_OPEN));
    EXPECT_EQ(popup.ItemText(4), L"Exit");
    EXPECT_TRUE(popup.SetItemText(4, L"Quit"));
    EXPECT_EQ(popup.ItemText(4), L"Quit");
    EXPECT_TRUE(popup.SetDefaultItem(0));
    // TRUE asks GetMenuDefaultItem for a position, so 0 names the first item.
    EXPECT_EQ(::GetMenuDefaultItem(popup.Get(), TRUE, 0), 0u);

    MenuRef profiles = popup.Submenu(2);
    ASSERT_TRUE(profiles);
    // One item removed and two appended leave 2, so the submenu held one before; the second
    // appended has id 34001.
    EXPECT_TRUE(profiles.RemoveItem(0));
    EXPECT_TRUE(profiles.AppendItem(34000, L"Office"));
    EXPECT_TRUE(profiles.AppendItem(34001, L"Home"));
    EXPECT_EQ(profiles.ItemCount(), 2);
    EXPECT_EQ(profiles.ItemId(1), 34001u);

    // Tracking is modal: a timer ends the menu.
    Watchdog watchdog(5000);
    ::SetTimer(nullptr, 0, 50, EndMenuSoon);
    // With TPM_RETURNCMD, TrackPopup answers the chosen command; ended by the timer with nothing
    // chosen, it answers 0, and the watchdog must not have fired.
    EXPECT_EQ(popup.TrackPopup(dialog_, POINT{20, 20}, TPM_RETURNCMD | TPM_LEFTBUTTON), 0u);
    EXPECT_FALSE(watchdog.Fired());

    // The move leaves the source empty; Reset on the target destroys the menu, so its old handle
    // no longer names a menu.
    Menu moved = std::move(menu);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(::IsMenu(moved.Get()));
    HMENU handle = moved.Get();
    moved.Reset();
    EXPECT_FALSE(::IsMenu(handle));
}
