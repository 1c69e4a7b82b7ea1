// The main window's list: deleting, dragging between groups and what is saved at
// exit, long names and row tips, and the list following the store when another
// writer changes the file.
#include "html/html_text.h"
#include "main_window_fixture.h"

namespace vx::main_window_test {

TEST_F(MainWindowTest, DeletingAsksFirstAndExitSavesTheOthersRenumberedInDisplayOrder) {
    AddGroups({{0, L"Home"}, {1, L"Work"}});
    profiles_.AddProfile(Profile(0, 1, L"A"));
    profiles_.AddProfile(Profile(1, 0, L"B"));
    profiles_.AddProfile(Profile(2, 1, L"C"));
    profiles_.AddProfile(Profile(5, 0, L"100% %s sure"));
    Open();
    Select(5);
    // The question comes as a message box over the window (itself a dialog of this thread).
    std::wstring question;
    bool answered = false;
    std::thread user([&, thread = GetCurrentThreadId(), window = window_->Handle()] {
        win::Window box = testing::WaitForDialog(thread, window);
        question = box.Item(0xFFFF).Text();
        testing::ClickDialogButton(box, IDYES);
        answered = testing::WaitUntilClosed(box);
    });
    window_->Send(WM_COMMAND, ID_PROFILE_DELETE);
    user.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(question, L"Do you want to delete the profile \"100% %s sure\"?");
    EXPECT_EQ(First(List(), Option(5)), nullptr);
    ASSERT_FALSE(jumpList_.last.empty());
    EXPECT_EQ(jumpList_.last.size(), 3u) << "the jump list follows";

    AskToExit();
    EXPECT_EQ(Saved(), (SavedProfiles{{0, {L"B", 0}}, {1, {L"A", 1}}, {2, {L"C", 1}}}));
}

TEST_F(MainWindowTest, AProfileDraggedIntoAnotherGroupIsSavedThereAtLogOffAndExit) {
    AddGroups({{0, L"Home"}, {1, L"Work"}});
    profiles_.AddProfile(Profile(0, 0, L"Desk"));
    profiles_.AddProfile(Profile(1, 0, L"Garden"));
    profiles_.AddProfile(Profile(2, 1, L"Office"));
    Open();
    DragOptionBelow(List(), First(List(), Option(0)), First(List(), Option(2)));  // after Office
    Pump();
    const SavedProfiles arranged{{0, {L"Garden", 0}}, {1, {L"Office", 1}}, {2, {L"Desk", 1}}};

    // At log-off the window is not destroyed: the layout is saved there.
    window_->Send(WM_ENDSESSION, TRUE);
    EXPECT_EQ(Saved(), arranged);
    DeleteFileW(dir_.File(L"configs.xml").c_str());
    window_->Send(WM_COMMAND, ID_EXIT);
    EXPECT_FALSE(IsWindow(window_->Handle()));
    EXPECT_EQ(Saved(), arranged);
}

TEST_F(MainWindowTest, AnEmptyStoreShowsOneUntitledGroupThatTheNextSaveKeeps) {
    Open();
    EXPECT_EQ(Text(First(List(), L".group-head")), L"Untitled group");
    window_->Send(WM_COMMAND, IDCANCEL);  // Esc
    CProfileList saved;
    saved.Load(dir_.File(L"configs.xml"));
    ASSERT_NE(saved.GroupsBegin(), saved.GroupsEnd());
    EXPECT_EQ(saved.GroupsBegin()->second.name, L"Untitled group");
}

std::wstring TooltipText(HWND window);

// While a profile is dragged a line shows where it lands and its group's
// heading lights up; the heading of an empty group takes the drop.
void MainWindowTest::DragOntoAnEmptyGroupsHeading(unsigned long languageId, const wchar_t* picture) {
    ShippedLanguage language(languageId);
    AddGroups({{0, L"Home"}, {1, L"Work"}, {2, L"Travel"}});
    profiles_.AddProfile(Profile(0, 0, L"Desk"));
    profiles_.AddProfile(Profile(1, 0, L"Garden"));
    profiles_.AddProfile(Profile(2, 1, L"Office"));
    Open(&language.Table());
    const RECT garden = ElementRect(List(), First(List(), Option(1)));
    const POINT from = CentreOf(Option(0) + L" div.title");
    const POINT below{from.x, garden.bottom - 4};
    MoveMouse(List(), from);
    EXPECT_EQ(TooltipText(List()), L"Desk") << "a row's tip while the mouse rests on it";
    SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    MoveMouse(List(), {from.x, from.y + 10}, MK_LBUTTON);
    MoveMouse(List(), below, MK_LBUTTON);
    EXPECT_EQ(TooltipText(List()), L"") << "no tip pops up over the rows while a profile is dragged";
    UpdateWindow(List());
    HDC dc = GetDC(List());
    EXPECT_EQ(GetPixel(dc, below.x, garden.bottom), RGB(0x25, 0x63, 0xeb)) << "the insertion line below Garden";
    ReleaseDC(List(), dc);
    EXPECT_TRUE(testing::SaveWindowPicture(List(), picture));

    // On to the empty group's heading, and dropped there.
    HELEMENT travel = HTMLayoutGetParentElement(First(List(), L"#group_content_2"));
    const POINT heading = Centre(ElementRect(List(), HTMLayoutGetNthChild(travel, 0)));
    MoveMouse(List(), heading, MK_LBUTTON);
    SendMessageW(List(), WM_LBUTTONUP, 0, MAKELPARAM(heading.x, heading.y));
    Pump();
    AskToExit();
    EXPECT_EQ(Saved(), (SavedProfiles{{0, {L"Garden", 0}}, {1, {L"Office", 1}}, {2, {L"Desk", 2}}}));
}

TEST_F(MainWindowTest, ADraggedProfileShowsWhereItLandsAndAnEmptyGroupsHeadingTakesIt) {
    DragOntoAnEmptyGroupsHeading(1033, L"main_window_drag_en.png");
}

TEST_F(MainWindowTest, ADraggedProfileShowsWhereItLandsInRussianToo) {
    DragOntoAnEmptyGroupsHeading(1049, L"main_window_drag_ru.png");
}

// The text the tooltip of a page's window shows now; empty without one.
std::wstring TooltipText(HWND window) {
    // A pop-up made for a child window belongs to the child's top-level window.
    const HWND owner = GetAncestor(window, GA_ROOT);
    HWND tooltip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
    while (tooltip && GetWindow(tooltip, GW_OWNER) != owner) tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr);
    if (!tooltip) return {};
    wchar_t text[512] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
    return text;
}

