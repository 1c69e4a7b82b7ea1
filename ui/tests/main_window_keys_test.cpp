// The main window from the keyboard: the commands the keys reach, the focus mark,
// the keys after each command, and hot keys.
#include "main_window_fixture.h"

namespace vx::main_window_test {

// At start the list has the keys, with the profile applied last selected;
// Tab and Shift+Tab go round the commands and the list, and Enter and
// Space run the command that has the focus.
TEST_F(MainWindowTest, TheKeyboardReachesTheListAndEveryCommand) {
    AddGroups({{0, L"Home"}, {1, L"Work"}});
    profiles_.AddProfile(Profile(0, 0, L"Desk"));
    PROFILE_PARAMS applied = Profile(1, 1, L"Office");
    GetLocalTime(&applied.applied);
    profiles_.AddProfile(applied);
    profiles_.AddProfile(Profile(2, 1, L"Lab"));
    backups_.AddProfile(Profile(0, -1, L"Before"));  // so that restore can run too
    Open();
    ASSERT_EQ(GetFocus(), List());
    EXPECT_EQ(FocusId(), L"option 1") << "the profile applied last";
    EXPECT_EQ(window_->List().GetCurrentId(), L"1");

    const std::vector<std::wstring> round{
        L"cmd_profile_apply", L"cmd_profile_restore", L"cmd_profile_new", L"cmd_profile_edit",
        L"cmd_profile_delete", L"cmd_configuration_view", L"cmd_profile_create_shortcut", L"cmd_settings",
        L"cmd_about", L"option 1"};
    std::vector<std::wstring> reached;
    for (size_t i = 0; i < round.size(); ++i) {
        Type({VK_TAB});
        reached.push_back(FocusId());
    }
    EXPECT_EQ(reached, round);
    reached.clear();
    for (size_t i = 0; i < 2; ++i) {
        Type({VK_SHIFT, VK_TAB});
        reached.push_back(FocusId());
    }
    EXPECT_EQ(reached, (std::vector<std::wstring>{L"cmd_about", L"cmd_settings"}));
    EXPECT_TRUE(WaitUntilPainted(window_->Handle()));
    EXPECT_TRUE(testing::SaveWindowPicture(List(), L"main_window_focus_en.png"));

    // Back to the list; Down and Enter apply the next profile.
    Type({VK_TAB});
    Type({VK_TAB});
    EXPECT_EQ(FocusId(), L"option 1");
    Type({VK_DOWN});
    EXPECT_EQ(window_->List().GetCurrentId(), L"2");
    Type({VK_RETURN});
    ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == 1 && NoApplyRunning(); }));
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Lab"}));

    // Space on the restore command runs it.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(window_->Handle()) != FALSE; }));
    Type({VK_HOME});
    EXPECT_EQ(window_->List().GetCurrentId(), L"0");
    Type({VK_TAB});
    Type({VK_TAB});
    EXPECT_EQ(FocusId(), L"cmd_profile_restore");
    Type({VK_SPACE});
    ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == 2 && NoApplyRunning(); }));
}

TEST_F(MainWindowTest, PicturesOfTheFocusMarkInRussian) {
    ShippedLanguage russian(1049);
    AddGroups({{0, L"Дом"}});
    profiles_.AddProfile(Profile(0, 0, L"Стол"));
    profiles_.AddProfile(Profile(1, 0, L"Сад"));
    Open(&russian.Table());
    Type({VK_SHIFT, VK_TAB});
    EXPECT_EQ(FocusId(), L"cmd_about");
    EXPECT_TRUE(WaitUntilPainted(window_->Handle()));
    EXPECT_TRUE(testing::SaveWindowPicture(List(), L"main_window_focus_ru.png"));
}

TEST_F(MainWindowTest, AHotKeyAnotherProgramHoldsIsShownAndTheOthersStillWork) {
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_F9));
    profiles_.AddProfile(Profile(0, -1, L"Taken", VK_F9, HOTKEYF_CONTROL | HOTKEYF_ALT));
    profiles_.AddProfile(Profile(1, -1, L"Free", VK_F10, HOTKEYF_CONTROL | HOTKEYF_ALT));
    Open();
    UnregisterHotKey(nullptr, 1);
    EXPECT_NE(Text(First(List(), Option(0) + L" div.hotkey")).find(L"held by another program"), std::wstring::npos);
    EXPECT_EQ(Text(First(List(), Option(1) + L" div.hotkey")).find(L"held"), std::wstring::npos);
    EXPECT_FALSE(RegisterHotKey(nullptr, 2, MOD_CONTROL | MOD_ALT, VK_F10)) << "the window holds the other key";
}

