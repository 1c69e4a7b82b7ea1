// Veltrix.exe with its main window, driven from outside as the shell, the
// keyboard and other programs reach it: hot keys typed with SendInput, the
// tray icon's messages and commands, the exit message while an apply runs,
// and the layout it saves at exit. Pictures of the window go beside the test.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/apply_exit_code.h"
#include "engine/apply_messages.h"
#include "engine/language_table.h"
#include "engine/profile_list.h"
#include "printer_profile.h"
#include "program_folder.h"
#include "screenshot.h"
#include "greeting_profiles.h"
#include "test_plugin_files.h"
#include "ui_probe.h"

using namespace vx;
using namespace vx::testing;

namespace {

constexpr UINT kTrayCommandBase = 34000;
constexpr UINT kTrayMenuMessage = 1028;
constexpr wchar_t kApplyEvent[] = L"VxMainWindowTestApply";

// The event that lets the test plug-in's apply go on; made unset, closed on every way out.
class ApplyRelease {
public:
    ApplyRelease() : event_(CreateEventW(nullptr, TRUE, FALSE, kApplyEvent)) { ResetEvent(event_); }
    ~ApplyRelease() {
        SetEvent(event_);  // an apply still waiting ends
        CloseHandle(event_);
    }
    void Release() { SetEvent(event_); }

private:
    HANDLE event_;
};

PROFILE_PARAMS Profile(int32_t id, int32_t group, const std::wstring& name, uint16_t key = 0, uint16_t mod = 0) {
    return vx::testing::GreetingProfile(L"{A}", id, group, name, key, mod);
}

// Waits until the condition holds; false after twenty seconds.
template <class Condition>
bool WaitFor(Condition condition) {
    const ULONGLONG end = GetTickCount64() + 20000;
    while (!condition()) {
        if (GetTickCount64() > end) return false;
        Sleep(10);
    }
    return true;
}

// A visible top-level window of the process with that caption, or null.
HWND VisibleWindowTitled(DWORD processId, const std::wstring& caption) {
    for (HWND window = FindWindowW(nullptr, caption.c_str()); window;
         window = FindWindowExW(nullptr, window, nullptr, caption.c_str())) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// The text of a message box.
std::wstring MessageText(HWND box) {
    wchar_t text[4096] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 4096);
    return text;
}

// Has a window of another process paint what it must paint now: WM_PAINT
// sent paints its invalid parts before the answer comes.
BOOL CALLBACK PaintNow(HWND window, LPARAM) {
    DWORD_PTR painted = 0;
    SendMessageTimeoutW(window, WM_PAINT, 0, 0, SMTO_BLOCK, 10000, &painted);
    return TRUE;
}

// A visible pop-up menu of the process, or null.
HWND OpenMenuOf(DWORD processId) {
    for (HWND menu = FindWindowW(L"#32768", nullptr); menu; menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(menu, &owner);
        if (owner == processId && IsWindowVisible(menu)) return menu;
    }
    return nullptr;
}

// Whether another program (this test) can take the hot key; it is given back at once.
bool Free(UINT modifiers, UINT key) {
    if (!RegisterHotKey(nullptr, 0x7000, modifiers, key)) return false;
    UnregisterHotKey(nullptr, 0x7000);
    return true;
}

class VeltrixMainWindow : public ::testing::Test {
protected:
    VeltrixMainWindow() {
        InstallTestPlugin(folder_.PluginsFolder(), L"a", Answers(false));
    }

