// The skinned dialogs on the shipped Default skin and the HTML control,
// under the X server: the progress window with its owner, keys and a worker
// thread; the start-up selection run modally; the drag band; commands and
// resource pictures of the control.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "dialogs/profile_select_dlg.h"
#include "dialogs/progress_dlg.h"
#include "html_windows/html_control.h"
#include "html/html_node.h"
#include "html/html_view.h"
#include "modal_dialog_answer.h"
#include "paint_wait.h"
#include "engine/profile_list.h"
#include "ui_test_support.h"
#include "screenshot.h"

namespace vx {
namespace {

using namespace vx::uitest;

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(progress_.Create(nullptr), nullptr);
        ASSERT_TRUE(progress_.LoadSkin(SkinFolder()));
        Pump();
    }
    HWND Window() const { return progress_.Handle(); }

    RecordingParent owner_{300, 200};
    CProgressDlg progress_;
};

// Showing with an owner disables that owner; hiding enables it again and clears the stored owner,
// which the second half relies on.
TEST_F(ProgressTest, DisablesItsOwnerUntilHiddenAndForgetsIt) {
    EXPECT_FALSE(IsWindowVisible(Window()));
    progress_.ShowProgress(owner_.Handle());
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_TRUE(progress_.IsShown());
    EXPECT_FALSE(IsWindowEnabled(owner_.Handle()));
    progress_.HideProgress();
    EXPECT_FALSE(IsWindowVisible(Window()));
    EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));
    EXPECT_EQ(progress_.Owner(), nullptr);

    // A worker that disabled the hidden main window itself shows progress
    // without owner: hiding it must not enable the old owner again.
    EnableWindow(owner_.Handle(), FALSE);
    // With a null owner nothing is recorded, so the hide below has no window to enable.
    progress_.ShowProgress(nullptr);
    progress_.HideProgress();
    EXPECT_FALSE(IsWindowEnabled(owner_.Handle()));
    EnableWindow(owner_.Handle(), TRUE);
}

// IsDialogMessageW turns Enter and Esc into default and cancel commands, and the direct IDCANCEL
// below goes past that translation; neither may hide the window.
TEST_F(ProgressTest, EnterAndEscDoNotHideIt) {
    progress_.ShowProgress(nullptr);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        MSG message{Window(), WM_KEYDOWN, key, 0, 0, {}};
        IsDialogMessageW(Window(), &message);
        Pump();
        EXPECT_TRUE(IsWindowVisible(Window())) << "key " << key;
    }
    SendMessageW(Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindowVisible(Window()));
    progress_.HideProgress();
}

// The status holds quotes and non-ASCII letters, and the status element must show them exactly.
TEST_F(ProgressTest, WorkerThreadsShowItAndSetItsStatus) {
    const std::wstring status = L"Applying profile \"\u0414\u043e\u043c\u0430\"...";
    bool set = false;
    // The checks after each OnWorker call rely on its work being finished when it returns.
    OnWorker([&] {
        // SendMessageW from the worker is handled on the window's own thread, so the owner is
        // disabled and the window shown from there.
        SendMessageW(Window(), kShowProgressMessage, reinterpret_cast<WPARAM>(owner_.Handle()), 0);
        set = progress_.SetStatus(status);
    });
    EXPECT_TRUE(set);
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_FALSE(IsWindowEnabled(owner_.Handle()));
    EXPECT_EQ(Text(First(Window(), L"#status")), status);
    // The wait lets the skin finish painting before the picture is taken.
    Pump(100);
    EXPECT_TRUE(testing::SaveWindowPicture(Window(), L"progress.png"));
    OnWorker([&] { progress_.HideProgress(); });
    EXPECT_FALSE(IsWindowVisible(Window()));
    EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));
}