// The contrast ratio of two of the page's colours.
double Contrast(html::Color a, html::Color b) {
    return uitest::Contrast(RGB(a.r, a.g, a.b), RGB(b.r, b.g, b.b));
}

// The colour an element's text stands on: its own background or that of the nearest element around it with one.
html::Color GroundOf(HELEMENT element) {
    for (HELEMENT e = element; e; e = HTMLayoutGetParentElement(e))
        if (e->CurrentStyle().backgroundColor.a != 0) return e->CurrentStyle().backgroundColor;
    return {255, 255, 255, 255};
}

// Without a profile to select and without a backup, the commands that cannot
// run keep legible text (at least 3:1 on their ground) and show dimmed, grey icons.
TEST_F(MainWindowTest, UnavailableCommandsStayLegibleWithDimmedIcons) {
    ShippedLanguage russian(1049);
    for (const CLanguageTable* language : {&english_.Table(), &russian.Table()}) {
        Open(language);
        Pump(100);
        HDC dc = GetDC(List());
        for (const wchar_t* id : {L"#cmd_profile_apply", L"#cmd_profile_restore", L"#cmd_profile_edit",
                                  L"#cmd_profile_delete", L"#cmd_profile_create_shortcut"}) {
            HELEMENT command = First(List(), id);
            ASSERT_TRUE(command->HasClass(L"disabled")) << id;
            const html::ComputedStyle& style = command->CurrentStyle();
            EXPECT_GE(Contrast(style.color, GroundOf(command)), 3.0) << id;
            // The icon, 20 pixels square, 10 pixels in from the left and centred: muted grey, never coloured or dark.
            const RECT r = ElementRect(List(), command);
            const int top = (r.top + r.bottom) / 2 - 10;
            int coloured = 0, dark = 0;
            for (int y = top; y < top + 20; ++y) {
                for (int x = r.left + 10; x < r.left + 30; ++x) {
                    const COLORREF c = GetPixel(dc, x, y);
                    const int high = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
                    const int low = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
                    if (high - low > 40) ++coloured;
                    if (low < 0x90) ++dark;
                }
            }
            EXPECT_EQ(coloured, 0) << id;
            EXPECT_EQ(dark, 0) << id;
        }
        ReleaseDC(List(), dc);
        const bool english = language == &english_.Table();
        EXPECT_TRUE(testing::SaveWindowPicture(window_->Handle(), english ? L"main_window_unavailable_en.png"
                                                                          : L"main_window_unavailable_ru.png"));
        window_.reset();
        Pump();
        // The untitled group the window added, so that the next language names its own.
        while (profiles_.GroupsBegin() != profiles_.GroupsEnd()) profiles_.DeleteGroup(profiles_.GroupsBegin()->first);
    }
}

// Every command the keys reach shows where the focus is: a frame two pixels
// deep all round it, at least 3:1 against the command's own face inside it
// and against the ground outside it, measured on the window's surface; the
// blue Apply command too.
TEST_F(MainWindowTest, TheFocusedCommandShowsAFrameThatStandsOutFromItsFaceAndGround) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Desk"));
    ShippedLanguage russian(1049);
    for (const CLanguageTable* language : {&english_.Table(), &russian.Table()}) {
        const bool english = language == &english_.Table();
        Open(language);
        Select(0);
        std::set<std::wstring> framed;
        for (int step = 0; step < 24; ++step) {
            Type({VK_TAB});
            const std::wstring id = FocusId();
            if (id.rfind(L"cmd_", 0) != 0 || framed.count(id)) continue;
            SCOPED_TRACE(::testing::PrintToString(id));
            framed.insert(id);
            Pump(50);
            HDC dc = GetDC(List());
            EXPECT_GE(FocusFrameContrast(dc, ElementRect(List(), First(List(), L"#" + id))), 3.0);
            ReleaseDC(List(), dc);
            if (id == L"cmd_profile_apply") {
                EXPECT_TRUE(testing::SaveWindowPicture(List(), english ? L"main_window_focus_apply_en.png"
                                                                      : L"main_window_focus_apply_ru.png"));
            }
        }
        EXPECT_TRUE(framed.count(L"cmd_profile_apply")) << "the Apply command is among them";
        EXPECT_GE(framed.size(), 8u);
        window_.reset();
        Pump();
    }
}

