// Windows whose messages reach C++ objects: a class of their own, a superclass
// of a system control, a subclassed control, chained handlers, reflected
// notifications, and either the object or the window going first.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "ui_probe.h"
#include "wtl/combo_box.h"
#include "wtl/reflection.h"
#include "wtl/window_impl.h"

using namespace vx::win;
using namespace vx::testing;

namespace {

constexpr UINT kPing = WM_APP + 1;
constexpr UINT kCount = WM_APP + 2;
constexpr UINT kComboId = 7;
constexpr UINT kEditId = 8;

bool Saw(const std::vector<UINT>& messages, UINT message) {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// A top-level window of its own class that records its messages, answers
// kPing, chains to a member handler and reflects its children's notifications.
class HostWindow : public WindowImpl {
public:
    std::vector<UINT> seen;
    MessageHandler* chained = nullptr;

    bool ProcessWindowMessage(Message& m) override {
        seen.push_back(m.id);
        if (m.id == kPing) return m.Handled(42);
        if (chained != nullptr && chained->ProcessWindowMessage(m)) return true;
        return ReflectNotifications(m);
    }

protected:
    WindowClass GetWindowClass() const override { return WindowClass{L"VxTestHost"}; }
};

class Counter : public MessageHandler {
public:
    int count = 0;
    bool ProcessWindowMessage(Message& m) override {
        if (m.id != kCount) return false;
        return m.Handled(++count);
    }
};

// An owner-drawn combo box made from the system's combo class; it measures
// and draws its items itself, from the notifications its parent reflects.
class TallCombo : public WindowImpl {
public:
    bool sawCreate = false;
    int draws = 0;

    bool ProcessWindowMessage(Message& m) override {
        switch (m.id) {
        case WM_CREATE:
            sawCreate = true;
            return false;
        case Reflected(WM_MEASUREITEM):
            m.Param<MEASUREITEMSTRUCT>().itemHeight = 23;
            return m.Handled(TRUE);
        case Reflected(WM_DRAWITEM):
            ++draws;
            return m.Handled(TRUE);
        default:
            return false;
        }
    }

protected:
    WindowClass GetWindowClass() const override { return WindowClass{L"VxTestCombo", WC_COMBOBOXW}; }
};

// Swallows every typed character that is not a digit; answers a reflected
// NM_CLICK with 5.
class DigitsOnly : public WindowImpl {
public:
    UINT reflectedCode = 0;

    bool ProcessWindowMessage(Message& m) override {
        if (m.id == WM_CHAR && !iswdigit(static_cast<wint_t>(m.wParam))) return m.Handled();
        if (m.IsReflectedNotify(NM_CLICK)) {
            reflectedCode = m.Notify().code;
            return m.Handled(5);
        }
        return false;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseCommonControls();
        ASSERT_NE(host_.Create(nullptr, RECT{0, 0, 320, 200}, WS_POPUP | WS_VISIBLE), nullptr);
    }

    HWND MakeEdit() {
        return ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, host_,
                                 reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
    }

    static std::wstring Type(HWND edit, const wchar_t* keys) {
        for (const wchar_t* key = keys; *key != L'\0'; ++key) ::SendMessageW(edit, WM_CHAR, *key, 1);
        return Window(edit).Text();
    }

    HostWindow host_;
};

}  // namespace

TEST_F(WindowTest, AWindowOfItsOwnClassGetsEveryMessageFromTheFirstOn) {
    EXPECT_TRUE(Saw(host_.seen, WM_NCCREATE));
    EXPECT_TRUE(Saw(host_.seen, WM_CREATE));
    EXPECT_EQ(host_.Send(kPing), 42);
    // What the object leaves alone takes the default course.
    EXPECT_TRUE(host_.SetText(L"caption"));
    EXPECT_EQ(host_.Text(), L"caption");

    HWND window = host_.Handle();
    ::DestroyWindow(window);
    EXPECT_TRUE(Saw(host_.seen, WM_NCDESTROY));
    EXPECT_EQ(host_.Handle(), nullptr);

    HWND second = nullptr;
    {
        HostWindow scoped;
        second = scoped.Create(nullptr, RECT{0, 0, 50, 50}, WS_POPUP);
        ASSERT_NE(second, nullptr);
    }
    EXPECT_FALSE(::IsWindow(second));
}

TEST_F(WindowTest, ASuperclassedControlKeepsItsOwnBehaviourAndMeasuresItsItemsItself) {
    TallCombo combo;
    ASSERT_NE(combo.Create(host_, RECT{10, 40, 200, 200},
                           WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0,
                           kComboId),
              nullptr);
    EXPECT_TRUE(combo.sawCreate);
    wchar_t className[64] = {};
    ::GetClassNameW(combo, className, 64);
    EXPECT_STREQ(className, L"VxTestCombo");

    ComboBox box(combo.Handle());
    EXPECT_EQ(box.AddString(L"one"), 0);
    EXPECT_EQ(box.AddString(L"two"), 1);
    EXPECT_EQ(box.SetCurSel(1), 1);
    EXPECT_EQ(box.ItemText(box.CurSel()), L"two");
    // The measure request of the combo's creation was reflected to it.
    EXPECT_EQ(box.ItemHeight(0), 23);

    ::RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_GT(combo.draws, 0);
}

TEST_F(WindowTest, ASubclassedControlIsFilteredUntilItIsHandedBack) {
    HWND edit = MakeEdit();
    DigitsOnly digits;
    ASSERT_TRUE(digits.SubclassWindow(edit));
    DigitsOnly second;
    EXPECT_FALSE(second.SubclassWindow(edit));  // one object per window
    EXPECT_FALSE(second.SubclassWindow(nullptr));

    EXPECT_EQ(Type(edit, L"a1b2"), L"12");
    EXPECT_EQ(digits.UnsubclassWindow(), edit);
    EXPECT_EQ(Type(edit, L"c"), L"12c");
    ASSERT_TRUE(second.SubclassWindow(edit));
    EXPECT_EQ(Type(edit, L"d3"), L"12c3");
}

TEST_F(WindowTest, AControlOutlivesItsObjectAndAnObjectItsControl) {
    HWND edit = MakeEdit();
    {
        DigitsOnly digits;
        ASSERT_TRUE(digits.SubclassWindow(edit));
    }
    EXPECT_EQ(::GetWindowLongPtrW(edit, GWLP_USERDATA), 0);
    EXPECT_EQ(Type(edit, L"x1"), L"x1");

    DigitsOnly digits;
    ASSERT_TRUE(digits.SubclassWindow(edit));
    ::DestroyWindow(edit);
    EXPECT_EQ(digits.Handle(), nullptr);
}

namespace {

WNDPROC outerPrevious = nullptr;
LRESULT CALLBACK OuterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(outerPrevious, window, message, wParam, lParam);
}

}  // namespace

