// The main window on the shipped Default skin, with a test plug-in behind
// the profiles: applying from the list, restoring, deleting, dragging between
// groups and what is saved at exit, the jump list and the tray icon as the
// window drives them, the tray menu, and hot keys another program holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "apply_worker.h"
#include "dialogs/progress_dlg.h"
#include "file/module_path.h"
#include "html/html_node.h"
#include "main_window/hot_keys.h"
#include "main_window/jump_list.h"
#include "main_window/main_dlg.h"
#include "main_window/tray_icon.h"
#include "main_window/tray_menu.h"
#include "modal_dialog_answer.h"
#include "plugin_manager.h"
#include "registered_service.h"
#include "screenshot.h"
#include "profile_list.h"
#include "resources/ui_resources.h"
#include "settings_store.h"
#include "skin_table.h"
#include "temp_dir.h"
#include "wtl/reg_key.h"
#include "greeting_profiles.h"
#include "test_plugin_files.h"
#include "ui_test_support.h"

namespace vx {
namespace {

using namespace vx::uitest;

constexpr wchar_t kPid[] = L"{0A000000-0000-4000-8000-000000000001}";

class RecordingJumpList : public IJumpList {
public:
    bool SetAppID(const std::wstring& applicationId) override {
        appId = applicationId;
        return true;
    }
    bool Rebuild(const std::vector<JUMP_LIST_TASK>& tasks) override {
        last = tasks;
        ++rebuilds;
        return true;
    }
    std::wstring appId;
    std::vector<JUMP_LIST_TASK> last;
    int rebuilds = 0;
};

// Counts what the window asks of the notification area instead of asking the shell.
class RecordingTrayIcon : public CTrayIcon {
public:
    int added = 0;
    int deleted = 0;

protected:
    BOOL Notify(DWORD message, NOTIFYICONDATAW&) override {
        if (message == NIM_ADD) ++added;
        if (message == NIM_DELETE) ++deleted;
        return TRUE;
    }
};

PROFILE_PARAMS Profile(int32_t id, int32_t group, const std::wstring& name, uint16_t key = 0, uint16_t mod = 0) {
    return testing::GreetingProfile(kPid, id, group, name, key, mod);
}

// Dispatches this thread's messages until the condition holds; false after ten seconds.
template <class Condition>
bool PumpUntil(Condition condition) {
    const DWORD end = GetTickCount() + 10000;
    while (!condition()) {
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
        Pump(10);
    }
    return true;
}

bool NoApplyRunning() {
    if (!TryBeginApply()) return false;
    EndApply();
    return true;
}

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        plugins_ = dir_.Path() + L"plugins\\";
        CreateDirectoryW(plugins_.c_str(), nullptr);
        const std::wstring pid(kPid);
        testing::InstallTestPlugin(plugins_, L"a",
                                   "<answers><pid>" + std::string(pid.begin(), pid.end()) +
                                       "</pid><backup><![CDATA[<plugin><greeting>as it was</greeting></plugin>]]>"
                                       "</backup></answers>");
        settings_.Load(dir_.File(L"settings.xml"));
        host_.LoadPlugins(plugins_, settings_);
        skins_.Scan(std::wstring(VX_DATA_DIR) + L"Skins\\");
        progress_.Create(nullptr);
        profiles_.Load(dir_.File(L"configs.xml"));
        backups_.Load(dir_.File(L"backups.xml"));
    }
    ~MainWindowTest() override {
        window_.reset();
        Pump();  // the quit message of the window's exit
    }