    static std::string Answers(bool waitForTest) {
        return std::string("<answers><pid>{A}</pid><backup><![CDATA[<plugin><greeting>as it was</greeting></plugin>]]>"
                           "</backup>") +
               (waitForTest ? "<wait_event>VxMainWindowTestApply</wait_event>" : "") + "</answers>";
    }
    void Save(const std::vector<GROUP_PARAMS>& groups, const std::vector<PROFILE_PARAMS>& profiles) {
        CProfileList list;
        list.Load(folder_.File(L"configs.xml"));
        for (const GROUP_PARAMS& group : groups) list.AddGroup(group);
        for (const PROFILE_PARAMS& profile : profiles) list.AddProfile(profile);
        ASSERT_EQ(list.Save(), 1);
    }
    void Start(const char* settings = "<general/>") {
        WriteBytes(folder_.File(L"settings.xml"),
                   std::string("<?xml version=\"1.0\"?>\n<settings>") + settings + "</settings>");
        program_ = folder_.StartVeltrix(L"");
        ASSERT_TRUE(program_);
        window_ = program_->WaitForMainWindow(20000);
        ASSERT_TRUE(window_);
        // Our open message shows it once it is whole.
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(window_) != FALSE; }));
    }
    // The window is the foreground one and has taken the keyboard (the
    // takeover began before the window opened).
    void WaitUntilActive(const KeyboardTakeover& takeover) {
        ASSERT_TRUE(takeover.PointerClear()) << "the pointer was moved where no window opens";
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window_; }));
        ASSERT_TRUE(WaitFor([&] { return takeover.Done(); })) << "the window took the keyboard";
    }
    std::vector<std::wstring> AppliedGreetings() const { return vx::testing::AppliedGreetings(folder_.PluginsFolder(), L"a"); }
    bool AppliedCount(size_t count) const {
        return WaitFor([&] { return AppliedGreetings().size() >= count; });
    }
    void Exit() {
        EXPECT_EQ(AskToExit(window_), program_->ProcessId());
        EXPECT_EQ(program_->WaitForExit(20000), 0);
    }

    ProgramFolder folder_;
    std::unique_ptr<RunningVeltrix> program_;
    HWND window_ = nullptr;
};

TEST_F(VeltrixMainWindow, HotKeysRegisterExactlyTheirModifiersAndApplyTheirProfile) {
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_F9)) << "another program holds Ctrl+Alt+F9";
    Save({}, {Profile(0, -1, L"Triple", VK_F7, HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT),
              Profile(1, -1, L"Home key", VK_HOME, HOTKEYF_CONTROL | HOTKEYF_EXT),
              Profile(2, -1, L"Key only", VK_F8, 0), Profile(3, -1, L"Modifiers only", 0, HOTKEYF_CONTROL),
              Profile(4, -1, L"Taken", VK_F9, HOTKEYF_CONTROL | HOTKEYF_ALT)});
    KeyboardTakeover takeover;
    Start();
    UnregisterHotKey(nullptr, 1);

    EXPECT_FALSE(Free(MOD_SHIFT | MOD_CONTROL | MOD_ALT, VK_F7));
    EXPECT_TRUE(Free(MOD_CONTROL | MOD_ALT, VK_F7));
    EXPECT_FALSE(Free(MOD_CONTROL, VK_HOME)) << "Ctrl+Home";
    EXPECT_TRUE(Free(MOD_WIN | MOD_CONTROL, VK_HOME)) << "not Win+Ctrl+Home";
    EXPECT_TRUE(Free(0, VK_F8)) << "a key without modifiers is no hot key";

    WaitUntilActive(takeover);
    TypeChord({VK_SHIFT, VK_CONTROL, VK_MENU, VK_F7});
    ASSERT_TRUE(AppliedCount(1));
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Triple"}));
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(window_) != FALSE; }));
    Exit();
}

// Right after start the list has the keys: Down and Enter apply the second
// profile without a click.
TEST_F(VeltrixMainWindow, DownAndEnterRightAfterStartApplyTheSecondProfile) {
    Save({{0, L"Home"}}, {Profile(0, 0, L"First"), Profile(1, 0, L"Second"), Profile(2, 0, L"Third")});
    Start();
    SetForegroundWindow(window_);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window_; }));
    TypeChord({VK_DOWN});
    TypeChord({VK_RETURN});
    ASSERT_TRUE(AppliedCount(1));
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Second"}));
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(window_) != FALSE; }));
    Exit();
}