TEST_F(WindowTest, AnObjectUnderAnotherSubclassLeavesTheControlWorking) {
    HWND edit = MakeEdit();
    {
        DigitsOnly digits;
        ASSERT_TRUE(digits.SubclassWindow(edit));
        outerPrevious = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OuterProcedure)));
        EXPECT_EQ(Type(edit, L"a1"), L"1");
        EXPECT_EQ(digits.UnsubclassWindow(), nullptr);  // cannot take itself out from under another
    }
    // Without its object, the control still behaves as an edit control.
    EXPECT_EQ(Type(edit, L"b"), L"1b");
    ::DestroyWindow(edit);
}

TEST_F(WindowTest, AMembersHandlersAreChained) {
    Counter counter;
    EXPECT_EQ(host_.Send(kCount), 0);
    host_.chained = &counter;
    EXPECT_EQ(host_.Send(kCount), 1);
    EXPECT_EQ(host_.Send(kCount), 2);
    EXPECT_EQ(host_.Send(kPing), 42);  // the window's own handlers come first
    host_.chained = nullptr;
}

TEST_F(WindowTest, NotificationsAreReflectedToTheSendingControl) {
    HWND edit = MakeEdit();
    DigitsOnly digits;
    ASSERT_TRUE(digits.SubclassWindow(edit));
    NMHDR click{edit, kEditId, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(host_.Send(WM_NOTIFY, kEditId, reinterpret_cast<LPARAM>(&click)), 5);
    EXPECT_EQ(digits.reflectedCode, static_cast<UINT>(NM_CLICK));

    // A menu's owner-draw messages stay with the window.
    DRAWITEMSTRUCT menuItem{};
    menuItem.CtlType = ODT_MENU;
    Message draw{host_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&menuItem)};
    EXPECT_FALSE(ReflectNotifications(draw));
    Message other{host_, WM_SIZE, 0, 0};
    EXPECT_FALSE(ReflectNotifications(other));
}
