// The main window's shell pieces: the jump list, the tray icon and the tray menu,
// and the menu and caption sizes the prefix gives.
#include "main_window_fixture.h"

#include <array>
#include <climits>
#include <optional>

namespace vx::main_window_test {

TEST_F(MainWindowTest, JumpListTasksCarryTheProfilesInOrderWithQuotedNames) {
    profiles_.AddProfile(Profile(0, -1, L"Say \"hi\" there"));
    profiles_.AddProfile(Profile(1, -1, L"Two words"));
    Open();
    EXPECT_EQ(jumpList_.appId, L"Vorlask.Veltrix.JumpList");
    ASSERT_EQ(jumpList_.last.size(), 2u);
    EXPECT_EQ(jumpList_.last[0].arguments, L"-apply \"Say \\\"hi\\\" there\"");
    EXPECT_EQ(jumpList_.last[0].title, L"Say \"hi\" there");
    EXPECT_EQ(jumpList_.last[1].arguments, L"-apply \"Two words\"");
    EXPECT_EQ(jumpList_.last[1].path, ModuleFileName(nullptr));
}

// Every profile has its task, not only as many as the taskbar has slots for
// its custom categories; a change to a task past the first ten builds it again.
TEST_F(MainWindowTest, EveryProfileHasItsJumpListTask) {
    for (int32_t id = 29; id >= 0; --id) profiles_.AddProfile(Profile(id, -1, L"P" + std::to_wstring(id)));
    ASSERT_EQ(profiles_.Save(), 1);
    Open();
    ASSERT_EQ(jumpList_.last.size(), 30u);
    for (int32_t id = 0; id < 30; ++id) {
        EXPECT_EQ(jumpList_.last[id].title, L"P" + std::to_wstring(id));
        EXPECT_EQ(jumpList_.last[id].arguments, L"-apply \"P" + std::to_wstring(id) + L"\"");
    }
    const int rebuilds = jumpList_.rebuilds;
    ChangeAsAnotherWriter([](CProfileList& other) {
        PROFILE_PARAMS last;
        other.GetProfile(29, last);
        last.name = L"P29 renamed";
        other.SetProfile(29, last);
    });
    Select(0);
    window_->Send(WM_COMMAND, ID_PROFILE_APPLY);
    ASSERT_TRUE(PumpUntil([&] { return NoApplyRunning() && Title(29) == L"P29 renamed"; }));
    EXPECT_EQ(jumpList_.rebuilds, rebuilds + 1);
    ASSERT_EQ(jumpList_.last.size(), 30u);
    EXPECT_EQ(jumpList_.last[29].title, L"P29 renamed");
}

// A jump list the shell refused (not ready yet when the program starts with
// Windows) is asked for again at the next chance: the taskbar coming back, or
// the next change of the list (an apply's stamp). A list the shell took is
// not asked for again for the same tasks.
TEST_F(MainWindowTest, AJumpListTheShellRefusedIsAskedForAgainAtTheNextChance) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Home"));
    profiles_.AddProfile(Profile(1, 0, L"Office"));
    ASSERT_EQ(profiles_.Save(), 1);
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    const auto applyOffice = [&] {
        const size_t applied = AppliedGreetings().size();
        ASSERT_TRUE(window_->StartApply(1, false));
        ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == applied + 1 && NoApplyRunning(); }));
        Pump();
    };
    const struct {
        const char* chance;
        std::function<void()> take;
    } cases[] = {{"the taskbar comes back", [&] { window_->Send(taskbarCreated); }}, {"an apply", applyOffice}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        jumpList_ = {};
        jumpList_.refusals = 1;
        Open();
        ASSERT_EQ(jumpList_.rebuilds, 1);
        EXPECT_TRUE(jumpList_.last.empty()) << "refused";
        c.take();
        EXPECT_EQ(jumpList_.rebuilds, 2) << "asked again";
        ASSERT_EQ(jumpList_.last.size(), 2u);
        EXPECT_EQ(jumpList_.last[1].title, L"Office");
        // Taken: neither the taskbar coming back nor an apply asks for the same tasks again.
        window_->Send(taskbarCreated);
        applyOffice();
        EXPECT_EQ(jumpList_.rebuilds, 2);
        window_.reset();
        Pump();
    }
}