// What the page shows of an element's own text, line after line.
std::wstring ShownText(HWND window, HELEMENT element) {
    std::shared_ptr<html::View> view = html::FindView(window);
    const html::LayoutBox* box = view ? view->CurrentLayout().BoxOf(element) : nullptr;
    std::wstring shown;
    if (box)
        for (const html::TextRun& run : box->runs) shown += run.text;
    return shown;
}

const wchar_t kLongName[] =
    L"\u0423\u0434\u0430\u043b\u0451\u043d\u043d\u0430\u044f \u0440\u0430\u0431\u043e\u0442\u0430 \u0438\u0437 "
    L"\u0437\u0430\u0433\u043e\u0440\u043e\u0434\u043d\u043e\u0433\u043e \u0434\u043e\u043c\u0430 \u2014 "
    L"\u0440\u0435\u0437\u0435\u0440\u0432\u043d\u044b\u0439 \u043a\u0430\u043d\u0430\u043b";  // Remote work from the country house - backup line
const wchar_t kLongDescription[] =
    L"\u0421\u0442\u0430\u0442\u0438\u0447\u0435\u0441\u043a\u0438\u0439 \u0430\u0434\u0440\u0435\u0441 192.168.10.25, "
    L"\u043f\u0440\u043e\u043a\u0441\u0438 \u043a\u043e\u0440\u043f\u043e\u0440\u0430\u0442\u0438\u0432\u043d\u043e\u0439 "
    L"\u0441\u0435\u0442\u0438 \u0438 \u043f\u0440\u0438\u043d\u0442\u0435\u0440 \u0432 "
    L"\u043a\u0430\u0431\u0438\u043d\u0435\u0442\u0435";  // Static address ..., the office network's proxy and the study's printer

