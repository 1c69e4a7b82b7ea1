// The profile dialog's three-state tree on a real tree-view control, clicked
// with the mouse and typed at with SendInput.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "dialogs/config_tree.h"
#include "screenshot.h"
#include "wtl/reflection.h"
#include "wtl/window_impl.h"

namespace vx {
namespace {

// The dialog's part: reflects the tree's notifications and records its messages.
class TreeParent : public win::WindowImpl {
public:
    // One record per check-change message the tree sends to its parent: the item handle comes from
    // wParam and the item's new state from lParam.
    struct Change {
        HTREEITEM item;
        int state;
    };
    // Tests read these after input to count and compare notifications, so they are kept in the
    // order the messages arrived.
    std::vector<Change> changes;
    std::vector<HTREEITEM> selections;

    // The tree's own check and selection messages are recorded and marked handled here; every
    // other message goes to win::ReflectNotifications, whose result is returned as this method's
    // handled flag.
    bool ProcessWindowMessage(win::Message& m) override {
        if (m.id == kTreeCheckChangedMessage) {
            changes.push_back({reinterpret_cast<HTREEITEM>(m.wParam), static_cast<int>(m.lParam)});
            return m.Handled();
        }
        if (m.id == kTreeSelectionChangedMessage) {
            selections.push_back(reinterpret_cast<HTREEITEM>(m.wParam));
            return m.Handled();
        }
        return win::ReflectNotifications(m);
    }

protected:
    // Win32 system-colour brushes are given as the colour index plus one, so this paints the
    // window's background in the button-face colour.
    win::WindowClass GetWindowClass() const override {
        return win::WindowClass{L"VxTreeParent", nullptr, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
    }
};

// Drains only what is already queued: PeekMessageW returns at once on an empty queue, so this
// never blocks.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class ConfigTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RECT rect{100, 100, 400, 400};
        // The window must be visible and in the foreground, because SendInput delivers the clicks
        // and keys to whatever window is under the cursor or has the focus.
        ASSERT_NE(parent_.Create(nullptr, rect, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, L"Tree"), nullptr);
        HWND tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                                    WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0,
                                    280, 260, parent_.Handle(), nullptr, nullptr, nullptr);
        // From here on, the control's messages pass through tree_ first.
        ASSERT_TRUE(tree_.SubclassWindow(tree));
        auto view = tree_.Tree();
        general_ = view.InsertItem(L"General");
        category_ = view.InsertItem(L"System");
        hosts_ = view.InsertItem(L"Hosts file", category_);
        printer_ = view.InsertItem(L"Default printer", category_);
        // category_ and general_ get no state image and so have no box; hosts_ starts on and
        // printer_ starts off.
        view.SetStateImage(hosts_, kCheckOn);
        view.SetStateImage(printer_, kCheckOff);
        // Expanding the category makes its children visible, so they have item rectangles that
        // Click can aim at.
        view.Expand(category_);
        SetForegroundWindow(parent_.Handle());
        Pump();
    }

    // Clicks the item's check box, or its text, with the mouse.
    void Click(HTREEITEM item, bool onBox) {
        // With TRUE the rectangle covers only the text; the check box lies to the left of
        // text.left.
        RECT text{};
        TreeView_GetItemRect(tree_.Handle(), item, &text, TRUE);
        POINT point{text.left + 4, (text.top + text.bottom) / 2};
        if (onBox) {
            // Hit-tests each pixel from the left edge up to the text. If no pixel reports the
            // state icon, the loop ends with point.x equal to text.left and the assertion below
            // fails.
            for (point.x = 0; point.x < text.left; ++point.x) {
                TVHITTESTINFO hit{point, 0, nullptr};
                SendMessageW(tree_.Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
                if (hit.flags & TVHT_ONITEMSTATEICON) break;
            }
            ASSERT_LT(point.x, text.left) << "the item has a state icon";
        }
        // The mouse events carry no position, so they act wherever the cursor is; the cursor is
        // therefore moved to the point first.
        ClientToScreen(tree_.Handle(), &point);
        SetCursorPos(point.x, point.y);
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, inputs, sizeof(INPUT));
        // Only once this returns has the click been processed, so the checks that follow see its
        // effect.
        WaitForInput();
    }

    void PressSpace() {
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
        inputs[0].ki.wVk = inputs[1].ki.wVk = VK_SPACE;
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        // Keyboard input goes to the window with the focus. The tree is on this thread, so
        // SetFocus can give it the focus directly.
        SetFocus(tree_.Handle());
        SendInput(2, inputs, sizeof(INPUT));
        WaitForInput();
    }