// A hit test answers HTCAPTION in the top band, which ends between rows 59 and 61 of the window.
TEST_F(ProgressTest, IsDraggedByItsTopBand) {
    progress_.ShowProgress(nullptr);
    Pump();
    RECT before{};
    GetWindowRect(Window(), &before);
    auto hit = [&](int x, int y) {
        return SendMessageW(Window(), WM_NCHITTEST, 0, MAKELPARAM(before.left + x, before.top + y));
    };
    EXPECT_EQ(hit(5, 5), HTCAPTION);
    EXPECT_EQ(hit(200, 59), HTCAPTION);
    EXPECT_NE(hit(200, 61), HTCAPTION);

    // A press in the band and a move of the mouse take the window along.
    SetForegroundWindow(Window());
    // The press happens at (40, 20) inside the band; the move goes to (70, 45), so the window
    // should move by (30, 25).
    SetCursorPos(before.left + 40, before.top + 20);
    Pump();
    // Absolute positions: a relative move would be scaled by the mouse speed.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3]{};
    for (INPUT& input : inputs) input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute coordinates run from 0 to 65535 across the screen; adding half the width before
    // dividing rounds to the nearest unit instead of truncating.
    inputs[1].mi.dx = ((before.left + 70) * 65536 + screenWidth / 2) / screenWidth;
    inputs[1].mi.dy = ((before.top + 45) * 65536 + screenHeight / 2) / screenHeight;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(SendInput(3, inputs, sizeof(INPUT)), 3u);
    // The 300 ms wait gives the drag time to run before the window's rectangle is read again.
    Pump(300);
    RECT after{};
    GetWindowRect(Window(), &after);
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 25);
    progress_.HideProgress();
}

// The selection dialog runs modally; a timer inside its loop plays the user.
struct SelectionRun {
    // SelectionRun carries the dialog and collects what the timer reads, because a thread timer
    // callback receives no pointer of its own.
    CProfileSelectDlg* dialog;
    const wchar_t* click;  // the element clicked
    std::wstring preselected;
    std::wstring shown;  // the text of the preselected option
    bool picture;
    std::wstring prompt = {};  // the line above the choice
};
// currentRun is set only while RunSelection's DoModal call runs and is read by PlayTheUser.
SelectionRun* currentRun = nullptr;

// PlayTheUser runs inside the dialog's modal loop. It kills its timer first so it fires once, then
// reads the page before the click, because the click ends the dialog.
void CALLBACK PlayTheUser(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    HWND window = currentRun->dialog->Handle();
    currentRun->preselected = Attribute(First(window, L"#profiles option:current"), "value");
    currentRun->shown = Text(First(window, L"#profiles option:current"));
    currentRun->prompt = Text(First(window, L"#dialog .prompt"));
    if (currentRun->picture) testing::SaveWindowPicture(window, L"select_profile.png");
    Click(window, Centre(ElementRect(window, First(window, currentRun->click))));
}

INT_PTR RunSelection(CProfileSelectDlg& dialog, const wchar_t* click, std::wstring& preselected, bool picture = false,
                     std::wstring* shown = nullptr, std::wstring* prompt = nullptr) {
    SelectionRun run{&dialog, click, {}, {}, picture};
    currentRun = &run;
    dialog.SetSkinFolder(SkinFolder());
    // The timer has no window, so it is dispatched through whatever message loop the thread is
    // running, here the one inside DoModal.
    SetTimer(nullptr, 0, 300, PlayTheUser);
    const INT_PTR result = dialog.DoModal(nullptr);
    currentRun = nullptr;
    preselected = run.preselected;
    if (shown) *shown = run.shown;
    if (prompt) *prompt = run.prompt;
    return result;
}

// A zero appliedDay leaves applied unset, which the tests use for a profile that was never
// applied.
PROFILE_PARAMS Profile(int32_t id, const std::wstring& name, WORD appliedDay) {
    PROFILE_PARAMS profile;
    profile.id = id;
    profile.name = name;
    if (appliedDay) profile.applied = SYSTEMTIME{2026, 3, 0, appliedDay, 10, 0, 0, 0};
    return profile;
}

