// The main window's shell pieces: hot keys, the tray icon, the jump list and
// the taskbar button, each on a real window under Wine.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <vector>

#include "engine/com_initializer.h"
#include "main_window/hot_keys.h"
#include "main_window/jump_list.h"
#include "main_window/taskbar_button.h"
#include "main_window/tray_icon.h"
#include "engine/profile_list.h"
#include "wtl/window_impl.h"

namespace vx {
namespace {

// A top-level window that records the messages it is interested in.
class RecordingWindow : public win::WindowImpl {
public:
    // The window handle may be null if creation fails; the tests check Handle() before relying on
    // it.
    explicit RecordingWindow(std::vector<UINT> watched) : watched_(std::move(watched)) {
        RECT rect{0, 0, 200, 100};
        Create(nullptr, rect, WS_OVERLAPPEDWINDOW);
    }
    // Every watched message is recorded, once per matching entry, so a duplicate in the list
    // records it twice. Every message, watched or not, then goes to the attached tray. The result
    // is the tray's answer, and false when no tray is set.
    bool ProcessWindowMessage(win::Message& m) override {
        for (UINT id : watched_)
            if (m.id == id) received.push_back({m.id, m.wParam, m.lParam});
        return tray != nullptr && tray->ProcessWindowMessage(m);
    }
    struct Received {
        UINT id;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Received> received;
    CTrayIcon* tray = nullptr;

protected:
    // The tests' windows all share this class name.
    win::WindowClass GetWindowClass() const override { return win::WindowClass{L"VxUiTestWindow"}; }

private:
    std::vector<UINT> watched_;
};

// Dispatches this thread's messages until the window has received `count`
// messages; a missing message fails after five seconds.
bool PumpUntil(const RecordingWindow& window, size_t count) {
    // GetTickCount wraps about every 49.7 days, so the deadline is checked through the signed
    // difference rather than by comparing ticks. Example: end = 0x00000100 just after a wrap and a
    // current tick of 0xFFFFFF00 give a difference of 0x200, which is still positive, so the wait
    // goes on.
    const DWORD end = GetTickCount() + 5000;
    while (window.received.size() < count) {
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
        // Sleeps up to 50 ms or until input arrives, so the loop does not spin. Then it drains the
        // queue, because WM_HOTKEY is posted to this thread and reaches the window only through
        // dispatch.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return true;
}

// Presses each key in order, then releases them in reverse, all in one SendInput call so other
// input cannot come between. Example: {VK_CONTROL, VK_HOME} with extendedLast gives Ctrl down,
// Home down (extended), Home up (extended), Ctrl up.
void TypeKeys(const std::vector<WORD>& keys, bool extendedLast) {
    std::vector<INPUT> inputs;
    for (size_t i = 0; i < keys.size(); ++i) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = keys[i];
        if (extendedLast && i + 1 == keys.size()) input.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
        inputs.push_back(input);
    }
    // The `i-- > 0` form also ends at once for an empty list. Copying the press keeps its extended
    // flag on the release.
    for (size_t i = keys.size(); i-- > 0;) {
        INPUT input = inputs[i];
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Only the id, name and hot-key fields are set; every other field keeps its default.
PROFILE_PARAMS Profile(int32_t id, const std::wstring& name, uint16_t key, uint16_t modifiers) {
    PROFILE_PARAMS profile;
    profile.id = id;
    profile.name = name;
    profile.hotkey_key = key;
    profile.hotkey_mod = modifiers;
    return profile;
}

TEST(HotKeyModifiers, OnlyTheThreeModifierFlagsAreConverted) {
    struct Case {
        uint16_t flags;
        UINT expected;
    } cases[] = {
        {HOTKEYF_SHIFT, MOD_SHIFT},
        {HOTKEYF_CONTROL, MOD_CONTROL},
        {HOTKEYF_ALT, MOD_ALT},
        {HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT, MOD_SHIFT | MOD_CONTROL | MOD_ALT},
        // Ctrl+Home comes from the hot-key control with the extended-key flag:
        // it must not become Win+Ctrl+Home.
        {HOTKEYF_CONTROL | HOTKEYF_EXT, MOD_CONTROL},
        {HOTKEYF_EXT, 0},
        {0, 0},
    };
    // The failing flags value is printed with the failure.
    for (const Case& c : cases) EXPECT_EQ(ToRegisterModifiers(c.flags), c.expected) << "flags " << c.flags;
}

// Profile 0 needs the extended flag dropped, 1 and 2 are incomplete, 3 collides with
// otherProgram's key, and 4 uses all three modifiers.
TEST(ProfileHotKeys, RegisteredKeysFireAndIncompleteOrTakenKeysAreLeftOut) {
    RecordingWindow window({WM_HOTKEY});
    RecordingWindow otherProgram({});
    ASSERT_NE(window.Handle(), nullptr);
    // Another window holds Ctrl+Shift+F9 first.
    ASSERT_TRUE(RegisterHotKey(otherProgram.Handle(), 1, MOD_CONTROL | MOD_SHIFT, VK_F9));

    CProfileList profiles;
    profiles.AddProfile(Profile(0, L"Home", VK_HOME, HOTKEYF_CONTROL | HOTKEYF_EXT));
    profiles.AddProfile(Profile(1, L"Key only", VK_F7, 0));
    profiles.AddProfile(Profile(2, L"Modifiers only", 0, HOTKEYF_CONTROL));
    profiles.AddProfile(Profile(3, L"Taken", VK_F9, HOTKEYF_CONTROL | HOTKEYF_SHIFT));
    profiles.AddProfile(Profile(4, L"All three", VK_F8, HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT));

    ProfileHotKeys hotKeys;
    // Register returns only the ids whose key could not be taken. The incomplete profiles 1 and 2
    // are skipped without being reported.
    EXPECT_EQ(hotKeys.Register(window.Handle(), profiles), std::vector<int32_t>{3});
    // Only keys and modifiers of an incomplete profile: nothing registered for them.
    EXPECT_TRUE(RegisterHotKey(window.Handle(), 99, MOD_CONTROL, VK_F7));
    UnregisterHotKey(window.Handle(), 99);

    TypeKeys({VK_CONTROL, VK_HOME}, true);
    TypeKeys({VK_SHIFT, VK_CONTROL, VK_MENU, VK_F8}, false);
    // Both hot keys must arrive within the deadline, in the order they were typed.
    ASSERT_TRUE(PumpUntil(window, 2));
    // The hot-key id is kHotKeyIdBase plus the profile id. The low word of lParam holds the
    // modifiers and the high word the virtual key.
    EXPECT_EQ(window.received[0].wParam, static_cast<WPARAM>(kHotKeyIdBase + 0));
    EXPECT_EQ(LOWORD(window.received[0].lParam), MOD_CONTROL) << "no Win modifier";
    EXPECT_EQ(HIWORD(window.received[0].lParam), VK_HOME);
    EXPECT_EQ(window.received[1].wParam, static_cast<WPARAM>(kHotKeyIdBase + 4));
    EXPECT_EQ(LOWORD(window.received[1].lParam), MOD_SHIFT | MOD_CONTROL | MOD_ALT);

    // The keys go back as they were registered, although the store changed
    // meanwhile (the profile renumbered, as a layout save does).
    profiles.DeleteProfile(0);
    profiles.AddProfile(Profile(7, L"Home", VK_HOME, HOTKEYF_CONTROL | HOTKEYF_EXT));
    // Unregister releases what Register took, not what the store now holds. Profile 0 is gone and
    // profile 7 was never registered, yet Home and F8 come free.
    hotKeys.Unregister();
    EXPECT_TRUE(RegisterHotKey(window.Handle(), 98, MOD_CONTROL, VK_HOME)) << "the key was given back";
    UnregisterHotKey(window.Handle(), 98);
    EXPECT_TRUE(RegisterHotKey(window.Handle(), 97, MOD_SHIFT | MOD_CONTROL | MOD_ALT, VK_F8));
    UnregisterHotKey(window.Handle(), 97);
    // Registration fails because otherProgram still holds the key; Unregister did not release a
    // key it never took.
    EXPECT_FALSE(RegisterHotKey(window.Handle(), 96, MOD_CONTROL | MOD_SHIFT, VK_F9)) << "the other program's key stays its own";
    UnregisterHotKey(otherProgram.Handle(), 1);
}

// A second Register on the same object first gives up the keys from the first one.
TEST(ProfileHotKeys, RegisteringAgainTakesOffTheKeysOfBefore) {
    RecordingWindow window({WM_HOTKEY});
    ASSERT_NE(window.Handle(), nullptr);
    CProfileList profiles;
    profiles.AddProfile(Profile(0, L"Home", VK_F6, HOTKEYF_CONTROL));
    ProfileHotKeys hotKeys;
    EXPECT_TRUE(hotKeys.Register(window.Handle(), profiles).empty());
    // The profile's key changed; the old key is free afterwards, the new one held.
    profiles.DeleteProfile(0);
    profiles.AddProfile(Profile(0, L"Home", VK_F5, HOTKEYF_CONTROL));
    EXPECT_TRUE(hotKeys.Register(window.Handle(), profiles).empty());
    EXPECT_TRUE(RegisterHotKey(window.Handle(), 99, MOD_CONTROL, VK_F6));
    UnregisterHotKey(window.Handle(), 99);
    // F5 is refused even for the same window under another id, because hotKeys now holds it.
    EXPECT_FALSE(RegisterHotKey(window.Handle(), 99, MOD_CONTROL, VK_F5));
    hotKeys.Unregister();
}

// Records the notification-area calls instead of making them.
class RecordingTrayIcon : public CTrayIcon {
public:
    std::vector<DWORD> calls;

protected:
    // Only the NIM_ command is recorded; the icon data is ignored and success is always reported,
    // so no shell call is made.
    BOOL Notify(DWORD message, NOTIFYICONDATAW&) override {
        calls.push_back(message);
        return TRUE;
    }
};

TEST(TrayIcon, AddedOnceAgainAfterTheShellRestartsAndClicksReachTheWindow) {
    RecordingWindow window({kTrayMenuMessage, kTrayDoubleClickMessage, kTrayClickMessage});
    RecordingTrayIcon tray;
    window.tray = &tray;
    tray.Install(window.Handle(), 1, 128);
    tray.AddIcon();
    // A second AddIcon on an icon already added makes no call.
    tray.AddIcon();
    for (int i = 0; i < 3; ++i) {
        tray.HideToTray(window.Handle());
        tray.ShowFromTray(window.Handle());
    }
    // Hiding to the tray and showing again leave the icon in place and make no further calls.
    EXPECT_EQ(tray.calls, std::vector<DWORD>{NIM_ADD}) << "hiding and showing adds no second icon";

    // This reaches the tray only because RecordingWindow forwards every message to it. The
    // taskbar-created message makes the icon be added again.
    SendMessageW(window.Handle(), tray.TaskbarCreatedMessage(), 0, 0);
    EXPECT_EQ(tray.calls, (std::vector<DWORD>{NIM_ADD, NIM_ADD}));

    // The callback's wParam carries the icon id given to Install, 1 here, and lParam the mouse
    // message. Each mouse message maps to its own window message.
    SendMessageW(window.Handle(), tray.CallbackMessage(), 1, WM_RBUTTONDOWN);
    SendMessageW(window.Handle(), tray.CallbackMessage(), 1, WM_LBUTTONDBLCLK);
    SendMessageW(window.Handle(), tray.CallbackMessage(), 1, WM_LBUTTONDOWN);
    // A callback for icon id 2 is not this tray's, so nothing is forwarded for it.
    SendMessageW(window.Handle(), tray.CallbackMessage(), 2, WM_RBUTTONDOWN);  // another icon's
    ASSERT_EQ(window.received.size(), 3u);
    EXPECT_EQ(window.received[0].id, kTrayMenuMessage);
    EXPECT_EQ(window.received[1].id, kTrayDoubleClickMessage);
    EXPECT_EQ(window.received[2].id, kTrayClickMessage);

    // Remove sends NIM_DELETE once.
    EXPECT_TRUE(tray.Remove());
    EXPECT_EQ(tray.calls.back(), static_cast<DWORD>(NIM_DELETE));
    // A second Remove still reports success without a call, so the record stays add, add, delete.
    EXPECT_TRUE(tray.Remove()) << "a removed icon is not removed twice";
    EXPECT_EQ(tray.calls.size(), 3u);
}

// Uses the real Notify, so the add and remove go to Wine's shell.
TEST(TrayIcon, TheShellTakesTheRealIcon) {
    RecordingWindow window({});
    CTrayIcon tray;
    tray.Install(window.Handle(), 1, 128);
    tray.AddIcon();
    EXPECT_TRUE(tray.Remove());
}

// The profiles are added out of order, 2 before 0, yet the tasks come out by id.
TEST(JumpList, OneTaskPerProfileInIdOrderWithTheNameQuoted) {
    CProfileList profiles;
    PROFILE_PARAMS office = Profile(2, L"Office \"5th floor\"", 0, 0);
    office.description = L"Wired, proxy on";
    profiles.AddProfile(office);
    profiles.AddProfile(Profile(0, L"Home - WiFi", 0, 0));
    const auto tasks = JumpListTasks(profiles, L"C:\\Program Files (x86)\\Veltrix\\Veltrix.exe").All();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].arguments, L"-apply \"Home - WiFi\"");
    EXPECT_EQ(tasks[0].title, L"Home - WiFi");
    // The name is wrapped in quotes and its inner quotes are escaped with a backslash. `Office
    // "5th floor"` becomes `-apply "Office \"5th floor\""`.
    EXPECT_EQ(tasks[1].arguments, L"-apply \"Office \\\"5th floor\\\"\"");
    EXPECT_EQ(tasks[1].description, L"Wired, proxy on");
    EXPECT_EQ(tasks[1].path, L"C:\\Program Files (x86)\\Veltrix\\Veltrix.exe");
    EXPECT_EQ(tasks[1].icon_index, 0);
}

// The fingerprint stands for the tasks: what a task shows changes it, a stamp does not.
TEST(JumpList, TheFingerprintChangesWithTheTasksOnly) {
    CProfileList profiles;
    // Thirty profiles, so a change at the last id (29) and in the middle are both covered.
    for (int32_t id = 0; id < 30; ++id) profiles.AddProfile(Profile(id, L"P" + std::to_wstring(id), 0, 0));
    const std::wstring program = L"C:\\Veltrix.exe";
    const uint64_t before = JumpListTasks(profiles, program).Fingerprint();
    const struct {
        const char* label;
        std::function<void(CProfileList&)> change;
        bool changesTasks;
    } cases[] = {
        {"a stamp", [](CProfileList& p) { PROFILE_PARAMS x; p.GetProfile(25, x); x.hits = 3; p.SetProfile(25, x); }, false},
        {"a hot key", [](CProfileList& p) { PROFILE_PARAMS x; p.GetProfile(25, x); x.hotkey_key = 'K'; p.SetProfile(25, x); }, false},
        {"the last name", [](CProfileList& p) { PROFILE_PARAMS x; p.GetProfile(29, x); x.name = L"renamed"; p.SetProfile(29, x); }, true},
        {"a description", [](CProfileList& p) { PROFILE_PARAMS x; p.GetProfile(12, x); x.description = L"d"; p.SetProfile(12, x); }, true},
        {"one more", [](CProfileList& p) { p.AddProfile(Profile(30, L"P30", 0, 0)); }, true},
        {"name and description swapped", [](CProfileList& p) { PROFILE_PARAMS x; p.GetProfile(3, x); x.description = x.name; x.name.clear(); p.SetProfile(3, x); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case edits its own copy, so earlier cases do not leak into later ones.
        CProfileList changed = profiles;
        c.change(changed);
        // The fingerprint must change exactly when the task list itself changes. Stamps and hot
        // keys leave both alone.
        EXPECT_EQ(JumpListTasks(changed, program).Fingerprint() != before, c.changesTasks);
        EXPECT_EQ(JumpListTasks(changed, program).All() != JumpListTasks(profiles, program).All(), c.changesTasks);
    }
    // The program path is part of every task, so it is part of the fingerprint too.
    EXPECT_NE(JumpListTasks(profiles, L"D:\\Veltrix.exe").Fingerprint(), before) << "another program path";
}

// COM is set up first, as the destination list is a COM object.
TEST(JumpList, ASystemWithoutJumpListsAnswersFalse) {
    CComInitializer com;
    CJumpList list;
    CProfileList profiles;
    profiles.AddProfile(Profile(0, L"a", 0, 0));
    // Wine's destination list has no lists to give.
    EXPECT_FALSE(list.Rebuild(JumpListTasks(profiles, L"C:\\Veltrix.exe")));
    // SetAppID is called after the failed Rebuild, and its result is not checked.
    list.SetAppID(kApplicationId);
}

// The taskbar interface is a COM object, so COM is initialised before the button is used.
TEST(TaskbarButton, ProgressCallsReachTheShell) {
    CComInitializer com;
    RecordingWindow window({});
    CTaskbarButton button;
    EXPECT_TRUE(button.SetProgressIndeterminate(window.Handle()));
    EXPECT_TRUE(button.ClearProgress(window.Handle()));
}

}  // namespace
}  // namespace vx