TEST_F(MainWindowTest, ALongNameAndDescriptionEndInAnEllipsisAndTheRowTipHoldsThemWhole) {
    AddGroups({{0, L"Home"}});
    PROFILE_PARAMS remote = Profile(0, 0, kLongName, VK_F7, HOTKEYF_CONTROL | HOTKEYF_ALT);
    remote.description = kLongDescription;
    profiles_.AddProfile(remote);
    profiles_.AddProfile(Profile(1, 0, L"Office"));
    for (int i = 2; i < 12; ++i) profiles_.AddProfile(Profile(i, 0, L"Spare " + std::to_wstring(i)));  // a scroll bar
    ShippedLanguage russian(1049);
    for (const CLanguageTable* language : {&english_.Table(), &russian.Table()}) {
        Open(language);
        const std::wstring row = Option(0);
        for (const auto& [part, whole] : {std::pair{L" div.title", std::wstring(kLongName)},
                                          std::pair{L" div.description", std::wstring(kLongDescription)}}) {
            HELEMENT element = First(List(), row + part);
            ASSERT_EQ(Text(element), whole) << "the page keeps the whole text";
            const std::wstring shown = ShownText(List(), element);
            ASSERT_GT(shown.size(), 1u);
            EXPECT_EQ(shown.back(), L'\u2026') << "cut with an ellipsis: " << part;
            EXPECT_EQ(whole.substr(0, shown.size() - 1), shown.substr(0, shown.size() - 1)) << part;
        }
        // The hot key has a column of its own, clear of the name and description.
        const RECT text = ElementRect(List(), First(List(), row + L" div.text"));
        const RECT hotKey = ElementRect(List(), First(List(), row + L" div.hotkey"));
        const RECT pane = ElementRect(List(), First(List(), L"widget[name=\"listview\"]"));
        EXPECT_EQ(Text(First(List(), row + L" div.hotkey")), L"Ctrl+Alt+F7");
        EXPECT_LE(text.right, hotKey.left);
        EXPECT_LE(hotKey.right, pane.right - static_cast<LONG>(html::kScrollbarWidth)) << "beside the list's scroll bar";

        MoveMouse(List(), CentreOf(row + L" div.description"));
        EXPECT_EQ(TooltipText(List()), std::wstring(kLongName) + L"\n" + kLongDescription);
        MoveMouse(List(), CentreOf(Option(1) + L" div.icon"));
        EXPECT_EQ(TooltipText(List()), L"Office");
        MoveMouse(List(), POINT{0, 0});
        Pump(100);
        const bool english = language == &english_.Table();
        // From the window's own surface (its list included), whatever lies over it on the screen.
        EXPECT_TRUE(testing::SaveWindowPicture(window_->Handle(),
                                               english ? L"main_window_long_name_en.png" : L"main_window_long_name_ru.png"));
        window_.reset();
        Pump();
    }
}

// A name may hold characters beyond the first plane (an emoji is a pair of
// UTF-16 units): a short one shows whole, a long one keeps the whole
// characters that fit before its ellipsis. The skin's font has no emoji under
// Wine: the picture shows one box for each, never two.
TEST_F(MainWindowTest, NamesWithEmojiShowWholeCharactersAndALongOneKeepsThoseThatFit) {
    const std::wstring smile = L"\U0001F600", party = L"\U0001F389";
    const std::wstring shortName = L"Home " + smile;
    std::wstring longName = L"\u0414\u043e\u043c ";  // Home
    for (int i = 0; i < 40; ++i) longName += i % 2 ? party : smile;
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, shortName));
    profiles_.AddProfile(Profile(1, 0, longName));
    ShippedLanguage russian(1049);
    for (const CLanguageTable* language : {&english_.Table(), &russian.Table()}) {
        Open(language);
        EXPECT_EQ(ShownText(List(), First(List(), Option(0) + L" div.title")), shortName);
        HELEMENT title = First(List(), Option(1) + L" div.title");
        ASSERT_EQ(Text(title), longName) << "the page keeps the whole name";
        const std::wstring shown = ShownText(List(), title);
        ASSERT_GT(shown.size(), 1u);
        EXPECT_EQ(shown.back(), L'\u2026');
        const std::wstring kept = shown.substr(0, shown.size() - 1);
        EXPECT_GT(kept.size(), 4 + 2 * 5u) << "the name and a few emoji fit before the ellipsis";
        EXPECT_EQ(longName.substr(0, kept.size()), kept);
        EXPECT_FALSE(html::IsHighSurrogate(kept.back())) << "never half a pair";
        const bool english = language == &english_.Table();
        EXPECT_TRUE(
            testing::SaveWindowPicture(window_->Handle(), english ? L"main_window_emoji_en.png" : L"main_window_emoji_ru.png"));
        window_.reset();
        Pump();
    }
}