TEST(ProfileSelection, PreselectsTheLastAppliedAndEndsWithTheChosenCommand) {
    ShippedLanguage language(1033);
    CProfileList profiles;
    const std::wstring quoted = L"Bob's \"den\" <b>";
    // The profiles were applied on days 3, 9 and 5, so id 1, applied last, should be preselected.
    profiles.AddProfile(Profile(0, L"Home", 3));
    profiles.AddProfile(Profile(1, quoted, 9));
    profiles.AddProfile(Profile(2, L"Work", 5));
    std::wstring preselected;
    {
        CProfileSelectDlg dialog(profiles, language.Table());
        // An element of the apply button without id or name of its own.
        std::wstring shown, prompt;
        // The click goes to a span inside the apply button, so the command must come from an
        // element above the one that was hit.
        EXPECT_EQ(RunSelection(dialog, L"#cmd_apply span", preselected, true, &shown, &prompt), 12321);
        EXPECT_EQ(prompt, L"Choose the profile to apply:") << "the line that says what the choice is for";
        EXPECT_EQ(preselected, L"1") << "the option of the profile's id";
        // The name contains quotes and markup characters and must come out as plain text, not as
        // markup.
        EXPECT_EQ(shown, quoted);  // shown literally
        ASSERT_TRUE(dialog.GetSelectedProfile());
        EXPECT_EQ(dialog.GetSelectedProfile()->name, quoted);
    }
    {
        CProfileSelectDlg dialog(profiles, language.Table());
        EXPECT_EQ(RunSelection(dialog, L"#cmd_vx", preselected), 32776);
    }
    {
        CProfileSelectDlg dialog(profiles, language.Table());
        EXPECT_EQ(RunSelection(dialog, L"#cmd_close", preselected), 2);
    }
    // Never applied: the first profile; none at all: an empty name.
    CProfileList fresh;
    fresh.AddProfile(Profile(0, L"First", 0));
    fresh.AddProfile(Profile(1, L"Second", 0));
    {
        CProfileSelectDlg dialog(fresh, language.Table());
        EXPECT_EQ(RunSelection(dialog, L"#cmd_apply", preselected), 12321);
        EXPECT_EQ(preselected, L"0") << "First";
    }
    // Of two profiles of one name, the one chosen (here the one applied last).
    CProfileList twins;
    twins.AddProfile(Profile(0, L"Twin", 3));
    twins.AddProfile(Profile(1, L"Twin", 9));
    {
        CProfileSelectDlg dialog(twins, language.Table());
        EXPECT_EQ(RunSelection(dialog, L"#cmd_apply", preselected), 12321);
        ASSERT_TRUE(dialog.GetSelectedProfile());
        EXPECT_EQ(dialog.GetSelectedProfile()->id, 1);
    }
    CProfileList none;
    {
        CProfileSelectDlg dialog(none, language.Table());
        EXPECT_EQ(RunSelection(dialog, L"#cmd_apply", preselected), 12321);
        // An empty list still ends with the apply command, but there is no profile to return.
        EXPECT_FALSE(dialog.GetSelectedProfile());
    }
}

// Eight profiles in the start-up selection, its list worked by a user from
// another thread with real keyboard and mouse input while the dialog runs.
class ProfileListTest : public ::testing::TestWithParam<bool> {
protected:
    // language_ is declared before profiles_, so it is already set when the names are built and
    // the names follow the language.
    ProfileListTest() {
        for (int i = 1; i <= 8; ++i)
            profiles_.AddProfile(Profile(i, (language_ == 1049 ? L"\u041f\u0440\u043e\u0444\u0438\u043b\u044c " : L"Profile ") +
                                                std::to_wstring(i), 0));
    }

    // Runs the dialog while `play` works it; answers the profile it applied.
    std::wstring Run(unsigned long languageId, const std::function<void()>& play) {
        ShippedLanguage language(languageId);
        CProfileSelectDlg dialog(profiles_, language.Table());
        dialog.SetSkinFolder(SkinFolder());
        dialog_ = &dialog;
        // ModalDialogAnswer hands over the dialog's window, and play then runs the test's steps.
        // The dialog must end with kSelectCommandApply.
        testing::ModalDialogAnswer answer(
            [&](win::Window window) {
                window_ = window.Handle();
                // SetForegroundWindow is called on the dialog's thread so the synthetic keys and
                // clicks reach the dialog.
                thread_.Run([&] { SetForegroundWindow(window_); });
                play();
            },
            kSelectCommandApply);
        EXPECT_EQ(dialog.DoModal(nullptr), kSelectCommandApply);
        EXPECT_TRUE(answer.Answered());
        return dialog.GetSelectedProfile() ? dialog.GetSelectedProfile()->name : std::wstring();
    }

