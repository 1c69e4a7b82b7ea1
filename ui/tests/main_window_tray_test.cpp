// The main window's shell pieces: the jump list, the tray icon and the tray menu,
// and the menu and caption sizes the prefix gives.
#include "main_window_fixture.h"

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
    win::Menu menu = LoadTrayMenu(profiles_, english_.Table());
    win::MenuRef popup = menu.Submenu(0);
    EXPECT_EQ(popup.ItemText(0), L"Open Veltrix");
    EXPECT_EQ(popup.ItemText(2), L"Apply");
    EXPECT_EQ(popup.ItemText(4), L"Exit");
    win::MenuRef list = popup.Submenu(2);
    ASSERT_EQ(list.ItemCount(), 150);
    EXPECT_EQ(list.ItemText(120), L"P120");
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
        Open(&language.Table());
        // The window's caption shows the program's icon, the logo of its header.
        EXPECT_TRUE(WaitUntilPainted(window_->Handle()));
        EXPECT_TRUE(testing::SaveScreenshot(window_->Handle(), captionPicture));
        SetCursorPos(400, 300);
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

// Profiles whose ids give no command of their own (below 0, or past the 16
// bits of a command) are applied from their tray items, which carry their
// position; the others keep kTrayCommandBase + id.
TEST_F(MainWindowTest, TheTrayAppliesAProfileOfAnyIdTheStoreKeeps) {
    AddGroups({{0, L"Home"}});
    for (const auto& [id, name] : {std::pair{-5, L"Below"}, std::pair{0, L"Zero"}, std::pair{31535, L"Last"},
                                   std::pair{31536, L"Past"}, std::pair{70000, L"Far"}})
        profiles_.AddProfile(Profile(id, 0, name));
    win::Menu menu = LoadTrayMenu(profiles_, english_.Table());
    win::MenuRef list = menu.Submenu(0).Submenu(2);
    ASSERT_EQ(list.ItemCount(), 5);
    const UINT commands[] = {kTrayPositionCommandBase, kTrayCommandBase, kTrayCommandBase + 31535,
                             kTrayPositionCommandBase + 3, kTrayPositionCommandBase + 4};
    Open();
    std::vector<std::wstring> expected;
    for (int i = 0; i < list.ItemCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.ItemId(i), commands[i]);
        window_->Send(WM_COMMAND, list.ItemId(i));
        expected.push_back(list.ItemText(i));
        ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == expected.size() && NoApplyRunning(); }));
    }
    EXPECT_EQ(AppliedGreetings(), expected);
}

}  // namespace vx::main_window_test