TEST_F(MainWindowTest, AProfileSavedWithCtrlAltF5IsAppliedByThatKey) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Office"));
    Open();
    Select(0);
    AnswerCommand(*window_, ID_PROFILE_EDIT, [](HWND dialog) {
        SendMessageW(uitest::FindControl(dialog, IDC_PROFILE_HOTKEY), HKM_SETHOTKEY,
                     MAKEWORD(VK_F5, HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
    });
    PROFILE_PARAMS saved;
    ASSERT_TRUE(profiles_.GetProfile(0, saved));
    EXPECT_EQ(saved.hotkey_key, VK_F5);
    EXPECT_EQ(saved.hotkey_mod, HOTKEYF_CONTROL | HOTKEYF_ALT);
    EXPECT_FALSE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_F5)) << "the main window holds the key";

    INPUT keys[6]{};
    const WORD order[3] = {VK_CONTROL, VK_MENU, VK_F5};
    for (int i = 0; i < 3; ++i) {
        keys[i].type = keys[5 - i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = keys[5 - i].ki.wVk = order[i];
        keys[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    SendInput(6, keys, sizeof(INPUT));
    EXPECT_TRUE(PumpUntil([&] { return !AppliedGreetings().empty(); }));
    EXPECT_TRUE(PumpUntil(NoApplyRunning));
}

// After each command the keys are where the work goes on: Delete selects the
// profile beside the one deleted, New the new profile, and Restore, which
// then has nothing left to restore, gives the focus back to the list.
void MainWindowTest::KeysAfterDeleteNewAndRestore(unsigned long languageId) {
    {
        const std::wstring suffix = languageId == 1033 ? L"_en.png" : L"_ru.png";
        ShippedLanguage language(languageId);
        AddGroups({{0, L"Home"}, {1, L"Work"}});
        profiles_.AddProfile(Profile(0, 0, L"Desk"));
        profiles_.AddProfile(Profile(1, 0, L"Garden"));
        profiles_.AddProfile(Profile(2, 1, L"Office"));
        backups_.AddProfile(Profile(0, -1, L"Before"));
        Open(&language.Table());

        // Delete: the next profile, else the one before.
        Select(1);
        for (auto [deleted, next] : {std::pair{1, L"2"}, std::pair{2, L"0"}}) {
            SCOPED_TRACE(deleted);
            ASSERT_EQ(window_->List().GetCurrentId(), std::to_wstring(deleted));
            AnswerCommand(*window_, ID_PROFILE_DELETE, [](HWND) {}, IDYES);
            EXPECT_EQ(window_->List().GetCurrentId(), next);
            EXPECT_EQ(FocusId(), L"option " + std::wstring(next));
            EXPECT_EQ(GetFocus(), List());
        }
        RedrawWindow(window_->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(WaitUntilPainted(window_->Handle()));
        EXPECT_TRUE(testing::SaveWindowPicture(List(), (L"main_window_after_delete" + suffix).c_str()));
        Type({VK_DOWN});
        EXPECT_EQ(window_->List().GetCurrentId(), L"0") << "the keys go on in the list";

        // New (not based on the current settings): the new profile is selected.
        bool asked = false;
        std::thread user([&, thread = GetCurrentThreadId(), main = window_->Handle()] {
            win::Window question = testing::WaitForDialog(thread, main);
            if (!question) return;
            testing::ClickDialogButton(question, IDNO);
            testing::WaitUntilClosed(question);
            win::Window dialog = testing::WaitForDialog(thread, main);
            if (!dialog) return;
            SetWindowTextW(uitest::FindControl(dialog.Handle(), IDC_PROFILE_NAME), L"Fresh");
            testing::ClickDialogButton(dialog, IDOK);
            asked = testing::WaitUntilClosed(dialog);
        });
        window_->Send(WM_COMMAND, ID_PROFILE_NEW);
        user.join();
        ASSERT_TRUE(asked);
        PROFILE_PARAMS fresh;
        ASSERT_TRUE(profiles_.FindProfileByName(L"Fresh", fresh));
        EXPECT_EQ(window_->List().GetCurrentId(), std::to_wstring(fresh.id));
        EXPECT_EQ(FocusId(), L"option " + std::to_wstring(fresh.id));
        RedrawWindow(window_->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(WaitUntilPainted(window_->Handle()));
        EXPECT_TRUE(testing::SaveWindowPicture(List(), (L"main_window_after_new" + suffix).c_str()));

        // Restore from the keys: the command goes grey, the focus goes to the list.
        Type({VK_TAB});
        Type({VK_TAB});
        ASSERT_EQ(FocusId(), L"cmd_profile_restore");
        Type({VK_SPACE});
        ASSERT_TRUE(PumpUntil([&] { return !AppliedGreetings().empty() && NoApplyRunning(); }));
        ASSERT_TRUE(PumpUntil([&] { return First(List(), L"#cmd_profile_restore")->HasClass(L"disabled"); }));
        EXPECT_EQ(FocusId(), L"option " + std::to_wstring(fresh.id));
        RedrawWindow(window_->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(WaitUntilPainted(window_->Handle()));
        EXPECT_TRUE(testing::SaveWindowPicture(List(), (L"main_window_after_restore" + suffix).c_str()));
        window_.reset();
        Pump();
    }
}

TEST_F(MainWindowTest, AfterDeleteNewAndRestoreTheKeysAreOnTheList) { KeysAfterDeleteNewAndRestore(1033); }
TEST_F(MainWindowTest, AfterDeleteNewAndRestoreTheKeysAreOnTheListInRussian) { KeysAfterDeleteNewAndRestore(1049); }

// The Settings dialog saves the list's layout, which renumbers the profiles in
// display order, and the list is built again after it: the row the user chose
// stays selected, not the profile applied last, and Enter applies that one,
// whether the dialog closed with Save or was cancelled.
void MainWindowTest::SelectionKeptThroughSettings(unsigned long languageId) {
    ShippedLanguage language(languageId);
    const std::wstring suffix = languageId == 1049 ? L"_ru.png" : L"_en.png";
    AddGroups({{0, L"Home"}, {1, L"Work"}});
    PROFILE_PARAMS applied = Profile(0, 0, L"Desk");
    GetLocalTime(&applied.applied);
    profiles_.AddProfile(applied);
    profiles_.AddProfile(Profile(1, 1, L"Office"));
    profiles_.AddProfile(Profile(2, 0, L"Lab"));  // shown second: the layout's save makes it 1
    ASSERT_EQ(profiles_.Save(), 1);
    Open(&language.Table());
    const auto idOf = [&](const std::wstring& name) {
        std::map<int, int> order;
        window_->List().GetOrder(order);
        for (const auto& [position, id] : order)
            if (Title(id) == name) return id;
        return -1;
    };
    const auto selectedName = [&] { return Title(_wtoi(window_->List().GetCurrentId().c_str())); };
    ASSERT_EQ(selectedName(), L"Desk") << "at start: the profile applied last";

    const struct {
        const wchar_t* chosen;
        int button;
        const wchar_t* picture;
    } cases[] = {{L"Lab", IDOK, L"main_window_selection_after_settings_saved"},
                 {L"Office", IDCANCEL, L"main_window_selection_after_settings_cancelled"}};
    std::vector<std::wstring> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.chosen)));
        Select(idOf(c.chosen));
        ASSERT_EQ(selectedName(), c.chosen);
        AnswerCommand(*window_, ID_SETTINGS, [](HWND) {}, c.button);
        Pump();
        EXPECT_EQ(selectedName(), c.chosen) << "the row the user chose";
        EXPECT_EQ(FocusId(), L"option " + std::to_wstring(idOf(c.chosen)));
        EXPECT_FALSE(First(List(), Option(idOf(c.chosen)))->HasClass(L"highlited")) << "another one is applied";
        EXPECT_TRUE(WaitUntilPainted(window_->Handle()));
        EXPECT_TRUE(testing::SaveWindowPicture(List(), (c.picture + suffix).c_str()));
        Type({VK_RETURN});
        expected.push_back(c.chosen);
        ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == expected.size() && NoApplyRunning(); }));
        EXPECT_EQ(AppliedGreetings(), expected);
        ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(window_->Handle()) != FALSE; }));
    }
    EXPECT_EQ(Saved().at(1).first, L"Lab") << "renumbered by the layout's save";
}