TEST_F(MainWindowTest, TheTrayIconIsAddedOnceAndAgainWhenTheTaskbarComesBack) {
    Open();
    EXPECT_EQ(tray_.added, 1);
    for (int i = 0; i < 2; ++i) {
        window_->Send(WM_SYSCOMMAND, SC_MINIMIZE);  // hides to the tray by default
        EXPECT_FALSE(IsWindowVisible(window_->Handle()));
        window_->Send(kTrayDoubleClickMessage);
        EXPECT_TRUE(IsWindowVisible(window_->Handle()));
    }
    EXPECT_EQ(tray_.added, 1) << "hiding and showing adds no second icon";
    window_->Send(RegisterWindowMessageW(L"TaskbarCreated"));
    EXPECT_EQ(tray_.added, 2) << "added once again after the shell restarted";
}

TEST_F(MainWindowTest, TrayMenuListsEveryProfileAndItsCommandsAboveAHundredApply) {
    for (int32_t id = 0; id < 150; ++id) profiles_.AddProfile(Profile(id, -1, L"P" + std::to_wstring(id)));
    profiles_.AddProfile(Profile(150, -1, L"R&D"));
    TrayMenu menu(profiles_, english_.Table());
    win::MenuRef popup = menu.Popup();
    EXPECT_EQ(popup.ItemText(0), L"Open Veltrix");
    EXPECT_EQ(popup.ItemText(2), L"Apply");
    EXPECT_EQ(popup.ItemText(4), L"Exit");
    win::MenuRef list = popup.Submenu(2);
    ASSERT_EQ(list.ItemCount(), 151);
    EXPECT_EQ(list.ItemText(120), L"P120");
    EXPECT_EQ(list.ItemText(150), L"R&&D") << "shown as the name, not as an access key";
    EXPECT_EQ(list.ItemId(120), kTrayCommandBase + 120);

    Open();
    window_->Send(WM_COMMAND, kTrayCommandBase + 120);
    ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == 1 && NoApplyRunning(); }));
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"P120"}));
}

// The popup menus (#32768) of this process on the screen now.
std::vector<HWND> ShownMenus() {
    std::vector<HWND> menus;
    for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
         menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(menu, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(menu)) menus.push_back(menu);
    }
    return menus;
}

HMENU MenuOf(HWND menuWindow) { return reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0)); }

// Polls from a helper thread; false after five seconds.
template <class Condition>
bool WaitFor(Condition condition) {
    for (int i = 0; i < 250; ++i) {
        if (condition()) return true;
        Sleep(20);
    }
    return false;
}

// The menu's items where the user sees them: every one inside the menu's
// window, one line of the menu font high, the window no taller than its items.
void ExpectEveryItemDrawn(HWND menuWindow) {
    HMENU menu = MenuOf(menuWindow);
    RECT frame{};
    GetWindowRect(menuWindow, &frame);
    const int count = GetMenuItemCount(menu);
    ASSERT_GT(count, 0);
    int itemsHeight = 0;
    for (int position = 0; position < count; ++position) {
        SCOPED_TRACE(position);
        RECT item{};
        ASSERT_TRUE(GetMenuItemRect(menuWindow, menu, position, &item));
        EXPECT_GE(item.top, frame.top);
        EXPECT_LE(item.bottom, frame.bottom);
        EXPECT_LE(item.bottom - item.top, 40) << "one line of the menu font";
        itemsHeight += item.bottom - item.top;
    }
    EXPECT_LE(frame.bottom - frame.top, itemsHeight + 16) << "no empty column below the items";
}

bool Highlighted(HWND menuWindow, int position) {
    return (GetMenuState(MenuOf(menuWindow), position, MF_BYPOSITION) & MF_HILITE) != 0;
}

// A menu takes a mouse move that finds the pointer on none of its items for
// the user's leaving them, and takes its highlight away, also one a key has
// just given. Wine tells a window of this program that the pointer entered
// it (under a menu that closed, or where SetCursorPos put it) as such a move,
// whenever the window's thread next reads the display's events: after a key
// typed into a menu, it undoes the key. So the pointer waits where the main
// window is not, and the window has read its arrival there before a menu
// opens; each menu then opens under the pointer and holds it, and Wine tells
// a window that holds the pointer nothing of its entering.
void WaitUntilTheKeyboardIsTaken(HWND window, const testing::KeyboardTakeover& takeover) {
    ASSERT_TRUE(takeover.PointerClear()) << "the pointer was moved where no window opens";
    RECT frame{};
    GetWindowRect(window, &frame);
    ASSERT_FALSE(PtInRect(&frame, testing::KeyboardTakeover::Corner())) << "the pointer is off the main window";
    ASSERT_TRUE(PumpUntil([&] { return takeover.Done(); })) << "the window took the keyboard";
}