TEST_F(VeltrixMainWindow, TrayCommandsApplyAnyProfileAndNoMenuOpensWhileAnApplyRuns) {
    std::vector<PROFILE_PARAMS> profiles;
    for (int32_t id = 0; id < 120; ++id) profiles.push_back(Profile(id, -1, L"P" + std::to_wstring(id)));
    Save({}, profiles);
    ApplyRelease release;
    WriteTestPluginAnswers(folder_.PluginsFolder(), L"a", Answers(true));
    Start();

    PostMessageW(window_, WM_COMMAND, kTrayCommandBase + 110, 0);
    ASSERT_TRUE(AppliedCount(1));
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"P110"}));
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(window_, kTrayMenuMessage, 0, 0, SMTO_BLOCK, 5000, &answer))
        << "no menu is tracked while the apply runs";
    EXPECT_EQ(OpenMenuOf(program_->ProcessId()), nullptr);
    release.Release();
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(window_) != FALSE; }));

    // The icon's right click opens the menu once the apply is over.
    PostMessageW(window_, RegisterWindowMessageW(L"TaskbarNotifyMsg"), 1, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (menu = OpenMenuOf(program_->ProcessId())) != nullptr; }));
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitFor([&] { return OpenMenuOf(program_->ProcessId()) == nullptr; }));
    Exit();
}

TEST_F(VeltrixMainWindow, TheExitMessageDuringAnApplyEndsTheProgramOnlyAfterTheApply) {
    Save({}, {Profile(0, -1, L"Slow")});
    ApplyRelease release;
    WriteTestPluginAnswers(folder_.PluginsFolder(), L"a", Answers(true));
    Start();
    PostMessageW(window_, WM_COMMAND, kTrayCommandBase, 0);
    ASSERT_TRUE(AppliedCount(1));

    EXPECT_EQ(AskToExit(window_), program_->ProcessId()) << "answered at once";
    EXPECT_EQ(program_->WaitForExit(500), -1) << "still applying";
    EXPECT_FALSE(FileExists(folder_.File(L"backups.xml")));
    release.Release();
    EXPECT_EQ(program_->WaitForExit(20000), 0);
    CProfileList backups;
    EXPECT_EQ(backups.Load(folder_.File(L"backups.xml")), 1) << "the apply ran to its end and kept its backup";
    EXPECT_EQ(backups.GetProfileCount(), 1u);
}

TEST_F(VeltrixMainWindow, TheSelectionAtStartAppliesTheChosenProfileWithoutTheMainWindow) {
    PROFILE_PARAMS applied = Profile(1, -1, L"Applied last");
    GetLocalTime(&applied.applied);
    Save({}, {Profile(0, -1, L"First"), applied});
    WriteBytes(folder_.File(L"settings.xml"), "<?xml version=\"1.0\"?>\n<settings><general><start>"
                                              "<profile_selection><![CDATA[1]]></profile_selection></start></general></settings>");
    program_ = folder_.StartVeltrix(L"");
    ASSERT_TRUE(program_);
    HWND selection = program_->WaitForVisibleWindow(20000);
    ASSERT_TRUE(selection);
    PostMessageW(selection, WM_COMMAND, 12321, 0);  // its Apply button
    EXPECT_EQ(program_->WaitForExit(20000), 0);
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Applied last"})) << "the preselected profile";
}

// The selection at start by keys alone: Enter applies the chosen profile;
// Tab reaches the commands, and Enter runs the one that has the focus.
TEST_F(VeltrixMainWindow, TheSelectionAtStartWorksByKeys) {
    Save({}, {Profile(0, -1, L"First"), Profile(1, -1, L"Second")});
    for (int tabs : {0, 2}) {
        WriteBytes(folder_.File(L"settings.xml"), "<?xml version=\"1.0\"?>\n<settings><general><start>"
                                                  "<profile_selection><![CDATA[1]]></profile_selection></start></general></settings>");
        program_ = folder_.StartVeltrix(L"");
        ASSERT_TRUE(program_);
        HWND selection = program_->WaitForVisibleWindow(20000);
        ASSERT_TRUE(selection);
        SetForegroundWindow(selection);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == selection; }));
        for (int i = 0; i < tabs; ++i) TypeChord({VK_TAB});
        TypeChord({VK_RETURN});
        if (tabs == 0) {
            EXPECT_EQ(program_->WaitForExit(20000), 0);
            EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"First"})) << "Enter applies the preselected";
        } else {
            // Past Apply to "Open Veltrix": the main window opens.
            window_ = program_->WaitForMainWindow(20000);
            ASSERT_TRUE(window_);
            Exit();
            EXPECT_EQ(AppliedGreetings().size(), 1u);
        }
    }
}