// The wheel scrolls the list under a resting pointer: the row tip then names
// the profile that has come under it, not the one that was there before.
TEST_F(MainWindowTest, AfterAWheelScrollTheRowTipNamesTheProfileUnderThePointer) {
    AddGroups({{0, L"Home"}});
    for (int i = 0; i < 20; ++i) profiles_.AddProfile(Profile(i, 0, L"Profile " + std::to_wstring(i)));
    Open();
    const POINT at = CentreOf(Option(0) + L" div.title");
    MoveMouse(List(), at);
    ASSERT_EQ(TooltipText(List()), L"Profile 0");
    POINT screen = at;
    ClientToScreen(List(), &screen);
    SendMessageW(List(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    Pump();
    int under = -1;
    for (int i = 0; i < 20 && under < 0; ++i) {
        const RECT row = ElementRect(List(), First(List(), Option(i)));
        if (PtInRect(&row, at)) under = i;
    }
    ASSERT_GT(under, 0) << "the wheel moved another row under the pointer";
    EXPECT_EQ(TooltipText(List()), L"Profile " + std::to_wstring(under));
}

// Runs the window's command while a helper thread answers the dialogs it
// shows one after another: each step is given its dialog and names the button.
void AnswerDialogs(win::Window& window, UINT command, const std::vector<std::function<int(const win::Window&)>>& steps) {
    size_t answered = 0;
    std::thread user([&, thread = GetCurrentThreadId(), main = window.Handle()] {
        for (const auto& step : steps) {
            win::Window dialog = testing::WaitForDialog(thread, main);
            if (!dialog) return;
            testing::ClickDialogButton(dialog, step(dialog));
            if (!testing::WaitUntilClosed(dialog)) return;
            ++answered;
        }
    });
    window.Send(WM_COMMAND, command);
    user.join();
    EXPECT_EQ(answered, steps.size());
}

// A row's tip, shown by the mouse resting on the row, is as wide as its widest
// line in the tip's own font: no glyph is cut at its edge.
void MainWindowTest::RowTipShowsEveryLineWhole(unsigned long languageId, const std::wstring& name,
                                               const std::wstring& description, const wchar_t* picture) {
    ShippedLanguage language(languageId);
    AddGroups({{0, L"Home"}});
    PROFILE_PARAMS profile = Profile(0, 0, name);
    profile.description = description;
    profiles_.AddProfile(profile);
    profiles_.AddProfile(Profile(1, 0, L"Office"));
    Open(&language.Table());
    POINT at = CentreOf(Option(0) + L" div.title");
    ClientToScreen(List(), &at);
    SetCursorPos(at.x, at.y);
    Pump(50);
    SetCursorPos(at.x + 2, at.y);
    HWND tip = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
        while (tip && !IsWindowVisible(tip)) tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr);
        return tip != nullptr;
    })) << "the tip shows while the mouse rests on the row";
    HDC dc = GetDC(tip);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    for (const std::wstring& line : {name, description}) {
        SIZE size{};
        GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(tip, dc);
    RECT client{};
    GetClientRect(tip, &client);
    EXPECT_GE(client.right, widest + 4) << "the widest line and the tip's margins";
    RECT area{};
    GetWindowRect(tip, &area);
    InflateRect(&area, 4, 4);
    EXPECT_TRUE(testing::SaveScreenArea(area, picture));
    SetCursorPos(0, 0);
}

TEST_F(MainWindowTest, ARowTipShowsItsWidestLineWhole) {
    RowTipShowsEveryLineWhole(1033, L"Settings applied", L"Kept for reference.", L"main_window_row_tip_en.png");
}