    // Reads the page on the dialog's own thread.
    template <class Read>
    auto OnDialog(Read read) {
        // decltype(read()) must be default constructible; the result is filled in on the dialog's
        // thread and returned once thread_.Run is done.
        decltype(read()) result{};
        thread_.Run([&] { result = read(); });
        return result;
    }
    bool ListOpen() {
        return OnDialog([&] { return html::FindView(window_)->Input().OpenedList().IsOpen(); });
    }
    // The name of the profile whose option is current (options carry the profiles' ids).
    std::wstring Chosen() {
        const std::wstring id =
            OnDialog([&] { return Attribute(First(window_, L"#profiles option:current"), "value"); });
        PROFILE_PARAMS profile;
        // An empty or unknown id gives "(id …)" instead of a name, so a failed comparison shows
        // the raw value.
        return !id.empty() && profiles_.GetProfile(_wtoi(id.c_str()), profile) ? profile.name : L"(id " + id + L")";
    }
    // Input typed into the system shows once the dialog's thread has read it.
    bool Becomes(const std::function<bool()>& shown) {
        // The signed difference keeps the deadline right when GetTickCount wraps; the last call
        // counts a condition met just at the deadline.
        const DWORD end = GetTickCount() + 5000;
        while (!shown() && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(20);
        return shown();
    }
    void Type(WORD key, bool alt = false) {
        std::vector<INPUT> inputs;
        auto add = [&](WORD vk, DWORD flags) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = vk;
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        };
        // Alt goes down before the key and up after it, making a chord such as Alt+Down.
        if (alt) add(VK_MENU, 0);
        add(key, 0);
        add(key, KEYEVENTF_KEYUP);
        if (alt) add(VK_MENU, KEYEVENTF_KEYUP);
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }
    void ClickAt(POINT screen) {
        SetCursorPos(screen.x, screen.y);
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        // No move flag is set, so the press and release land where SetCursorPos put the cursor.
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, inputs, sizeof(INPUT));
    }
    // The dialog and its open list, as the screen shows them.
    void SavePicture(const wchar_t* name) {
        RECT dialog{}, list{}, both{};
        HWND popup = OnDialog([&] { return html::FindView(window_)->Input().OpenedList().Window(); });
        EXPECT_TRUE(WaitUntilPainted(window_));
        EXPECT_TRUE(WaitUntilPainted(popup));
        GetWindowRect(window_, &dialog);
        GetWindowRect(popup, &list);
        // The open list reaches below the dialog, so the picture covers the union of both
        // rectangles.
        UnionRect(&both, &dialog, &list);
        EXPECT_TRUE(testing::SaveScreenArea(both, name));
    }

    unsigned long language_ = GetParam() ? 1049 : 1033;
    CProfileList profiles_;
    CProfileSelectDlg* dialog_ = nullptr;
    HWND window_ = nullptr;
    WindowThread thread_;
};

TEST_P(ProfileListTest, TheKeysAloneChooseTheFifthProfileAndApplyIt) {
    // The fifth profile is the fifth entry of the list, index 4.
    const std::wstring expected = std::next(profiles_.ProfilesBegin(), 4)->second.name;
    const std::wstring applied = Run(language_, [&] {
        EXPECT_TRUE(OnDialog([&] { return HTMLayoutGetFocusElement(window_) == First(window_, L"#profiles"); }))
            << "the list has the keyboard from the start";
        EXPECT_EQ(Chosen(), profiles_.ProfilesBegin()->second.name);
        // Down moves to index 1, Alt+Down opens the list, and three more Downs reach index 4, the
        // fifth.
        Type(VK_DOWN);
        EXPECT_TRUE(Becomes([&] { return Chosen() == std::next(profiles_.ProfilesBegin())->second.name; }))
            << "Down chooses the next with the list closed";
        EXPECT_FALSE(ListOpen());
        Type(VK_DOWN, true);
        ASSERT_TRUE(Becomes([&] { return ListOpen(); })) << "Alt+Down opens the list";
        for (int i = 0; i < 3; ++i) Type(VK_DOWN);
        EXPECT_TRUE(Becomes([&] { return Chosen() == expected; }));
        SavePicture(language_ == 1049 ? L"select_profile_list_ru.png" : L"select_profile_list_en.png");
        Type(VK_RETURN);
        EXPECT_TRUE(Becomes([&] { return !ListOpen(); })) << "Enter closes the list, not the dialog";
        EXPECT_TRUE(IsWindow(window_));
        Type(VK_F4);
        ASSERT_TRUE(Becomes([&] { return ListOpen(); })) << "F4 opens the list";
        // The Down moves the choice inside the open list; Esc must cancel it and bring back the
        // fifth profile.
        Type(VK_DOWN);
        Type(VK_ESCAPE);
        EXPECT_TRUE(Becomes([&] { return !ListOpen(); })) << "Esc closes the list";
        EXPECT_EQ(Chosen(), expected) << "with the choice it opened with";
    });
    EXPECT_EQ(applied, expected);
}