// The tray menu as the notification area opens it (the icon's callback
// message): its items are drawn, Down walks them, Enter on Apply opens the
// profiles, Esc closes the submenu and then the menu, and Up then Enter
// reaches Exit.
void MainWindowTest::TrayMenuByKeys(unsigned long languageId, const wchar_t* picture, const wchar_t* captionPicture) {
    {
        ShippedLanguage language(languageId);
        AddGroups({{0, L"Home"}});
        for (const auto& [id, name] : {std::pair{0, L"Office"}, std::pair{1, L"Дом"}, std::pair{2, L"Garden"}})
            profiles_.AddProfile(Profile(id, 0, name));
        testing::KeyboardTakeover takeover;
        Open(&language.Table());
        ASSERT_NO_FATAL_FAILURE(WaitUntilTheKeyboardIsTaken(window_->Handle(), takeover));
        // The window's caption shows the program's icon, the logo of its header.
        EXPECT_TRUE(WaitUntilPainted(window_->Handle()));
        EXPECT_TRUE(testing::SaveScreenshot(window_->Handle(), captionPicture));
        testing::Watchdog watchdog(30000);  // ends a menu that never closes

        bool walked = false;
        std::thread user([&] {
            std::vector<HWND> menus;
            if (!WaitFor([&] { return (menus = ShownMenus()).size() == 1; })) return;
            const HWND top = menus[0];
            ExpectEveryItemDrawn(top);
            testing::TypeChord({VK_DOWN});
            EXPECT_TRUE(WaitFor([&] { return Highlighted(top, 0); })) << "Down: Open";
            testing::TypeChord({VK_DOWN});
            EXPECT_TRUE(WaitFor([&] { return Highlighted(top, 2); })) << "Down again: Apply, past the separator";
            testing::TypeChord({VK_RETURN});
            if (!WaitFor([&] { return (menus = ShownMenus()).size() == 2; })) return;
            const HWND profiles = menus[0] == top ? menus[1] : menus[0];
            EXPECT_EQ(GetMenuItemCount(MenuOf(profiles)), 3);
            ExpectEveryItemDrawn(profiles);
            RECT topRect{}, profilesRect{}, both{};
            GetWindowRect(top, &topRect);
            GetWindowRect(profiles, &profilesRect);
            UnionRect(&both, &topRect, &profilesRect);
            Sleep(200);  // the submenu paints
            EXPECT_TRUE(testing::SaveScreenArea(both, picture));
            testing::TypeChord({VK_ESCAPE});
            EXPECT_TRUE(WaitFor([&] { return ShownMenus() == std::vector<HWND>{top}; })) << "Esc closes the submenu";
            testing::TypeChord({VK_ESCAPE});
            walked = WaitFor([&] { return ShownMenus().empty(); });
        });
        window_->Send(kTrayMenuMessage);
        user.join();
        ASSERT_TRUE(walked) << "the menu closed by Esc";
        ASSERT_TRUE(window_->IsWindow());

        std::thread exit([&] {
            if (!WaitFor([&] { return ShownMenus().size() == 1; })) return;
            testing::TypeChord({VK_UP});
            EXPECT_TRUE(WaitFor([&] { return Highlighted(ShownMenus().at(0), 4); })) << "Up: Exit";
            testing::TypeChord({VK_RETURN});
        });
        window_->Send(kTrayMenuMessage);
        exit.join();
        EXPECT_TRUE(PumpUntil([&] { return !window_->IsWindow(); })) << "Exit ends the program";
        window_.reset();
        Pump();
    }
}

TEST_F(MainWindowTest, TheTrayMenuIsDrawnWholeAndWalkedByKeys) {
    TrayMenuByKeys(1033, L"tray_menu_en.png", L"main_window_caption_en.png");
}
TEST_F(MainWindowTest, TheTrayMenuIsDrawnWholeAndWalkedByKeysInRussian) {
    TrayMenuByKeys(1049, L"tray_menu_ru.png", L"main_window_caption_ru.png");
}