// A default printer that is not installed is a real plug-in error: after the
// apply the window lists it in the user's language, the rest of the profile
// applied all the same.
TEST_F(VeltrixMainWindow, ThePluginsProblemsAreShownAfterAnApplyInTheUsersLanguage) {
    ASSERT_TRUE(folder_.AddPlugin(PrinterLibraryPath()));
    PROFILE_PARAMS office = Profile(0, -1, L"Office");
    office.plugins.insert(office.plugins.find(L"<plugin>"), MissingPrinterEntry());
    Save({}, {office});
    const std::wstring missing = kMissingPrinter;
    struct Case {
        const char* language;
        const wchar_t* caption;
        std::wstring text;
        const wchar_t* picture;
    } const cases[] = {
        {"1033", L"Veltrix: apply",
         L"The profile \"Office\" was applied, but not everything went as it should:\n\n\x2022 Printer: The printer \"" +
             missing + L"\" is not installed or cannot be made the default printer",
         L"apply_problems_en.png"},
        {"1049", L"Veltrix: применение",
         L"Профиль «Office» применён, но не всё прошло как следует:\n\n\x2022 Принтер: Принтер «" + missing +
             L"» не установлен или не может быть назначен принтером по умолчанию",
         L"apply_problems_ru.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Start((std::string("<general><language><![CDATA[") + c.language + "]]></language></general>").c_str());
        PostMessageW(window_, WM_COMMAND, kTrayCommandBase, 0);
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = VisibleWindowTitled(program_->ProcessId(), c.caption)) != nullptr; }));
        std::wstring text = MessageText(box);
        for (size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;) text.erase(at, 1);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(GetWindow(box, GW_OWNER), window_);
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(SaveScreenshot(box, c.picture));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
        Exit();
    }
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Office", L"Office"})) << "the rest was applied";
}

// Our own long message, the registry's for a key path it cannot read (187
// characters in English), is shown whole in the report in either language,
// broken into lines by the box and not cut short.
TEST_F(VeltrixMainWindow, ALongRegistryMessageIsShownWholeInTheApplyReport) {
    ASSERT_TRUE(folder_.AddPlugin(WindowsPathOfBuilt(VX_REGISTRY_DLL)));
    const std::wstring refusedKey = L"HKEY_NOWHERE\\Software\\Veltrix\\Tests";
    PROFILE_PARAMS office = Profile(0, -1, L"Office");
    office.plugins.insert(office.plugins.find(L"<plugin>"),
                          L"<plugin><pid>{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}</pid><enabled>1</enabled><registry><item>"
                          L"<path><![CDATA[" + refusedKey + L"]]></path><param><![CDATA[x]]></param><value><![CDATA[1]]>"
                          L"</value><action>0</action><type>1</type><enabled>1</enabled></item></registry></plugin>");
    Save({}, {office});
    const struct {
        const char* language;
        unsigned long languageId;
        const wchar_t* caption;
        const wchar_t* picture;
    } cases[] = {
        {"1033", 1033, L"Veltrix: apply", L"apply_registry_message_en.png"},
        {"1049", 1049, L"Veltrix: \u043f\u0440\u0438\u043c\u0435\u043d\u0435\u043d\u0438\u0435", L"apply_registry_message_ru.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        CLanguageTable registryTexts(folder_.Path() + L"lang\\");
        ASSERT_GT(registryTexts.LoadLibraryTexts(L"vx_registry", c.languageId), 0);
        const std::wstring message =
            TranslateApplyMessage({L"", true, L"REGISTRY_PATH_REFUSED", refusedKey}, registryTexts);
        EXPECT_GT(message.size(), 180u) << "longer than a line used to be shown";

        Start((std::string("<general><language><![CDATA[") + c.language + "]]></language></general>").c_str());
        PostMessageW(window_, WM_COMMAND, kTrayCommandBase, 0);
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = VisibleWindowTitled(program_->ProcessId(), c.caption)) != nullptr; }));
        std::wstring text = MessageText(box);
        for (size_t at; (at = text.find(L"\r\n")) != std::wstring::npos;) text.erase(at, 1);
        EXPECT_NE(text.find(message), std::wstring::npos) << "shown whole: " << ::testing::PrintToString(text);
        EXPECT_EQ(text.find(L"\x2026"), std::wstring::npos) << "nothing cut short";
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(SaveScreenshot(box, c.picture));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
        Exit();
    }
}

