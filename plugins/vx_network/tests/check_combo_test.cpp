// The check combo box on a window of its own making, driven by messages: the
// item heights it sets, the space bar that opens the list and ticks the item
// at the caret, and a click outside the open list that it tells its parent.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "network_check_combo.h"
#include "ui_probe.h"
#include "wtl/reflection.h"
#include "wtl/window_impl.h"

namespace vx {
namespace {

using vx::testing::PumpMessages;

// The parent uses this control ID to tell the combo box's WM_NOTIFY messages from any others.
constexpr UINT kComboId = 41;

// The combo box's parent: reflects its owner-draw messages and writes down
// its notifications.
class ComboParent : public vx::win::WindowImpl {
public:
    std::vector<UINT> notes;

    bool ProcessWindowMessage(vx::win::Message& m) override {
        // Only notifications from the combo box are written down. Every message then goes to
        // ReflectNotifications, and its result is this window's answer.
        if (m.id == WM_NOTIFY && m.Notify().idFrom == kComboId) notes.push_back(m.Notify().code);
        return vx::win::ReflectNotifications(m);
    }

protected:
    vx::win::WindowClass GetWindowClass() const override {
        return vx::win::WindowClass{L"VxCheckComboParent", nullptr, 0, ::GetSysColorBrush(COLOR_BTNFACE)};
    }
};

class CheckCombo : public ::testing::Test {
protected:
    void SetUp() override {
        vx::testing::UseCommonControls();
        // The parent is shown with SW_SHOWNOACTIVATE, which shows it without activating it.
        ASSERT_NE(parent_.Create(nullptr, RECT{60, 60, 360, 300}, WS_OVERLAPPEDWINDOW, 0, 0, L"Check combo"), nullptr);
        parent_.Show(SW_SHOWNOACTIVATE);
        // The combo box is a child of the parent, so ComboParent receives its notifications and
        // reflects its owner-draw messages.
        ASSERT_NE(combo_.Create(parent_.Handle(), RECT{10, 10, 250, 200}, CCheckComboCtrl::kStyle, 0, kComboId), nullptr);
        // Three items with their checks and values: LAN ticked with 7, Wi-Fi unticked with 3,
        // Modem unticked with 5. Every test's expected checks start from {true, false, false}.
        combo_.AddItem(L"LAN", true, 7);
        combo_.AddItem(L"Wi-Fi", false, 3);
        combo_.AddItem(L"Modem", false, 5);
        combo_.Combo().SetCurSel(0);
        // Pumps the queue so the work from creating and filling the control is done before a test
        // reads heights or state.
        PumpMessages();
    }
    void TearDown() override {
        ::DestroyWindow(parent_.Handle());
        PumpMessages();
    }

    void Char(HWND window, wchar_t c) {
        ::SendMessageW(window, WM_CHAR, c, 1);
        PumpMessages();
    }

    std::vector<bool> Checks() const {
        std::vector<bool> checks;
        // One entry per item in the current count, so the vector's length follows ResetContent.
        for (int i = 0; i < combo_.Combo().Count(); ++i) checks.push_back(combo_.GetCheck(i));
        return checks;
    }

    ComboParent parent_;
    // The flags the tests depend on: the list closes after a space ticks an item, and the
    // selection field takes the check height.
    CCheckComboCtrl combo_{CCheckComboCtrl::kCloseAfterSpace | CCheckComboCtrl::kCheckHeightSelection};
};

TEST_F(CheckCombo, ItemsAndTheSelectionFieldAreAsHighAsACheckBoxAndItsMargins) {
    // A check box's height plus 4 pixels of margin; a 13-pixel check box gives 17.
    EXPECT_EQ(CCheckComboCtrl::ItemHeight(), ::GetSystemMetrics(SM_CYMENUCHECK) + 4);
    EXPECT_EQ(combo_.Combo().ItemHeight(0), CCheckComboCtrl::ItemHeight());
    // Wine answers the height set plus its padding of the field.
    int field = combo_.Combo().ItemHeight(-1);
    EXPECT_TRUE(field == CCheckComboCtrl::ItemHeight() || field == CCheckComboCtrl::ItemHeight() + 2) << field;
    EXPECT_EQ(combo_.ItemValue(1), 3);
    // Index 9 is past the three items, so it reads as 0 instead of failing.
    EXPECT_EQ(combo_.ItemValue(9), 0) << "an item without value";
    combo_.ResetContent();
    EXPECT_EQ(combo_.Combo().Count(), 0);
    // After ResetContent, index 0 no longer answers LAN's 7.
    EXPECT_EQ(combo_.ItemValue(0), 0) << "the values go with the items";
}

TEST_F(CheckCombo, SpaceOpensTheListThenTicksTheItemAtTheCaretAndClosesIt) {
    // The selection goes to the last item, Modem, before the list opens.
    combo_.Combo().SetCurSel(2);
    Char(combo_.Handle(), L' ');
    ASSERT_TRUE(combo_.Combo().IsDroppedDown()) << "space on the closed combo box opens the list";
    HWND list = combo_.DropDownList();
    ASSERT_NE(list, nullptr) << "the open list was taken over";
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false})) << "opening toggles nothing";

    // The caret follows the selection made before opening, so the second space acts on Modem.
    ASSERT_EQ(::SendMessageW(list, LB_GETCARETINDEX, 0, 0), 2);
    Char(combo_.Handle(), L' ');
    // Only Modem's check changes; LAN stays ticked and Wi-Fi stays clear.
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(combo_.Combo().IsDroppedDown()) << "closed after the space, as the flag asks";
    EXPECT_EQ(combo_.Combo().CurSel(), 2);
}

TEST_F(CheckCombo, AClickOutsideTheOpenListIsToldToTheParentAndClosesIt) {
    // The list is opened directly rather than by the space bar, so no check can change before the
    // click.
    combo_.Combo().ShowDropDown(true);
    PumpMessages();
    HWND list = combo_.DropDownList();
    ASSERT_NE(list, nullptr);
    RECT client{};
    ::GetClientRect(list, &client);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right + 40, client.bottom / 2));
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(client.right + 40, client.bottom / 2));
    PumpMessages();
    // Exactly one notification arrives from the combo box, the click-outside code.
    EXPECT_EQ(parent_.notes, std::vector<UINT>{kCheckComboClickOutside});
    EXPECT_FALSE(combo_.Combo().IsDroppedDown());
    // The click outside ticks nothing.
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace vx
