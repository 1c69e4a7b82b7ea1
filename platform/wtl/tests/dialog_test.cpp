// A modeless and a modal dialog from resources, driven by messages: data
// exchange both ways, resizing, a subclassed edit control, a child page,
// custom drawing reflected to the list's own class, keyboard navigation
// through the message loop's filter, and no window or GDI object left behind.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cwctype>
#include <string>

#include "test_resources.h"
#include "ui_probe.h"
#include "wtl/combo_box.h"
#include "wtl/custom_draw.h"
#include "wtl/data_exchange.h"
#include "wtl/dialog_impl.h"
#include "wtl/dialog_resize.h"
#include "wtl/list_view.h"
#include "wtl/message_loop.h"
#include "wtl/reflection.h"
#include "wtl/window_impl.h"

using namespace vx::win;
using namespace vx::testing;

namespace {

constexpr DWORD kModalTimeout = 5000;

// An edit control that turns the letters typed into it into capitals.
class UppercaseEdit : public WindowImpl {
public:
    bool ProcessWindowMessage(Message& m) override {
        if (m.id != WM_CHAR || !iswlower(static_cast<wint_t>(m.wParam))) return false;
        m.wParam = towupper(static_cast<wint_t>(m.wParam));
        return m.Handled(DefaultProcedure(m));
    }
};

// A list view that draws its rows in red through custom drawing, which its
// parent reflects back to it.
class RedList : public WindowImpl, public CustomDraw {
public:
    int prePaints = 0;
    int itemPrePaints = 0;

    bool ProcessWindowMessage(Message& m) override { return ProcessCustomDraw(m); }

protected:
    DWORD OnPrePaint(NMCUSTOMDRAW&) override {
        ++prePaints;
        return CDRF_NOTIFYITEMDRAW;
    }
    DWORD OnItemPrePaint(NMCUSTOMDRAW& draw) override {
        ++itemPrePaints;
        reinterpret_cast<NMLVCUSTOMDRAW&>(draw).clrText = RGB(200, 0, 0);
        return CDRF_NEWFONT;
    }
};

class Page : public DialogImpl {
public:
    Page() : DialogImpl(IDD_PAGE) {}
    std::wstring text = L"page text";

    bool ProcessWindowMessage(Message& m) override {
        if (m.id != WM_INITDIALOG) return false;
        ExchangeText(*this, IDC_PAGE_TEXT, text, false);
        return m.Handled(FALSE);
    }
};

class ModelessDialog : public DialogImpl, public MessageFilter {
public:
    ModelessDialog() : DialogImpl(IDD_MODELESS) {}

    std::wstring name = L"initial";
    int applyClicks = 0;
    UppercaseEdit upper;
    RedList list;

    bool Store() { return ExchangeText(*this, IDC_NAME, name, true); }
    bool PreTranslateMessage(MSG& message) override { return IsDialogMessage(message); }

    bool ProcessWindowMessage(Message& m) override {
        if (m.id == WM_INITDIALOG) return m.Handled(OnInitDialog());
        if (m.IsCommand(IDC_APPLY)) {
            ++applyClicks;
            return m.Handled();
        }
        if (m.IsCommand(IDOK) || m.IsCommand(IDCANCEL)) {
            Store();
            ::DestroyWindow(*this);
            return m.Handled();
        }
        if (resize_.ProcessWindowMessage(m)) return true;
        return ReflectNotifications(m);
    }

private:
    BOOL OnInitDialog() {
        resize_.Init(*this, {{IDC_NAME, kSizeX},
                             {IDC_UPPER, kSizeX},
                             {IDC_LIST, kSizeX | kSizeY},
                             {IDC_APPLY, kMoveX | kMoveY},
                             {IDOK, kMoveX | kMoveY}});
        upper.SubclassWindow(Item(IDC_UPPER));
        list.SubclassWindow(Item(IDC_LIST));
        ListView rows(list.Handle());
        rows.InsertColumn(0, L"Name", 120);
        rows.InsertItem(0, L"first");
        rows.InsertItem(1, L"second");
        ExchangeText(*this, IDC_NAME, name, false);
        return TRUE;
    }

    DialogResize resize_;
};

class ModalDialog : public DialogImpl {
public:
    ModalDialog() : DialogImpl(IDD_MODAL) {}