    void AddGroups(std::initializer_list<std::pair<int32_t, const wchar_t*>> groups) {
        for (auto [id, name] : groups) profiles_.AddGroup({id, name});
    }
    void Open(const CLanguageTable* language = nullptr) {
        window_ = std::make_unique<CMainDlg>(
            MainWindowStores{host_, profiles_, backups_, settings_, skins_, language ? *language : english_.Table(),
                             progress_},
            jumpList_, tray_);
        ASSERT_NE(window_->Create(nullptr), nullptr);
        ShowWindow(window_->Handle(), SW_SHOW);
        SetForegroundWindow(window_->Handle());
        Pump(50);
    }
    HWND List() const { return window_->List().Handle(); }
    POINT CentreOf(const std::wstring& selector) const { return Centre(ElementRect(List(), First(List(), selector))); }
    static std::wstring Option(int32_t id) { return L"option[value=\"" + std::to_wstring(id) + L"\"]"; }
    void Select(int32_t id) {
        Click(List(), CentreOf(Option(id) + L" div.title"));
        Pump();
    }
    std::vector<std::wstring> AppliedGreetings() const { return testing::AppliedGreetings(plugins_, L"a"); }
    // The profiles of configs.xml as saved: id -> (name, group).
    using SavedProfiles = std::map<int32_t, std::pair<std::wstring, int32_t>>;
    SavedProfiles Saved() const {
        CProfileList saved;
        saved.Load(dir_.File(L"configs.xml"));
        SavedProfiles result;
        for (auto it = saved.ProfilesBegin(); it != saved.ProfilesEnd(); ++it)
            result[it->first] = {it->second.name, it->second.group_id};
        return result;
    }
    void AskToExit() {
        DWORD_PTR answer = 0;
        OnWorker([&] {
            SendMessageTimeoutW(window_->Handle(), kExitMessage, 0, 0, SMTO_BLOCK, 5000, &answer);
        });
        EXPECT_EQ(answer, GetCurrentProcessId());
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window_->Handle()); }));
    }

    testing::TempDir dir_;
    std::wstring plugins_;
    CSettingsStore settings_;
    CPluginManager host_;
    CSkinTable skins_;
    CProgressDlg progress_;
    CProfileList profiles_;
    CProfileList backups_;
    ShippedLanguage english_{1033};
    RecordingJumpList jumpList_;
    RecordingTrayIcon tray_;
    std::unique_ptr<CMainDlg> window_;
};

TEST_F(MainWindowTest, ADoubleClickAppliesTheProfileAndRestoreAppliesTheBackup) {
    AddGroups({{0, L"Дом"}, {1, L"Work"}});
    profiles_.AddProfile(Profile(0, 0, L"Home"));
    profiles_.AddProfile(Profile(1, 1, L"Office"));
    Open();
    EXPECT_TRUE(First(List(), L"#cmd_profile_restore")->HasClass(L"disabled")) << "no backup yet";

    DoubleClick(List(), CentreOf(Option(1) + L" div.title"));
    ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == 1 && NoApplyRunning(); }));
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Office"}));
    EXPECT_TRUE(First(List(), Option(1))->HasClass(L"highlited"));
    ASSERT_TRUE(PumpUntil([&] { return !First(List(), L"#cmd_profile_restore")->HasClass(L"disabled"); }));
    CProfileList backups;
    ASSERT_EQ(backups.Load(dir_.File(L"backups.xml")), 1);
    EXPECT_EQ(backups.GetProfileCount(), 1u);
    EXPECT_TRUE(IsWindowEnabled(window_->Handle())) << "enabled again when the apply ended";

    Click(List(), CentreOf(L"#cmd_profile_restore"));
    ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == 2 && NoApplyRunning(); }));
    EXPECT_EQ(AppliedGreetings().back(), L"as it was");
    EXPECT_EQ(backups_.GetProfileCount(), 0u) << "a backup is restored once";
}

// The service is installed but does not answer: the profile's SYSTEM part is
// not applied in the window's process, the rest is, and a message box says so
// in the window's language.
TEST_F(MainWindowTest, AnApplyWhoseServiceIsNotReachedSaysSoInTheWindowsLanguage) {
    testing::InstallTestPlugin(plugins_, L"sys", "<answers><pid>{5A000000-0000-4000-8000-000000000002}</pid>"
                                                 "<run_as>1</run_as></answers>");
    host_.LoadPlugins(plugins_, settings_);
    testing::RegisteredService stopped;
    ASSERT_TRUE(stopped.Registered());
    ServiceEndpoint endpoint;
    endpoint.serviceName = stopped.Name();
    endpoint.pipeName = L"\\\\.\\pipe\\vxtest-stopped-service-" + std::to_wstring(GetCurrentProcessId());
    host_.SetServiceEndpoint(endpoint);
    PROFILE_PARAMS office = Profile(0, 0, L"Office");
    office.plugins.insert(office.plugins.rfind(L"</plugins>"),
                          L"<plugin><pid>{5A000000-0000-4000-8000-000000000002}</pid><enabled>1</enabled></plugin>");
    profiles_.AddProfile(office);
    ASSERT_EQ(profiles_.Save(), 1);
    AddGroups({{0, L"Home"}});

    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"service_not_reached.png"}, {&russian.Table(), L"service_not_reached_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        Open(c.language);
        std::wstring said;
        bool answered = false;
        std::thread user([&, thread = GetCurrentThreadId(), window = window_->Handle()] {
            // The message box, not the progress window that shows before it.
            const std::wstring caption = c.language->Translate(L"APPLY_REPORT");
            win::Window box;
            for (int i = 0; i < 500 && (!box.IsWindow() || box.Text() != caption); ++i) {
                box = testing::WaitForDialog(thread, window, 20);
                Sleep(20);
            }
            if (!box.IsWindow()) return;
            said = box.Item(0xFFFF).Text();
            testing::SaveScreenshot(box.Handle(), c.picture);
            testing::ClickDialogButton(box, IDOK);
            answered = testing::WaitUntilClosed(box);
        });
        ASSERT_TRUE(window_->StartApply(L"Office", false));
        EXPECT_TRUE(PumpUntil([&] { return answered && NoApplyRunning(); }));
        user.join();
        EXPECT_NE(said.find(c.language->Translate(L"SERVICE_NOT_REACHED")), std::wstring::npos) << said;
        window_.reset();
        Pump();
    }
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Office", L"Office"})) << "the user's part is applied";
    EXPECT_TRUE(testing::CallsOf(testing::ReadTestPluginLog(plugins_, L"sys"), L"PluginApplyConfig").empty())
        << "the SYSTEM part is not run as the user";
}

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