TEST_P(ProfileListTest, TheMouseChoosesTheFifthProfileInTheOpenListAndAppliesIt) {
    const std::wstring expected = std::next(profiles_.ProfilesBegin(), 4)->second.name;
    const std::wstring applied = Run(language_, [&] {
        POINT select = OnDialog([&] {
            POINT centre = Centre(ElementRect(window_, First(window_, L"#profiles")));
            ClientToScreen(window_, &centre);
            return centre;
        });
        ClickAt(select);
        ASSERT_TRUE(Becomes([&] { return ListOpen(); })) << "a click opens the list";
        const RECT shown = OnDialog([&] {
            RECT rect{};
            GetWindowRect(html::FindView(window_)->Input().OpenedList().Window(), &rect);
            return rect;
        });
        RECT dialog{};
        GetWindowRect(window_, &dialog);
        // The list is a separate popup window, so it can extend past the dialog's bottom edge.
        EXPECT_GT(shown.bottom, dialog.bottom) << "the list reaches out of its window";
        const POINT fifth = OnDialog([&] {
            const html::DropDown& list = html::FindView(window_)->Input().OpenedList();
            RECT rect{};
            const int32_t fifthId = std::next(profiles_.ProfilesBegin(), 4)->first;
            // The option's rectangle is in the popup's client coordinates, which is why it is
            // turned into screen coordinates through list.Window().
            list.ElementRect(First(window_, L"#profiles option[value='" + std::to_wstring(fifthId) + L"']"), rect);
            POINT centre = Centre(rect);
            ClientToScreen(list.Window(), &centre);
            return centre;
        });
        ClickAt(fifth);
        EXPECT_TRUE(Becomes([&] { return !ListOpen(); }));
        EXPECT_EQ(Chosen(), expected);
    });
    EXPECT_EQ(applied, expected);
}

// Each of the selection's commands shows the keyboard focus as a frame two
// pixels deep that stands out (3:1) from its face and the ground around it,
// read from the screen; the blue Apply command too.
TEST_P(ProfileListTest, EachCommandShowsTheFocusAsAFrameThatStandsOut) {
    Run(language_, [&] {
        std::set<std::wstring> framed;
        // At most 8 Tabs are typed, stopping early once three distinct commands have been checked.
        for (int step = 0; step < 8 && framed.size() < 3; ++step) {
            Type(VK_TAB);
            Sleep(50);
            const std::wstring id = OnDialog([&] { return Attribute(HTMLayoutGetFocusElement(window_), "id"); });
            // rfind at position 0 tests for the cmd_ prefix; elements that are not commands, and
            // commands already checked, are skipped.
            if (id.rfind(L"cmd_", 0) != 0 || framed.count(id)) continue;
            SCOPED_TRACE(::testing::PrintToString(id));
            framed.insert(id);
            EXPECT_TRUE(WaitUntilPainted(window_));
            RECT box = OnDialog([&] { return ElementRect(window_, First(window_, L"#" + id)); });
            // Passing the RECT as two POINTs converts both corners to screen coordinates, which
            // are needed to read pixels from the screen DC.
            MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&box), 2);
            HDC screen = GetDC(nullptr);
            EXPECT_GE(FocusFrameContrast(screen, box), 3.0);
            ReleaseDC(nullptr, screen);
            if (id == L"cmd_apply") {
                RECT dialog{};
                GetWindowRect(window_, &dialog);
                EXPECT_TRUE(testing::SaveScreenArea(dialog, language_ == 1049 ? L"select_profile_focus_apply_ru.png"
                                                                              : L"select_profile_focus_apply_en.png"));
            }
        }
        EXPECT_EQ(framed, (std::set<std::wstring>{L"cmd_apply", L"cmd_vx", L"cmd_close"}));
    });
}