    // Input sent with SendInput reaches the queue after the server has it:
    // a message posted after it arrives after it.
    void WaitForInput() {
        // WM_APP + 7 is a private message that only serves as a marker here.
        const UINT marker = WM_APP + 7;
        PostMessageW(parent_.Handle(), marker, 0, 0);
        MSG msg;
        // Blocks until the marker arrives, dispatching everything queued ahead of it, including
        // the sent input.
        while (GetMessageW(&msg, nullptr, 0, 0)) {
            if (msg.message == marker) break;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Handles whatever was queued while those messages were dispatched.
        Pump();
    }

    // parent_ is declared before tree_, so tree_ is destroyed first.
    TreeParent parent_;
    CConfigTreeCtrl tree_;
    HTREEITEM general_{}, category_{}, hosts_{}, printer_{};
};

TEST_F(ConfigTreeTest, ABoxTellsItsParentOnceAndACategoryWithoutBoxStaysAsItIs) {
    // SetCheckState returns 1 when the state changed and 0 when nothing changed, and it reports
    // each change to the parent exactly once.
    EXPECT_EQ(tree_.SetCheckState(printer_, kCheckOn, true), 1);
    ASSERT_EQ(parent_.changes.size(), 1u);
    EXPECT_EQ(parent_.changes[0].item, printer_);
    EXPECT_EQ(parent_.changes[0].state, kCheckOn);
    // The category has no box, so changing a child's box leaves the category without one.
    EXPECT_EQ(tree_.GetCheckState(category_), kNoCheckBox);
    EXPECT_EQ(tree_.SetCheckState(printer_, kCheckOn, true), 0) << "the same state changes nothing";
    EXPECT_EQ(tree_.SetCheckState(general_, kCheckOn, true), 0) << "an item without a box keeps none";
    EXPECT_EQ(parent_.changes.size(), 1u);
}

// Once the category has a box of its own, it follows its children: with both children off it is
// off, and with one child on and one off it is mixed.
TEST_F(ConfigTreeTest, AParentWithABoxIsMixedWhileItsChildrenDiffer) {
    auto view = tree_.Tree();
    view.SetStateImage(category_, kCheckOn);
    tree_.SetCheckState(hosts_, kCheckOff, true);
    EXPECT_EQ(tree_.GetCheckState(category_), kCheckOff) << "both children off";
    tree_.SetCheckState(printer_, kCheckOn, true);
    EXPECT_EQ(tree_.GetCheckState(category_), kCheckMixed);
}

TEST_F(ConfigTreeTest, ClicksOnTheBoxToggleAndClicksOnTheTextOnlySelect) {
    tree_.Tree().SetStateImage(printer_, kCheckMixed);
    // Two clicks in a row on one spot would make a double click: the boxes take turns.
    Click(printer_, true);
    // The clicks alternate between the two items, so the mouse never hits the same spot twice in a
    // row.
    EXPECT_EQ(tree_.GetCheckState(printer_), kCheckOff) << "mixed turns off";
    Click(hosts_, true);
    EXPECT_EQ(tree_.GetCheckState(hosts_), kCheckOff) << "on turns off";
    Click(printer_, true);
    EXPECT_EQ(tree_.GetCheckState(printer_), kCheckOn) << "off turns on";

    // Cleared so that a click on the text can be shown to send no check change.
    parent_.changes.clear();
    Click(printer_, false);
    EXPECT_EQ(tree_.Tree().Selection(), printer_);
    EXPECT_EQ(tree_.GetCheckState(printer_), kCheckOn) << "the text only selects";
    EXPECT_TRUE(parent_.changes.empty());
    ASSERT_FALSE(parent_.selections.empty());
    EXPECT_EQ(parent_.selections.back(), printer_);
    // Saves the tree's final look as an image, for the record.
    vx::testing::SaveScreenshot(parent_.Handle(), L"config_tree.png");
}

TEST_F(ConfigTreeTest, SpaceTogglesTheSelectedBoxOnceAndNothingOnACategory) {
    tree_.Tree().Select(hosts_);
    // hosts_ starts on, so one Space press turns it off and sends exactly one notification.
    PressSpace();
    EXPECT_EQ(tree_.GetCheckState(hosts_), kCheckOff);
    ASSERT_EQ(parent_.changes.size(), 1u);

    tree_.Tree().Select(category_);
    PressSpace();
    // The category has no box, so Space leaves it as it is and the change count stays at one.
    EXPECT_EQ(tree_.GetCheckState(category_), kNoCheckBox);
    EXPECT_EQ(parent_.changes.size(), 1u);
}

}  // namespace
}  // namespace vx