TEST_F(MainWindowTest, ARowTipShowsItsWidestLineWholeInRussian) {
    RowTipShowsEveryLineWhole(1049, L"Настройки применены", L"Оставлен для справки.", L"main_window_row_tip_ru.png");
}
// Another program deletes the profile while its dialog is open: Save with no
// change leaves it deleted; Save with a change keeps the user's edit as a
// profile of its own and says that the profile was gone.
TEST_F(MainWindowTest, SavingAnUnchangedProfileDoesNotBringBackOneAnotherProgramDeleted) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Office"));
    profiles_.AddProfile(Profile(1, 0, L"Desk"));
    profiles_.AddProfile(Profile(2, 0, L"Lab"));
    ASSERT_EQ(profiles_.Save(), 1);
    Open();
    auto deleteOutside = [&](int32_t id) {
        CProfileList other;
        ASSERT_EQ(other.Load(dir_.File(L"configs.xml")), 1);
        other.DeleteProfile(id);
        ASSERT_EQ(other.Save(), 1);
    };
    Select(0);
    AnswerCommand(*window_, ID_PROFILE_EDIT, [&](HWND) { deleteOutside(0); });
    EXPECT_EQ(Saved(), (SavedProfiles{{1, {L"Desk", 0}}, {2, {L"Lab", 0}}})) << "Office stays deleted";

    Select(1);
    std::wstring said;
    AnswerDialogs(*window_, ID_PROFILE_EDIT,
                  {[&](const win::Window& dialog) {
                       deleteOutside(1);
                       SetWindowTextW(uitest::FindControl(dialog.Handle(), IDC_PROFILE_DESCRIPTION), L"by the window");
                       return IDOK;
                   },
                   [&](const win::Window& report) {
                       said = report.Item(0xFFFF).Text();
                       return IDOK;
                   }});
    EXPECT_EQ(said, FormatLanguageText(english_.Table().Translate(L"PROFILE_GONE_EDIT_KEPT"), L"Desk"));
    EXPECT_EQ(window_->List().GetCurrentId(), L"1") << "the edit selected in the list";
    CProfileList saved;
    ASSERT_EQ(saved.Load(dir_.File(L"configs.xml")), 1);
    PROFILE_PARAMS desk;
    ASSERT_EQ(saved.GetProfile(1, desk), 1) << "the edit is kept";
    EXPECT_EQ(desk.description, L"by the window");
}

// While the window runs, a command-line apply stamps a profile and another
// program adds one (as -apply and a second program would, on configs.xml).
// The layout saved before the settings and at exit reads the file again: the
// drag, both stamps and the added profile are all in it, and a profile of no
// group stays in none.
TEST_F(MainWindowTest, TheLayoutSavesKeepWhatOthersWroteWhileTheWindowRan) {
    AddGroups({{0, L"Home"}, {1, L"Work"}});
    profiles_.AddProfile(Profile(0, 0, L"Desk"));
    profiles_.AddProfile(Profile(1, 1, L"Office"));
    profiles_.AddProfile(Profile(2, -1, L"Loose"));
    ASSERT_EQ(profiles_.Save(), 1);
    Open();
    DragOptionBelow(List(), First(List(), Option(0)), First(List(), Option(1)));  // Desk into Work, after Office
    Pump();
    auto stampOutside = [&](const wchar_t* name) {
        CProfileList commandLine;
        ASSERT_EQ(commandLine.Load(dir_.File(L"configs.xml")), 1);
        PROFILE_PARAMS chosen, stamped;
        ASSERT_EQ(commandLine.FindProfileByName(name, chosen), 1);
        ASSERT_EQ(StampAppliedProfile(commandLine, chosen, stamped), StampResult::Stamped);
    };
    stampOutside(L"Office");
    {
        CProfileList other;
        ASSERT_EQ(other.Load(dir_.File(L"configs.xml")), 1);
        other.AddProfile(Profile(other.GetNextProfileId(), 1, L"Added"));
        ASSERT_EQ(other.Save(), 1);
    }
    const SavedProfiles arranged{{0, {L"Loose", -1}}, {1, {L"Office", 1}}, {2, {L"Desk", 1}}, {3, {L"Added", 1}}};

    AnswerCommand(*window_, ID_SETTINGS, [](HWND) {}, IDCANCEL);
    EXPECT_EQ(Saved(), arranged) << "saved before the settings";
    EXPECT_NE(First(List(), Option(3)), nullptr) << "the list shows the added profile after the settings";
    stampOutside(L"Office");

    window_->Send(WM_COMMAND, ID_EXIT);
    EXPECT_FALSE(IsWindow(window_->Handle()));
    EXPECT_EQ(Saved(), arranged);
    CProfileList saved;
    ASSERT_EQ(saved.Load(dir_.File(L"configs.xml")), 1);
    PROFILE_PARAMS office;
    ASSERT_TRUE(saved.GetProfile(1, office));
    EXPECT_EQ(office.hits, 2u) << "both stamps";
}