// The sizes the prefix gives menus and captions: a few pixels each, as
// Windows has them, never the nonsense a prefix booted without fonts stores.
TEST(PrefixMetrics, MenusAndCaptionsAreAFewPixelsHigh) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    struct Case {
        const char* name;
        long value;
    } cases[] = {
        {"SM_CYMENU", GetSystemMetrics(SM_CYMENU)},
        {"SM_CYMENUSIZE", GetSystemMetrics(SM_CYMENUSIZE)},
        {"SM_CXMENUSIZE", GetSystemMetrics(SM_CXMENUSIZE)},
        {"SM_CYCAPTION", GetSystemMetrics(SM_CYCAPTION)},
        {"SM_CYSMCAPTION", GetSystemMetrics(SM_CYSMCAPTION)},
        {"SM_CXVSCROLL", GetSystemMetrics(SM_CXVSCROLL)},
        {"SM_CYHSCROLL", GetSystemMetrics(SM_CYHSCROLL)},
        {"iMenuHeight", metrics.iMenuHeight},
        {"iMenuWidth", metrics.iMenuWidth},
        {"iCaptionHeight", metrics.iCaptionHeight},
        {"iCaptionWidth", metrics.iCaptionWidth},
        {"iSmCaptionHeight", metrics.iSmCaptionHeight},
        {"iScrollHeight", metrics.iScrollHeight},
        {"iScrollWidth", metrics.iScrollWidth},
        {"menu font height", std::labs(metrics.lfMenuFont.lfHeight)},
        {"caption font height", std::labs(metrics.lfCaptionFont.lfHeight)},
        {"message font height", std::labs(metrics.lfMessageFont.lfHeight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GE(c.value, 8);
        EXPECT_LE(c.value, 40);
    }
    EXPECT_LE(metrics.iBorderWidth, 8);
}

// Walks the tray menu as a user opens it, each submenu filled as it opens:
// the profiles it lists in order, with the profile each item's command names,
// checked in each submenu as it shows (an earlier one's commands may have
// been given again since). No submenu holds more than kTrayItemsPerMenu
// entries, and one of submenus is named by its first and last profile.
void WalkTrayMenu(TrayMenu& tray, win::MenuRef menu, std::vector<std::pair<std::wstring, int32_t>>& items) {
    const int count = menu.ItemCount();
    EXPECT_LE(count, static_cast<int>(kTrayItemsPerMenu));
    for (int position = 0; position < count; ++position) {
        if (const win::MenuRef submenu = menu.Submenu(position)) {
            ASSERT_TRUE(tray.FillSubmenu(submenu.Get()));
            const size_t before = items.size();
            WalkTrayMenu(tray, submenu, items);
            ASSERT_GT(items.size(), before);
            EXPECT_EQ(menu.ItemText(position), items[before].first + L" \x2013 " + items.back().first);
            continue;
        }
        const std::optional<int32_t> profile = tray.ProfileOf(menu.ItemId(position));
        items.emplace_back(menu.ItemText(position), profile.value_or(INT32_MIN));
    }
}

// Every profile of the store has its item, whatever its id and place: a
// store that fits one menu is listed whole under Apply, a larger one in
// submenus filled as they open. The largest store takes more commands than
// one round gives, so the first submenu is opened again in the second.
TEST_F(MainWindowTest, TheTrayMenuGivesEveryProfileAnItemThatAppliesIt) {
    struct Case {
        const char* what;
        int count;
        int32_t (*idAt)(int place);
        int submenus;  // under Apply; 0: the profiles themselves
    } const cases[] = {
        {"none", 0, [](int) { return 0; }, 0},
        {"ids below 0 and past a command of their own", 5,
         [](int place) { return std::array<int32_t, 5>{-5, 0, 31535, 31536, 70000}[place]; }, 0},
        {"one menu full", 1000, [](int place) { return place; }, 0},
        {"one more", 1001, [](int place) { return place; }, 2},
        {"places past 28,671 with ids past 31,535", 30000, [](int place) { return 3 * place - 5; }, 30},
        {"no id with a command of its own", 40000, [](int place) { return 40000 + place; }, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profiles_.ClearProfiles();
        std::vector<std::pair<std::wstring, int32_t>> expected;
        for (int place = 0; place < c.count; ++place) {
            expected.emplace_back(L"P" + std::to_wstring(place), c.idAt(place));
            profiles_.AddProfile(Profile(expected.back().second, -1, expected.back().first));
        }
        TrayMenu menu(profiles_, english_.Table());
        const win::MenuRef apply = menu.Popup().Submenu(2);
        EXPECT_EQ(apply.Submenu(0) ? apply.ItemCount() : 0, c.submenus);
        std::vector<std::pair<std::wstring, int32_t>> items;
        WalkTrayMenu(menu, apply, items);
        EXPECT_EQ(items, expected);
        if (c.submenus == 0) continue;
        items.clear();
        const win::MenuRef first = apply.Submenu(0);
        ASSERT_TRUE(menu.FillSubmenu(first.Get()));
        WalkTrayMenu(menu, first, items);
        EXPECT_EQ(items, std::vector(expected.begin(), expected.begin() + static_cast<int>(kTrayItemsPerMenu)))
            << "opened again";
    }
}

// The tray menu of a store of 30,000 profiles whose ids have no command of
// their own, by keys: Apply lists them in submenus, and End and Enter in
// each reach the last profile, which Enter applies.
void MainWindowTest::TrayMenuReachesTheLastOfManyProfiles(unsigned long languageId, const wchar_t* name,
                                                          const wchar_t* picture) {
    ShippedLanguage language(languageId);
    AddGroups({{0, L"Home"}});
    constexpr int kCount = 30000;
    for (int place = 0; place < kCount; ++place)
        profiles_.AddProfile(Profile(10000 + place, 0, name + std::to_wstring(place)));
    testing::KeyboardTakeover takeover;
    Open(&language.Table());
    ASSERT_NO_FATAL_FAILURE(WaitUntilTheKeyboardIsTaken(window_->Handle(), takeover));
    testing::Watchdog watchdog(60000);  // ends a menu that never closes

    bool chosen = false;
    std::thread user([&] {
        std::vector<HWND> menus;
        if (!WaitFor([&] { return (menus = ShownMenus()).size() == 1; })) return;
        testing::TypeChord({VK_DOWN});
        testing::TypeChord({VK_DOWN});
        testing::TypeChord({VK_RETURN});
        if (!WaitFor([&] { return (menus = ShownMenus()).size() == 2; })) return;
        testing::TypeChord({VK_END});
        testing::TypeChord({VK_RETURN});
        if (!WaitFor([&] { return (menus = ShownMenus()).size() == 3; })) return;
        testing::TypeChord({VK_END});
        HWND last = nullptr;
        for (HWND menu : menus)
            if (GetMenuItemCount(MenuOf(menu)) == static_cast<int>(kTrayItemsPerMenu)) last = menu;
        ASSERT_TRUE(last) << "the last submenu lists a menu's worth of profiles";
        EXPECT_TRUE(WaitFor([&] { return Highlighted(last, static_cast<int>(kTrayItemsPerMenu) - 1); }));
        RECT all{};
        for (HWND menu : menus) {
            RECT rect{};
            GetWindowRect(menu, &rect);
            UnionRect(&all, &all, &rect);
        }
        Sleep(200);  // the submenus paint
        EXPECT_TRUE(testing::SaveScreenArea(all, picture));
        testing::TypeChord({VK_RETURN});
        chosen = WaitFor([&] { return ShownMenus().empty(); });
    });
    window_->Send(kTrayMenuMessage);
    user.join();
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == 1 && NoApplyRunning(); }));
    EXPECT_EQ(AppliedGreetings(), std::vector<std::wstring>{name + std::to_wstring(kCount - 1)});
}

TEST_F(MainWindowTest, TheTrayMenuReachesTheLastOfManyProfiles) {
    TrayMenuReachesTheLastOfManyProfiles(1033, L"Profile ", L"tray_menu_many_en.png");
}
TEST_F(MainWindowTest, TheTrayMenuReachesTheLastOfManyProfilesInRussian) {
    TrayMenuReachesTheLastOfManyProfiles(1049, L"Профиль ", L"tray_menu_many_ru.png");
}

}  // namespace vx::main_window_test