// The parameter false is named English and true Russian; the fixture picks language 1049 for true
// and 1033 for false.
INSTANTIATE_TEST_SUITE_P(Languages, ProfileListTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

// Tab stops at the control only when its page has something to take the focus.
TEST(HTMLControl, IsATabStopOnlyWithSomethingToFocus) {
    RecordingParent parent(300, 200);
    CHTMLControl control;
    RECT rect{0, 0, 300, 200};
    ASSERT_NE(control.Create(parent.Handle(), rect), nullptr);
    ASSERT_TRUE(control.LoadHtml(L"<html><body><h1>Name</h1><p>What the page says</p></body></html>"));
    // The page has no link or control, so the control's window style carries no WS_TABSTOP.
    EXPECT_FALSE(GetWindowLongW(control.Handle(), GWL_STYLE) & WS_TABSTOP);
    ASSERT_TRUE(control.LoadHtml(L"<html><body><p>See <a href=\"https://example.org/\">the site</a></p></body></html>"));
    EXPECT_TRUE(GetWindowLongW(control.Handle(), GWL_STYLE) & WS_TABSTOP);
}

TEST(HTMLControl, ButtonsSendTheirCommandsAndPicturesComeFromResources) {
    RecordingParent parent(300, 200);
    // The control is held in a unique_ptr so it can be destroyed partway through the test and the
    // removal of its page checked.
    auto owned = std::make_unique<CHTMLControl>();
    CHTMLControl& control = *owned;
    RECT rect{0, 0, 300, 200};
    ASSERT_NE(control.Create(parent.Handle(), rect), nullptr);
    // CMD_CLOSE is matched to the id cmd_close and other to the name Other, so the match ignores
    // case; the button with id unknown sends nothing.
    control.AddCommand(L"CMD_CLOSE", IDOK);
    control.AddCommand(L"other", 5);
    ASSERT_TRUE(control.LoadHtml(
        L"<html><body><button id=\"cmd_close\">Close</button><button name=\"Other\">\u0414\u0430</button>"
        L"<button id=\"unknown\">?</button><img id=\"pic\" src=\"res:PROFILE.png\"><img id=\"bare\" src=\"profile.PNG\">"
        L"</body></html>"));
    Pump();
    for (const wchar_t* id : {L"#cmd_close", L"button[name=\"Other\"]", L"#unknown"})
        Click(control.Handle(), Centre(ElementRect(control.Handle(), control.FindElement(id))));
    EXPECT_EQ(parent.commands, (std::vector<UINT>{IDOK, 5}));

    std::shared_ptr<vx::html::View> view = vx::html::FindView(control.Handle());
    // One source uses the res: prefix and the other is a bare file name with different case; both
    // must give a picture.
    for (const wchar_t* id : {L"#pic", L"#bare"}) {
        vx::html::LayoutBox* box = view->CurrentLayout().BoxOf(control.FindElement(id));
        ASSERT_NE(box, nullptr);
        EXPECT_NE(vx::html::ImageOf(*box->element, view->Images()), nullptr)
            << "picture of " << std::string(id, id + wcslen(id));
    }
    EXPECT_TRUE(control.SetElementText(L"#unknown", L"\u5bb6"));
    EXPECT_EQ(Text(control.FindElement(L"#unknown")), L"\u5bb6");
    // An element that is not found makes SetElementText return false.
    EXPECT_FALSE(control.SetElementText(L"#nothing", L"x"));
    const SIZE size = control.GetMinSize();
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);

    // The page goes with the window when the control goes.
    HWND window = control.Handle();
    owned.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(vx::html::FindView(window), nullptr);
}

}  // namespace
}  // namespace vx