// Another writer renumbers the profiles while the window shows them: the row
// applied is the profile applied, and the list then shows the file's ids. A
// profile another writer deleted is reported gone, in the window's language.
TEST_F(MainWindowTest, TheListFollowsAnotherWriterThatRenumbersAndDeletes) {
    SaveProfilesABC();
    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"profile_gone.png"}, {&russian.Table(), L"profile_gone_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        const size_t appliedBefore = AppliedGreetings().size();
        Open(c.language);
        const std::wstring shown = Title(0);
        // As another instance's exit does: renumbered, here the first and last swapped.
        ChangeAsAnotherWriter([](CProfileList& other) {
            std::vector<PROFILE_PARAMS> all;
            for (auto it = other.ProfilesBegin(); it != other.ProfilesEnd(); ++it) all.push_back(it->second);
            std::swap(all.front().id, all.back().id);
            other.ClearProfiles();
            for (const PROFILE_PARAMS& p : all) other.AddProfile(p);
        });
        DoubleClick(List(), CentreOf(Option(0) + L" div.title"));
        ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == appliedBefore + 1 && NoApplyRunning(); }));
        EXPECT_EQ(AppliedGreetings().back(), shown) << "the profile the row showed";
        ASSERT_TRUE(PumpUntil([&] { return Title(0) != shown; })) << "the list shows the file's ids";
        const int32_t moved = Title(2) == shown ? 2 : 0;
        EXPECT_EQ(Title(moved), shown);
        EXPECT_TRUE(First(List(), Option(moved))->HasClass(L"highlited"));

        const std::wstring deleted = Title(1);
        ChangeAsAnotherWriter([](CProfileList& other) { other.DeleteProfile(1); });
        const std::wstring said = AnswerReport(*c.language, c.picture, [&] {
            Select(1);
            window_->Send(WM_COMMAND, ID_PROFILE_APPLY);
        });
        EXPECT_EQ(said, FormatLanguageText(c.language->Translate(L"PROFILE_GONE"), deleted));
        EXPECT_EQ(AppliedGreetings().size(), appliedBefore + 1) << "nothing applied";
        EXPECT_EQ(First(List(), Option(1)), nullptr) << "the list no longer shows it";
        window_.reset();
        Pump();
        ChangeAsAnotherWriter([&](CProfileList& other) { other.AddProfile(Profile(1, 0, deleted)); });
        profiles_.Load(dir_.File(L"configs.xml"));
    }
}

// An apply stamps one profile: the list keeps its rows as they are and the
// jump list as built; a row whose profile another writer renamed meanwhile
// shows the new name in its place, and only that changes the jump list.
TEST_F(MainWindowTest, AnApplyChangesOnlyTheRowsWhoseProfileChanged) {
    SaveProfilesABC();
    Open();
    HTMLayoutSetAttributeByName(First(List(), Option(0)), "data-mark", std::wstring(L"kept"));
    const auto apply = [&](int32_t id, size_t applied) {
        Select(id);
        window_->Send(WM_COMMAND, ID_PROFILE_APPLY);
        ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == applied && NoApplyRunning(); }));
        ASSERT_TRUE(PumpUntil([&] { return First(List(), Option(id))->HasClass(L"highlited"); }));
    };
    const int rebuilds = jumpList_.rebuilds;
    apply(1, 1);
    EXPECT_EQ(jumpList_.rebuilds, rebuilds) << "a stamp changes nothing the jump list shows";

    ChangeAsAnotherWriter([](CProfileList& other) {
        PROFILE_PARAMS c;
        other.GetProfile(2, c);
        c.name = L"C renamed";
        other.SetProfile(2, c);
    });
    apply(0, 2);
    EXPECT_EQ(Title(2), L"C renamed");
    EXPECT_EQ(Attribute(First(List(), Option(2)), "title"), L"C renamed");
    EXPECT_EQ(Attribute(First(List(), Option(0)), "data-mark"), L"kept") << "the rows are not built anew";
    EXPECT_FALSE(First(List(), Option(1))->HasClass(L"highlited"));
    EXPECT_EQ(jumpList_.rebuilds, rebuilds + 1);
    ASSERT_EQ(jumpList_.last.size(), 3u);
    EXPECT_EQ(jumpList_.last[2].title, L"C renamed");
}