TEST_F(MainWindowTest, TheRowChosenStaysSelectedThroughTheSettingsDialog) { SelectionKeptThroughSettings(1033); }
TEST_F(MainWindowTest, TheRowChosenStaysSelectedThroughTheSettingsDialogInRussian) {
    SelectionKeptThroughSettings(1049);
}

// Hot-key ids an application may register end at 0xBFFF: a profile whose id
// takes kHotKeyIdBase past that gets an id left free, and its key applies it.
TEST_F(MainWindowTest, AHotKeyAppliesAProfileOfAnyIdTheStoreKeeps) {
    AddGroups({{0, L"Home"}});
    const struct {
        int32_t id;
        WORD key;
    } cases[] = {{30000, VK_F6}, {70000, VK_F7}, {-30000, VK_F8}};
    for (const auto& c : cases)
        profiles_.AddProfile(Profile(c.id, 0, L"P" + std::to_wstring(c.id), c.key, HOTKEYF_CONTROL | HOTKEYF_ALT));
    ASSERT_EQ(profiles_.Save(), 1);
    Open();
    std::vector<std::wstring> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Text(First(List(), Option(c.id) + L" div.hotkey")).find(L"("), std::wstring::npos)
            << "no refusal shown";
        testing::TypeChord({VK_CONTROL, VK_MENU, c.key});
        expected.push_back(L"P" + std::to_wstring(c.id));
        ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == expected.size() && NoApplyRunning(); }));
        EXPECT_EQ(AppliedGreetings(), expected);
    }
}

}  // namespace vx::main_window_test