// The example profiles' kind of list in both languages; the ids saved at exit
// are renumbered in display order.
// Whether the window's caption is drawn in the active colours: a point of the
// bar, past its text, is nearer to the active caption's colours than to the
// inactive ones.
bool CaptionDrawnActive(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int x = rect.left + (rect.right - rect.left) / 2;
    const int y = rect.top + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    HDC screen = GetDC(nullptr);
    const COLORREF shown = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    auto distance = [&](int colour) {
        const COLORREF c = GetSysColor(colour);
        return std::abs(GetRValue(c) - GetRValue(shown)) + std::abs(GetGValue(c) - GetGValue(shown)) +
               std::abs(GetBValue(c) - GetBValue(shown));
    };
    return std::min(distance(COLOR_ACTIVECAPTION), distance(COLOR_GRADIENTACTIVECAPTION)) <
           std::min(distance(COLOR_INACTIVECAPTION), distance(COLOR_GRADIENTINACTIVECAPTION));
}

// Started plainly (nobody asks it to open), the window comes up as the active
// one, its caption drawn active, as a bare window started the same way does.
TEST_F(VeltrixMainWindow, APlainStartShowsTheWindowActive) {
    Save({{0, L"Home"}}, {Profile(0, 0, L"Desk")});
    WriteBytes(folder_.File(L"settings.xml"), "<?xml version=\"1.0\"?>\n<settings><general/></settings>");
    program_ = folder_.StartVeltrix(L"");
    ASSERT_TRUE(program_);
    window_ = program_->WaitForVisibleWindow(20000);
    ASSERT_TRUE(window_);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == window_ && CaptionDrawnActive(window_); }));
    EXPECT_TRUE(SaveScreenshot(window_, L"main_window_plain_start.png"));
    Exit();
}

TEST_F(VeltrixMainWindow, PicturesOfTheMainWindowAndTheLayoutSavedAtExit) {
    for (const char* language : {"1033", "1049"}) {
        DeleteFileW(folder_.File(L"configs.xml").c_str());
        Save({{0, L"Дом"}, {1, L"Work"}},
             {Profile(3, 1, L"Office LAN", 'O', HOTKEYF_CONTROL | HOTKEYF_ALT), Profile(7, 0, L"Home Wi-Fi"),
              Profile(9, 1, L"Презентация", VK_F5, HOTKEYF_CONTROL | HOTKEYF_SHIFT), Profile(12, 0, L"Dacha")});
        Start((std::string("<general><language><![CDATA[") + language + "]]></language></general>").c_str());
        SetForegroundWindow(window_);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(SaveScreenshot(window_, std::string(language) == "1033" ? L"main_window_en.png"
                                                                             : L"main_window_ru.png"));
        Exit();
        CProfileList saved;
        ASSERT_EQ(saved.Load(folder_.File(L"configs.xml")), 1);
        std::vector<std::pair<int32_t, std::wstring>> order;
        for (auto it = saved.ProfilesBegin(); it != saved.ProfilesEnd(); ++it) order.push_back({it->first, it->second.name});
        EXPECT_EQ(order, (std::vector<std::pair<int32_t, std::wstring>>{
                             {0, L"Home Wi-Fi"}, {1, L"Dacha"}, {2, L"Office LAN"}, {3, L"Презентация"}}));
    }
}