// Another writer renumbers the file while the window shows it (as another
// instance's exit does): Delete and Edit of a row change exactly the profile
// the row showed, and the list then shows the file as saved, the keys on the
// row the work goes on from. A profile another writer deleted is reported
// gone, in the window's language, and Delete then deletes nothing.
TEST_F(MainWindowTest, DeleteAndEditChangeExactlyTheProfileTheRowShowed) {
    SaveProfilesABC();
    // The first and the last profile swap their ids.
    const auto renumber = [](CProfileList& other) {
        std::vector<PROFILE_PARAMS> all;
        for (auto it = other.ProfilesBegin(); it != other.ProfilesEnd(); ++it) all.push_back(it->second);
        std::swap(all.front().id, all.back().id);
        other.ClearProfiles();
        for (const PROFILE_PARAMS& p : all) other.AddProfile(p);
    };
    const auto yes = [](const win::Window&) { return IDYES; };
    Open();

    ChangeAsAnotherWriter(renumber);  // the file: C 0, B 1, A 2
    Select(0);
    ASSERT_EQ(Title(0), L"A");
    AnswerDialogs(*window_, ID_PROFILE_DELETE, {yes});
    EXPECT_EQ(Saved(), (SavedProfiles{{0, {L"C", 0}}, {1, {L"B", 0}}})) << "A deleted, and no other";
    EXPECT_EQ(Title(0), L"C");
    EXPECT_EQ(Title(1), L"B");
    EXPECT_EQ(First(List(), Option(2)), nullptr);
    EXPECT_EQ(window_->List().GetCurrentId(), L"1") << "B, shown after A";
    EXPECT_EQ(FocusId(), L"option 1");
    EXPECT_EQ(GetFocus(), List());

    ChangeAsAnotherWriter(renumber);  // the file: B 0, C 1
    Select(0);
    ASSERT_EQ(Title(0), L"C");
    AnswerCommand(*window_, ID_PROFILE_EDIT, [](HWND dialog) {
        SetWindowTextW(uitest::FindControl(dialog, IDC_PROFILE_DESCRIPTION), L"by the window");
    });
    CProfileList saved;
    ASSERT_EQ(saved.Load(dir_.File(L"configs.xml")), 1);
    PROFILE_PARAMS b, c;
    ASSERT_TRUE(saved.GetProfile(0, b) && saved.GetProfile(1, c));
    EXPECT_EQ(b.name, L"B");
    EXPECT_EQ(b.description, L"") << "B as it was";
    EXPECT_NE(b.plugins.find(L"<greeting>B</greeting>"), std::wstring::npos);
    EXPECT_EQ(c.name, L"C");
    EXPECT_EQ(c.description, L"by the window") << "C edited";
    EXPECT_EQ(saved.GetProfileCount(), 2u);
    EXPECT_EQ(Title(0), L"B");
    EXPECT_EQ(Title(1), L"C");
    EXPECT_EQ(window_->List().GetCurrentId(), L"1") << "C, the profile edited";
    window_.reset();
    Pump();

    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"profile_gone_not_deleted.png"},
                 {&russian.Table(), L"profile_gone_not_deleted_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        profiles_.Load(dir_.File(L"configs.xml"));
        Open(c.language);
        ChangeAsAnotherWriter([](CProfileList& other) { other.DeleteProfile(0); });  // B
        const SavedProfiles left = Saved();
        Select(0);
        std::wstring said;
        AnswerDialogs(*window_, ID_PROFILE_DELETE, {yes, [&](const win::Window& report) {
                                                        said = report.Item(0xFFFF).Text();
                                                        testing::SaveScreenshot(report.Handle(), c.picture);
                                                        return IDOK;
                                                    }});
        EXPECT_EQ(said, FormatLanguageText(c.language->Translate(L"PROFILE_GONE_NOT_DELETED"), L"B"));
        EXPECT_EQ(Saved(), left) << "nothing deleted";
        EXPECT_EQ(First(List(), Option(0)), nullptr) << "the list shows the file";
        EXPECT_EQ(Title(1), L"C");
        window_.reset();
        Pump();
        ChangeAsAnotherWriter([&](CProfileList& other) { other.AddProfile(Profile(0, 0, L"B")); });
    }
}

}  // namespace vx::main_window_test