    std::wstring text = L"from the settings";
    std::wstring shownText;
    RECT placed{};
    std::wstring choice;
    bool enabled = false;

    bool ProcessWindowMessage(Message& m) override {
        switch (m.id) {
        case WM_INITDIALOG: {
            ExchangeText(*this, IDC_MODAL_TEXT, text, false);
            ComboBox combo(Item(IDC_MODAL_COMBO));
            combo.AddString(L"alpha");
            combo.AddString(L"beta");
            Center();
            placed = WindowRect();
            ::SetTimer(*this, 1, 10, nullptr);
            return m.Handled(TRUE);
        }
        case WM_TIMER:
            // The user's part, played by messages once the dialog runs.
            ::KillTimer(*this, 1);
            shownText = Item(IDC_MODAL_TEXT).Text();
            Item(IDC_MODAL_TEXT).Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"from the user"));
            Item(IDC_MODAL_COMBO).Send(CB_SETCURSEL, 1);
            Item(IDC_MODAL_CHECK).Send(BM_CLICK);
            Item(IDOK).Send(BM_CLICK);
            return m.Handled();
        case WM_COMMAND:
            if (m.CommandId() == IDOK) {
                ExchangeText(*this, IDC_MODAL_TEXT, text, true);
                ComboBox combo(Item(IDC_MODAL_COMBO));
                choice = combo.ItemText(combo.CurSel());
                enabled = ::IsDlgButtonChecked(*this, IDC_MODAL_CHECK) == BST_CHECKED;
                EndDialog(IDOK);
                return m.Handled();
            }
            if (m.CommandId() == IDCANCEL) {
                EndDialog(IDCANCEL);
                return m.Handled();
            }
            return false;
        default:
            return false;
        }
    }
};

// What a page inside the dialog holds under the dialog's own default id
// (IDOK), placed before the dialog's own buttons.
enum class UnderOkId { Nothing, DisabledEdit, Edit, PushButton };

struct EnterCase {
    const char* name;
    UnderOkId pageHolds;
    bool okEnabled;
    INT_PTR result;  // IDCANCEL: Enter did nothing and the dialog was closed after it
};

// A page that counts the clicks its own IDOK control gets.
class CountingPage : public Page {
public:
    int okClicks = 0;
    bool ProcessWindowMessage(Message& m) override {
        if (m.IsCommand(IDOK)) return ++okClicks, m.Handled();
        return Page::ProcessWindowMessage(m);
    }
};

// Types Enter into its text field once it runs, then closes itself with
// IDCANCEL when Enter has not closed it.
class EnterDialog : public DialogImpl {
public:
    static constexpr UINT kEnterDone = WM_APP + 1;

    explicit EnterDialog(const EnterCase& c) : DialogImpl(IDD_MODAL), case_(c) {}

    CountingPage page;
    HWND ok = nullptr;
    LPARAM okCameFrom = 0;

    bool ProcessWindowMessage(Message& m) override {
        switch (m.id) {
        case WM_INITDIALOG:
            Init();
            return m.Handled(TRUE);
        case WM_TIMER: {
            ::KillTimer(*this, 1);
            HWND field = Item(IDC_MODAL_TEXT);
            ::SetFocus(field);
            ::PostMessageW(field, WM_KEYDOWN, VK_RETURN, 1);
            ::PostMessageW(*this, kEnterDone, 0, 0);
            return m.Handled();
        }
        case kEnterDone:
            EndDialog(IDCANCEL);
            return m.Handled();
        case WM_COMMAND:
            if (!m.IsCommand(IDOK)) return false;
            okCameFrom = m.lParam;
            EndDialog(IDOK);
            return m.Handled();
        default:
            return false;
        }
    }

private:
    void Init() {
        ok = Item(IDOK);
        ::EnableWindow(ok, case_.okEnabled);
        page.Create(*this);
        ::SetWindowPos(page.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (case_.pageHolds != UnderOkId::Nothing) {
            const bool button = case_.pageHolds == UnderOkId::PushButton;
            HWND control = ::CreateWindowExW(0, button ? L"BUTTON" : L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                             0, 0, 60, 14, page.Handle(), reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
            ::EnableWindow(control, case_.pageHolds != UnderOkId::DisabledEdit);
        }
        ::SetTimer(*this, 1, 10, nullptr);
    }

    EnterCase case_;
};

class QuitWhenIdle : public IdleHandler {
public:
    void OnIdle() override { ::PostQuitMessage(7); }
};

SIZE SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

void ExerciseModelessDialog() {
    UseCommonControls();
    ModelessDialog dialog;
    ASSERT_NE(dialog.Create(nullptr), nullptr);
    HWND window = dialog.Handle();
    dialog.Show(SW_SHOW);

    // Data exchange, both ways.
    EXPECT_EQ(dialog.Item(IDC_NAME).Text(), L"initial");
    dialog.Item(IDC_NAME).Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"typed"));
    EXPECT_TRUE(dialog.Store());
    EXPECT_EQ(dialog.name, L"typed");