// While the window runs, `Veltrix.exe -apply` (a jump-list task, a .vxp
// shortcut, a logon script) stamps a profile and another program adds one to
// configs.xml. The window's saves at log-off and at exit read the file again:
// the stamps and the added profile stay, and so do a profile of no group
// (still in none) and what the file holds that the program does not read.
TEST_F(VeltrixMainWindow, ItsSavesKeepAStampAndAProfileOthersWroteWhileItRan) {
    Save({{0, L"Home"}, {1, L"Work"}}, {Profile(0, 0, L"Desk"), Profile(1, 1, L"Office"), Profile(2, -1, L"Loose")});
    {
        // A comment another program keeps in the file.
        std::string bytes = ReadBytes(folder_.File(L"configs.xml"));
        const std::string root = Utf16Bytes(L"<profiles>");
        bytes.insert(bytes.find(root) + root.size(), Utf16Bytes(L"<!-- synced -->"));
        ASSERT_TRUE(WriteBytes(folder_.File(L"configs.xml"), bytes));
    }
    Start();
    EXPECT_EQ(folder_.RunVeltrix(L"-apply \"Office\""), 0);
    {
        CProfileList other;
        ASSERT_EQ(other.Load(folder_.File(L"configs.xml")), 1);
        other.AddProfile(Profile(other.GetNextProfileId(), 1, L"Added"));
        ASSERT_EQ(other.Save(), 1);
    }
    auto office = [&] {
        CProfileList saved;
        PROFILE_PARAMS profile;
        EXPECT_EQ(saved.Load(folder_.File(L"configs.xml")), 1);
        EXPECT_EQ(saved.FindProfileByName(L"Office", profile), 1);
        return profile;
    };
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(window_, WM_ENDSESSION, TRUE, 0, SMTO_BLOCK, 10000, &answer)) << "log-off";
    // The list after log-off shows the added profile in Work, painted before
    // its picture is taken (the list repaints on its own thread's time).
    SetForegroundWindow(window_);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    EnumChildWindows(window_, PaintNow, 0);
    EXPECT_TRUE(SaveScreenshot(window_, L"main_window_after_others_wrote.png"));
    EXPECT_EQ(office().hits, 1u) << "the stamp outlived the save at log-off";
    {
        CProfileList afterLogOff;
        ASSERT_EQ(afterLogOff.Load(folder_.File(L"configs.xml")), 1);
        EXPECT_EQ(afterLogOff.GetProfileCount(), 4u) << "the added profile outlived it too";
    }
    EXPECT_EQ(folder_.RunVeltrix(L"-apply \"Office\""), 0);
    Exit();

    CProfileList saved;
    ASSERT_EQ(saved.Load(folder_.File(L"configs.xml")), 1);
    std::vector<std::tuple<int32_t, std::wstring, int32_t>> profiles;
    for (auto it = saved.ProfilesBegin(); it != saved.ProfilesEnd(); ++it)
        profiles.emplace_back(it->first, it->second.name, it->second.group_id);
    EXPECT_EQ(profiles, (std::vector<std::tuple<int32_t, std::wstring, int32_t>>{
                            {0, L"Desk", 0}, {1, L"Loose", -1}, {2, L"Office", 1}, {3, L"Added", 1}}));
    EXPECT_EQ(office().hits, 2u) << "both stamps";
    EXPECT_NE(office().applied.wYear, 0);
    EXPECT_NE(ReadBytes(folder_.File(L"configs.xml")).find(Utf16Bytes(L"<!-- synced -->")), std::string::npos);
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Office", L"Office"}));
}

// configs.xml held by another program that lets others only read it, when
// the program ends: it says so, and ended without the save it ends with the
// code -apply gives for a profile file it could not write.
TEST_F(VeltrixMainWindow, AnExitThatCannotSaveSaysSoAndEndsWithItsCode) {
    Save({{0, L"Home"}}, {Profile(0, 0, L"Desk"), Profile(5, 0, L"Office")});
    const std::wstring path = folder_.File(L"configs.xml");
    const std::string before = ReadBytes(path);
    Start();
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(AskToExit(window_), program_->ProcessId());
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = VisibleWindowTitled(program_->ProcessId(), L"Veltrix: not saved")) != nullptr; }));
    const std::wstring said = MessageText(box);
    EXPECT_NE(said.find(path), std::wstring::npos) << "the file";
    EXPECT_NE(said.find(L"Another program is using the file"), std::wstring::npos) << "why";
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    PaintNow(box, 0);
    EnumChildWindows(box, PaintNow, 0);
    EXPECT_TRUE(SaveScreenshot(box, L"exit_not_saved.png"));
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(program_->WaitForExit(20000), kApplyStampNotSaved);
    CloseHandle(holder);
    EXPECT_EQ(ReadBytes(path), before) << "the file as it was";
}

}  // namespace