// Runs the window's command, whose modal dialog a helper thread fills and confirms.
void AnswerCommand(win::Window& window, UINT command, const std::function<void(HWND dialog)>& fill, int button = IDOK) {
    bool answered = false;
    std::thread user([&, thread = GetCurrentThreadId(), main = window.Handle()] {
        win::Window dialog = testing::WaitForDialog(thread, main);
        if (!dialog) return;
        fill(dialog.Handle());
        testing::ClickDialogButton(dialog, button);
        answered = testing::WaitUntilClosed(dialog);
    });
    window.Send(WM_COMMAND, command);
    user.join();
    EXPECT_TRUE(answered);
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

TEST_F(MainWindowTest, SettingsOkSavesBothFilesAndAPlugInTickedOffIsNoLongerApplied) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Office"));
    profiles_.Save();
    Open();
    const SavedProfiles before = Saved();
    ASSERT_EQ(before.size(), 1u);
    AnswerCommand(*window_, ID_SETTINGS, [](HWND dialog) {
        ListView_SetCheckState(uitest::FindControl(dialog, IDC_SETTINGS_PLUGINS_LIST), 0, FALSE);
        HWND startWithWindows = uitest::FindControl(dialog, IDC_SETTINGS_START_WITH_WINDOWS);
        SendMessageW(startWithWindows, BM_SETCHECK, BST_CHECKED, 0);
    });
    CSettingsStore written;
    ASSERT_TRUE(written.Load(dir_.File(L"settings.xml")));
    EXPECT_EQ(written.GetInt(L"plugins/a.dll/enabled", 1), 0) << "settings.xml saved at OK";
    EXPECT_EQ(written.GetInt(L"general/start/with_windows", 0), 1);
    EXPECT_EQ(Saved(), before) << "configs.xml saved at OK, profiles as they were";
    win::RegKey run;
    std::wstring command;
    ASSERT_EQ(run.Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"), ERROR_SUCCESS);
    EXPECT_EQ(run.QueryString(L"Veltrix", command), ERROR_SUCCESS) << "the Run value is written";
    run.DeleteValue(L"Veltrix");

    Select(0);
    window_->Send(WM_COMMAND, ID_PROFILE_APPLY);
    EXPECT_TRUE(PumpUntil(NoApplyRunning));
    EXPECT_TRUE(AppliedGreetings().empty()) << "the plug-in ticked off is not applied";
}

TEST_F(MainWindowTest, SettingsCancelLeavesTheFilesAsTheyWere) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Office"));
    profiles_.Save();
    settings_.Save();
    Open();
    const std::string configs = testing::ReadBytes(dir_.File(L"configs.xml"));
    const std::string settings = testing::ReadBytes(dir_.File(L"settings.xml"));
    AnswerCommand(
        *window_, ID_SETTINGS,
        [](HWND dialog) { ListView_SetCheckState(uitest::FindControl(dialog, IDC_SETTINGS_PLUGINS_LIST), 0, FALSE); },
        IDCANCEL);
    EXPECT_EQ(testing::ReadBytes(dir_.File(L"configs.xml")), configs);
    EXPECT_EQ(testing::ReadBytes(dir_.File(L"settings.xml")), settings);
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
        PROFILE_PARAMS stamped;
        ASSERT_EQ(StampAppliedProfile(commandLine, name, stamped), StampResult::Stamped);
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

}  // namespace
}  // namespace vx