    // Commands reach the dialog's handler; the subclassed edit shapes typing.
    dialog.Item(IDC_APPLY).Send(BM_CLICK);
    EXPECT_EQ(dialog.applyClicks, 1);
    for (wchar_t c : std::wstring(L"ab1")) dialog.Item(IDC_UPPER).Send(WM_CHAR, c, 1);
    EXPECT_EQ(dialog.Item(IDC_UPPER).Text(), L"AB1");

    // Painting the list sends custom draw to the dialog, which reflects it
    // to the list's own class.
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_GT(dialog.list.prePaints, 0);
    EXPECT_GE(dialog.list.itemPrePaints, 2);

    // Resizing moves and sizes the anchored controls and leaves the others.
    RECT client = dialog.ClientRect();
    RECT outer = dialog.WindowRect();
    RECT list = dialog.Item(IDC_LIST).RectInParent();
    RECT ok = dialog.Item(IDOK).RectInParent();
    RECT label = dialog.Item(IDC_LABEL).RectInParent();
    ::SetWindowPos(window, nullptr, 0, 0, SizeOf(outer).cx + 100, SizeOf(outer).cy + 60,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT grown = dialog.ClientRect();
    int dx = grown.right - client.right;
    int dy = grown.bottom - client.bottom;
    EXPECT_EQ(dx, 100);
    EXPECT_EQ(dy, 60);
    RECT listNow = dialog.Item(IDC_LIST).RectInParent();
    EXPECT_EQ(listNow.left, list.left);
    EXPECT_EQ(listNow.top, list.top);
    EXPECT_EQ(listNow.right, list.right + dx);
    EXPECT_EQ(listNow.bottom, list.bottom + dy);
    RECT okNow = dialog.Item(IDOK).RectInParent();
    EXPECT_EQ(okNow.left, ok.left + dx);
    EXPECT_EQ(okNow.top, ok.top + dy);
    EXPECT_EQ(SizeOf(okNow).cx, SizeOf(ok).cx);
    EXPECT_EQ(SizeOf(okNow).cy, SizeOf(ok).cy);
    RECT labelNow = dialog.Item(IDC_LABEL).RectInParent();
    EXPECT_TRUE(::EqualRect(&labelNow, &label));

    // It cannot be made smaller than it first was.
    ::SetWindowPos(window, nullptr, 0, 0, 40, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(SizeOf(dialog.WindowRect()).cx, SizeOf(outer).cx);
    EXPECT_EQ(SizeOf(dialog.WindowRect()).cy, SizeOf(outer).cy);
    RECT back = dialog.Item(IDOK).RectInParent();
    EXPECT_TRUE(::EqualRect(&back, &ok));

    // A child dialog as a page inside it.
    Page page;
    ASSERT_NE(page.Create(window), nullptr);
    EXPECT_EQ(::GetParent(page.Handle()), window);
    EXPECT_TRUE(page.Style() & WS_CHILD);
    EXPECT_EQ(page.Item(IDC_PAGE_TEXT).Text(), L"page text");
    DialogResize pageResize;
    EXPECT_FALSE(pageResize.Init(page, {{IDC_PAGE_TEXT, kSizeX}, {9999, kMoveX}}, false));
    EXPECT_FALSE(pageResize.HasMinimumSize());

    // Tab, taken by the dialog's filter in the message loop, moves the focus.
    MessageLoop loop;
    QuitWhenIdle quit;
    loop.AddMessageFilter(&dialog);
    loop.AddIdleHandler(&quit);
    dialog.Item(IDC_NAME).SetFocus();
    ASSERT_EQ(::GetFocus(), dialog.Item(IDC_NAME).Handle());
    ::PostMessageW(dialog.Item(IDC_NAME), WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(loop.Run(), 7);
    EXPECT_EQ(::GetFocus(), dialog.Item(IDC_UPPER).Handle());

    // OK stores the text and closes the dialog; the object lets go of it.
    dialog.Item(IDC_NAME).Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"closing"));
    dialog.Item(IDOK).Send(BM_CLICK);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_EQ(page.Handle(), nullptr);
    EXPECT_EQ(dialog.upper.Handle(), nullptr);
    EXPECT_EQ(dialog.name, L"closing");
    PumpMessages();
}

void ExerciseModalDialog() {
    UseCommonControls();
    ModelessDialog owner;
    ASSERT_NE(owner.Create(nullptr), nullptr);
    owner.Show(SW_SHOW);

    ModalDialog dialog;
    Watchdog watchdog(kModalTimeout);
    EXPECT_EQ(dialog.DoModal(owner), IDOK);
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(dialog.shownText, L"from the settings");
    EXPECT_EQ(dialog.text, L"from the user");
    EXPECT_EQ(dialog.choice, L"beta");
    EXPECT_TRUE(dialog.enabled);
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_TRUE(owner.IsEnabled());
    // It opened centred over its owner.
    RECT over = owner.WindowRect();
    EXPECT_NEAR((dialog.placed.left + dialog.placed.right) / 2, (over.left + over.right) / 2, 1);
    EXPECT_NEAR((dialog.placed.top + dialog.placed.bottom) / 2, (over.top + over.bottom) / 2, 1);
    PumpMessages();
}

}  // namespace

TEST(ModelessDialog, IsDrivenByMessagesExchangesDataResizesAndReflectsCustomDraw) { ExerciseModelessDialog(); }

TEST(ModalDialog, RunsFromResourcesAndHandsBackWhatTheUserEntered) { ExerciseModalDialog(); }

// Enter in a field is the dialog's own default button, whatever a page inside
// the dialog holds under the same id and wherever it stands: no page's
// control takes the click, a disabled one does not swallow it, and a disabled
// OK button still takes no Enter.
TEST(ModalDialog, EnterInAFieldClicksTheDialogsOwnDefaultButtonWhateverItsPagesHold) {
    UseCommonControls();
    const EnterCase cases[] = {
        {"a page without the id", UnderOkId::Nothing, true, IDOK},
        {"a disabled edit box with the id", UnderOkId::DisabledEdit, true, IDOK},
        {"an edit box with the id", UnderOkId::Edit, true, IDOK},
        {"a push button with the id", UnderOkId::PushButton, true, IDOK},
        {"a disabled edit box with the id, OK disabled", UnderOkId::DisabledEdit, false, IDCANCEL},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnterDialog dialog(c);
        Watchdog watchdog(kModalTimeout);
        EXPECT_EQ(dialog.DoModal(nullptr), c.result);
        EXPECT_FALSE(watchdog.Fired());
        if (c.result == IDOK) EXPECT_EQ(dialog.okCameFrom, reinterpret_cast<LPARAM>(dialog.ok)) << "from its own button";
        EXPECT_EQ(dialog.page.okClicks, 0) << "the page's control is not clicked";
        PumpMessages();
    }
}

TEST(DialogLife, LeavesNoWindowOrGdiObjectBehind) {
    // The first run fills the system's caches (fonts, brushes, classes).
    ExerciseModelessDialog();
    ExerciseModalDialog();
    int windows = CountProcessWindows();
    int gdiObjects = CountGdiObjects();
    ASSERT_GT(gdiObjects, 0);

    // A leak grows with every run; a cache the system fills late does not.
    constexpr int kRuns = 3;
    for (int run = 0; run < kRuns; ++run) {
        ExerciseModelessDialog();
        ExerciseModalDialog();
    }
    EXPECT_EQ(CountProcessWindows(), windows);
    EXPECT_LT(CountGdiObjects() - gdiObjects, kRuns) << "at least one GDI object left behind by every run";
}
