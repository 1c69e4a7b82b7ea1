// The main window on the shipped Default skin, with a test plug-in behind
// the profiles: applying from the list, restoring, deleting, dragging between
// groups and what is saved at exit, the jump list and the tray icon as the
// window drives them, the tray menu, and hot keys another program holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/window_apply.h"
#include "dialogs/progress_dlg.h"
#include "file/module_path.h"
#include "html/html_layout.h"
#include "html/html_node.h"
#include "html/html_view.h"
#include "main_window/file_problems.h"
#include "main_window/hot_keys.h"
#include "main_window/jump_list.h"
#include "main_window/main_dlg.h"
#include "main_window/taskbar_button.h"
#include "main_window/tray_icon.h"
#include "main_window/tray_menu.h"
#include "modal_dialog_answer.h"
#include "engine/plugin_manager.h"
#include "registered_service.h"
#include "scripted_service.h"
#include "screenshot.h"
#include "engine/profile_list.h"
#include "resources/ui_resources.h"
#include "engine/settings_store.h"
#include "engine/skin_table.h"
#include "temp_dir.h"
#include "ui_probe.h"
#include "screenshot.h"
#include "os/handle.h"
#include "os/reg_key.h"
#include "greeting_profiles.h"
#include "test_plugin_files.h"
#include "paint_wait.h"
#include "screenshot.h"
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

// Keeps what the window asks of its taskbar button, and on which thread.
class RecordingTaskbarButton : public ITaskbarButton {
public:
    struct Call {
        bool busy;
        DWORD thread;
        bool operator==(const Call&) const = default;
    };
    bool SetProgressIndeterminate(HWND) override { return Record(true); }
    bool ClearProgress(HWND) override { return Record(false); }
    std::vector<Call> Calls() {
        std::lock_guard<std::mutex> lock(lock_);
        return calls_;
    }

private:
    bool Record(bool busy) {
        std::lock_guard<std::mutex> lock(lock_);
        calls_.push_back({busy, GetCurrentThreadId()});
        return true;
    }
    std::mutex lock_;
    std::vector<Call> calls_;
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

bool NoApplyRunning() { return static_cast<bool>(ApplyTurn::TryTake()); }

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

    // Profiles A, B and C under ids 0, 1 and 2 in one group, saved.
    void SaveProfilesABC() {
        AddGroups({{0, L"Home"}});
        for (const auto& [id, name] : {std::pair{0, L"A"}, std::pair{1, L"B"}, std::pair{2, L"C"}})
            profiles_.AddProfile(Profile(id, 0, name));
        ASSERT_EQ(profiles_.Save(), 1);
    }
    // Another program reads configs.xml, changes it and saves it, while the window runs.
    void ChangeAsAnotherWriter(const std::function<void(CProfileList&)>& change) {
        CProfileList other;
        ASSERT_EQ(other.Load(dir_.File(L"configs.xml")), 1);
        change(other);
        ASSERT_EQ(other.Save(), 1);
    }
    void AddGroups(std::initializer_list<std::pair<int32_t, const wchar_t*>> groups) {
        for (auto [id, name] : groups) profiles_.AddGroup({id, name});
    }
    void Open(const CLanguageTable* language = nullptr) {
        window_ = std::make_unique<CMainDlg>(
            MainWindowStores{host_, profiles_, backups_, settings_, skins_, language ? *language : english_.Table(),
                             progress_},
            jumpList_, tray_, taskbar_);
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
    // Types the keys with SendInput and runs the messages through the
    // window's filter first, as the program's message loop does.
    void Type(std::initializer_list<WORD> keys) {
        testing::TypeChord(keys);
        const DWORD end = GetTickCount() + 100;
        MSG message;
        do {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (window_->IsWindow() && window_->PreTranslateMessage(message)) continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            Sleep(5);
        } while (static_cast<LONG>(GetTickCount() - end) < 0);
    }
    std::wstring FocusId() const {
        HELEMENT focus = HTMLayoutGetFocusElement(List());
        std::wstring id = Attribute(focus, "id");
        return id.empty() ? L"option " + Attribute(focus, "value") : id;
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
    void DragOntoAnEmptyGroupsHeading(unsigned long languageId, const wchar_t* picture);
    void KeysAfterDeleteNewAndRestore(unsigned long languageId);
    void TrayMenuByKeys(unsigned long languageId, const wchar_t* picture, const wchar_t* captionPicture);
    void RowTipShowsEveryLineWhole(unsigned long languageId, const std::wstring& name, const std::wstring& description,
                                   const wchar_t* picture);
    // Runs `start` and answers the apply's report (caption APPLY_REPORT) with
    // OK once the apply has ended, after saving its picture; the report's
    // text, empty when none came.
    std::wstring AnswerReport(const CLanguageTable& language, const wchar_t* picture, const std::function<void()>& start) {
        std::wstring said;
        bool answered = false;
        std::thread user([&, thread = GetCurrentThreadId(), window = window_->Handle()] {
            // The message box, not the progress window that shows before it.
            const std::wstring caption = language.Translate(L"APPLY_REPORT");
            win::Window box;
            for (int i = 0; i < 500 && (!box.IsWindow() || box.Text() != caption); ++i) {
                box = testing::WaitForDialog(thread, window, 20);
                Sleep(20);
            }
            if (!box.IsWindow()) return;
            said = box.Item(0xFFFF).Text();
            testing::SaveScreenshot(box.Handle(), picture);
            testing::ClickDialogButton(box, IDOK);
            answered = testing::WaitUntilClosed(box);
        });
        start();
        EXPECT_TRUE(PumpUntil([&] { return answered && NoApplyRunning(); }));
        user.join();
        return said;
    }
    std::wstring Title(int32_t id) const {
        const HELEMENT title = First(List(), Option(id) + L" div.title");
        return title ? Text(title) : L"(none)";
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
    RecordingTaskbarButton taskbar_;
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

// The applied mark shows what is applied now: the profile applied, none once
// Restore has undone that apply (also when the list is built again), and the
// next profile applied. The taskbar button shows the progress while each
// apply runs and is cleared after it, always on the window's own thread, whose
// COM apartment the shell's object lives in.
TEST_F(MainWindowTest, TheAppliedMarkShowsWhatIsAppliedNowAndTheTaskbarIsClearedOnTheWindowsThread) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Home"));
    profiles_.AddProfile(Profile(1, 0, L"Office"));
    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"main_window_restored_en.png"}, {&russian.Table(), L"main_window_restored_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        Open(c.language);
        auto marked = [&] {
            std::vector<std::wstring> ids;
            for (int32_t id : {0, 1})
                if (First(List(), Option(id))->HasClass(L"highlited")) ids.push_back(std::to_wstring(id));
            return ids;
        };
        auto apply = [&](int32_t id, bool restore) {
            const size_t applied = AppliedGreetings().size();
            ASSERT_TRUE(window_->StartApply(id, restore));
            ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == applied + 1 && NoApplyRunning(); }));
            Pump();
        };
        apply(1, false);
        EXPECT_EQ(marked(), (std::vector<std::wstring>{L"1"}));
        apply(-1, true);
        EXPECT_EQ(AppliedGreetings().back(), L"as it was");
        EXPECT_EQ(marked(), (std::vector<std::wstring>{})) << "Office's changes are undone";
        window_->Send(WM_ENDSESSION, TRUE);  // the list built again from the store
        EXPECT_EQ(marked(), (std::vector<std::wstring>{}));
        Pump(100);
        EXPECT_TRUE(testing::SaveWindowPicture(List(), c.picture));
        apply(0, false);
        EXPECT_EQ(marked(), (std::vector<std::wstring>{L"0"}));
        window_.reset();
        Pump();
    }
    const DWORD window = GetCurrentThreadId();
    using Call = RecordingTaskbarButton::Call;
    const Call busy{true, window}, cleared{false, window};
    EXPECT_EQ(taskbar_.Calls(), (std::vector<Call>{busy, cleared, busy, cleared, busy, cleared, busy, cleared, busy,
                                                   cleared, busy, cleared}));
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
        const std::wstring said =
            AnswerReport(*c.language, c.picture, [&] { ASSERT_TRUE(window_->StartApply(0, false)); });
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

// "Create profile shortcut" on a name of 1,100 characters writes the whole
// line, where older versions cut it at 1,023 bytes and so named another profile.
TEST_F(MainWindowTest, TheShortcutCommandWritesALongNameWhole) {
    AddGroups({{0, L"Home"}});
    const std::wstring name(1100, L'a');
    profiles_.AddProfile(Profile(0, 0, name));
    profiles_.AddProfile(Profile(1, 0, std::wstring(1015, L'a')));
    Open();
    Select(0);
    const std::wstring path = dir_.File(L"long.vxp");
    AnswerCommand(*window_, ID_PROFILE_CREATE_SHORTCUT, [&](HWND dialog) {
        SetWindowTextW(GetDlgItem(dialog, testing::kFileNameBox), path.c_str());
    });
    EXPECT_EQ(testing::ReadBytes(path), "-apply \"" + std::string(1100, 'a') + "\"");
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

// Of two profiles of one name, the one chosen is applied and stamped, from
// the list, from its tray item and by its hot key.
TEST_F(MainWindowTest, TheSecondOfTwoSameNamedProfilesIsAppliedFromTheListTheTrayAndItsHotKey) {
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Twin"));
    PROFILE_PARAMS second = Profile(1, 0, L"Twin", VK_F11, HOTKEYF_CONTROL | HOTKEYF_ALT);
    second.plugins = Profile(1, 0, L"second twin").plugins;
    profiles_.AddProfile(second);
    ASSERT_EQ(profiles_.Save(), 1);
    Open();

    const std::function<void()> ways[] = {
        [&] { DoubleClick(List(), CentreOf(Option(1) + L" div.title")); },
        [&] { window_->Send(WM_COMMAND, kTrayCommandBase + 1); },
        [&] { window_->Send(WM_HOTKEY, kHotKeyIdBase + 1); },
    };
    for (size_t i = 0; i < std::size(ways); ++i) {
        ways[i]();
        ASSERT_TRUE(PumpUntil([&] { return AppliedGreetings().size() == i + 1 && NoApplyRunning(); }));
        EXPECT_EQ(AppliedGreetings().back(), L"second twin") << i;
    }
    CProfileList saved;
    ASSERT_EQ(saved.Load(dir_.File(L"configs.xml")), 1);
    PROFILE_PARAMS first, stamped;
    ASSERT_TRUE(saved.GetProfile(0, first) && saved.GetProfile(1, stamped));
    EXPECT_EQ(first.hits, 0u);
    EXPECT_EQ(stamped.hits, 3u);
    EXPECT_TRUE(First(List(), Option(1))->HasClass(L"highlited"));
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

// The service took the SYSTEM part and answered nothing (count 0): the window
// says so as for a service not reached, in its language. A profile whose id
// is below 0 gets its SYSTEM part: the id reaches the service as a value.
TEST_F(MainWindowTest, ASystemPartTheServiceRefusesIsReportedAndANegativeIdReachesTheService) {
    testing::InstallTestPlugin(plugins_, L"sys", "<answers><pid>{5A000000-0000-4000-8000-000000000002}</pid>"
                                                 "<run_as>1</run_as></answers>");
    host_.LoadPlugins(plugins_, settings_);
    // Refuses Office (as the real service refuses a request it cannot carry
    // out) and applies the others' part.
    testing::ScriptedService service([](const std::wstring& request) {
        testing::ScriptedAnswer answer;
        if (request.find(L"\"Office\"") == std::wstring::npos) answer.reply = L"";
        return answer;
    });
    host_.SetServiceEndpoint(service.Endpoint());
    AddGroups({{0, L"Home"}});
    for (const auto& [id, name] : {std::pair{0, L"Office"}, std::pair{-5, L"Below"}}) {
        PROFILE_PARAMS profile = Profile(id, 0, name);
        profile.plugins.insert(profile.plugins.rfind(L"</plugins>"),
                               L"<plugin><pid>{5A000000-0000-4000-8000-000000000002}</pid><enabled>1</enabled></plugin>");
        profiles_.AddProfile(profile);
    }
    ASSERT_EQ(profiles_.Save(), 1);

    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"service_refused.png"}, {&russian.Table(), L"service_refused_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        Open(c.language);
        const std::wstring said =
            AnswerReport(*c.language, c.picture, [&] { ASSERT_TRUE(window_->StartApply(0, false)); });
        EXPECT_NE(said.find(c.language->Translate(L"SERVICE_REFUSED")), std::wstring::npos) << said;
        window_.reset();
        Pump();
    }
    Open();
    ASSERT_TRUE(window_->StartApply(-5, false));
    ASSERT_TRUE(PumpUntil(NoApplyRunning));
    Pump(100);
    ASSERT_FALSE(service.Requests().empty());
    EXPECT_EQ(service.Requests().back(),
              L"-apply \"Below\" -id \"-5\" -config \"" + dir_.File(L"configs.xml") + L"\"");
    EXPECT_EQ(AppliedGreetings(), (std::vector<std::wstring>{L"Office", L"Office", L"Below"}));
}

// Answers, from a helper thread, the dialogs that `action` makes this thread
// show one after another; each step is given its dialog and names the button.
size_t AnswerDialogsDuring(HWND main, const std::function<void()>& action,
                           const std::vector<std::function<int(const win::Window&)>>& steps) {
    size_t answered = 0;
    std::thread user([&, thread = GetCurrentThreadId()] {
        for (const auto& step : steps) {
            win::Window dialog = testing::WaitForDialog(thread, main);
            if (!dialog) return;
            testing::ClickDialogButton(dialog, step(dialog));
            if (!testing::WaitUntilClosed(dialog)) return;
            ++answered;
        }
    });
    action();
    user.join();
    return answered;
}

// The picture of a message box the test's thread shows, once the box has
// painted (WM_PAINT sent paints before its answer comes).
void SaveBoxPicture(HWND box, const wchar_t* picture) {
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    const auto paint = [](HWND window, LPARAM) WINAPI -> BOOL {
        DWORD_PTR painted = 0;
        SendMessageTimeoutW(window, WM_PAINT, 0, 0, SMTO_BLOCK, 5000, &painted);
        return TRUE;
    };
    paint(box, 0);
    EnumChildWindows(box, paint, 0);
    EXPECT_TRUE(testing::SaveScreenshot(box, picture));
}

// A visible window of the thread with that caption, waited for; empty when none came in time.
win::Window WaitForWindowTitled(DWORD thread, const std::wstring& caption) {
    struct Search {
        const std::wstring* caption;
        HWND found = nullptr;
    } search{&caption};
    const DWORD end = GetTickCount() + 10000;
    while (!search.found && static_cast<LONG>(end - GetTickCount()) > 0) {
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM context) WINAPI -> BOOL {
                auto* search = reinterpret_cast<Search*>(context);
                wchar_t text[256] = L"";
                GetWindowTextW(window, text, 256);
                if (!IsWindowVisible(window) || *search->caption != text) return TRUE;
                search->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.found) Sleep(20);
    }
    return win::Window(search.found);
}

// As AnswerDialogsDuring, for message boxes of that caption (other windows
// of the thread, the progress window say, may show meanwhile).
size_t AnswerBoxesDuring(const std::wstring& caption, const std::function<void()>& action,
                         const std::vector<std::function<int(const win::Window&)>>& steps) {
    size_t answered = 0;
    std::thread user([&, thread = GetCurrentThreadId()] {
        for (const auto& step : steps) {
            win::Window box = WaitForWindowTitled(thread, caption);
            if (!box) return;
            testing::ClickDialogButton(box, step(box));
            if (!testing::WaitUntilClosed(box)) return;
            ++answered;
        }
    });
    action();
    user.join();
    return answered;
}

// configs.xml held open by another program that lets others only read it (a
// backup, sync or search program): the window's Edit and Delete are told at
// once, with the file and why, kept in the window, and tried again; at exit
// the user is told again and may try again, which writes them once the file
// is let go.
TEST_F(MainWindowTest, SavesTheHeldFileCannotTakeAreToldKeptAndWrittenOnceItIsFree) {
    SaveProfilesABC();
    const std::wstring path = dir_.File(L"configs.xml");
    const std::string before = testing::ReadBytes(path);
    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"profiles_not_saved_en.png"}, {&russian.Table(), L"profiles_not_saved_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        ASSERT_EQ(profiles_.Load(path), 1);
        Open(c.language);
        HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        std::vector<std::wstring> said;
        bool pictured = false;  // the first message, told at the time of the Edit
        const auto tell = [&](int button) {
            return [&, button](const win::Window& box) {
                said.push_back(box.Item(0xFFFF).Text());
                if (!std::exchange(pictured, true)) SaveBoxPicture(box.Handle(), c.picture);
                return button;
            };
        };
        Select(0);
        EXPECT_EQ(AnswerDialogsDuring(window_->Handle(), [&] { window_->Send(WM_COMMAND, ID_PROFILE_EDIT); },
                                      {[](const win::Window& dialog) {
                                           SetWindowTextW(uitest::FindControl(dialog.Handle(), IDC_PROFILE_DESCRIPTION),
                                                          L"by the window");
                                           return IDOK;
                                       },
                                       tell(IDOK)}),
                  2u);
        Select(1);
        EXPECT_EQ(AnswerDialogsDuring(window_->Handle(), [&] { window_->Send(WM_COMMAND, ID_PROFILE_DELETE); },
                                      {[](const win::Window&) { return IDYES; }, tell(IDOK)}),
                  2u);
        // Log-off saves too: told the same way.
        EXPECT_EQ(AnswerBoxesDuring(c.language->Translate(L"FILE_NOT_SAVED_CAPTION"),
                                    [&] { window_->Send(WM_ENDSESSION, TRUE, 0); }, {tell(IDOK)}),
                  1u);
        const std::wstring kept = c.language->Translate(L"CHANGE_KEPT_UNSAVED");
        ASSERT_EQ(said.size(), 3u);
        for (const std::wstring& text : said) {
            EXPECT_NE(text.find(L"configs.xml"), std::wstring::npos) << "the file";
            EXPECT_NE(text.find(c.language->Translate(L"SAVE_FAILED_IN_USE")), std::wstring::npos) << "why";
            EXPECT_NE(text.find(kept), std::wstring::npos) << "what became of the change";
        }
        EXPECT_EQ(testing::ReadBytes(path), before) << "nothing written";
        // B deleted in the window, whose log-off save renumbered the rest.
        EXPECT_EQ(Title(0), L"A");
        EXPECT_EQ(Title(1), L"C");
        EXPECT_EQ(First(List(), Option(2)), nullptr);
        PROFILE_PARAMS a;
        ASSERT_TRUE(profiles_.GetProfile(0, a));
        EXPECT_EQ(a.description, L"by the window");

        // At exit, still held: told; tried again once the holder let it go.
        said.clear();
        EXPECT_EQ(AnswerBoxesDuring(c.language->Translate(L"FILE_NOT_SAVED_CAPTION"), [&] { AskToExit(); },
                                      {tell(IDRETRY), [&](const win::Window& box) {
                                           said.push_back(box.Item(0xFFFF).Text());
                                           CloseHandle(holder);
                                           return IDRETRY;
                                       }}),
                  2u);
        ASSERT_EQ(said.size(), 2u);
        EXPECT_NE(said[0].find(c.language->Translate(L"CHANGES_NOT_SAVED_AT_EXIT")), std::wstring::npos);
        EXPECT_EQ(Saved(), (SavedProfiles{{0, {L"A", 0}}, {1, {L"C", 0}}})) << "written at the second try";
        CProfileList saved;
        PROFILE_PARAMS savedA;
        ASSERT_EQ(saved.Load(path), 1);
        ASSERT_TRUE(saved.GetProfile(0, savedA));
        EXPECT_EQ(savedA.description, L"by the window");
        window_.reset();
        Pump();
        ASSERT_TRUE(testing::WriteBytes(path, before));
    }
}

// On a disk without room (a small one the test fills), the window's Edit and
// Delete are told with that reason and kept; at exit the user is told again,
// and the changes are written once there is room. The profiles are the
// store's first (the file is not there yet): Wine replaces a file on another
// file system than its temporary folder's by a copy across them, which fails.
TEST_F(MainWindowTest, SavesOnAFullDiskAreToldKeptAndWrittenOnceThereIsRoom) {
    const std::wstring disk = VX_SMALL_DISK;
    ASSERT_NE(GetFileAttributesW(disk.c_str()), INVALID_FILE_ATTRIBUTES) << "the small disk is there";
    for (const wchar_t* name : {L"configs.xml", L"filler"}) DeleteFileW((disk + name).c_str());
    const std::wstring path = disk + L"configs.xml";
    profiles_.Load(path);
    AddGroups({{0, L"Home"}});
    for (const auto& [id, name] : {std::pair{0, L"A"}, std::pair{1, L"B"}, std::pair{2, L"C"}})
        profiles_.AddProfile(Profile(id, 0, name));
    // The rest of the disk taken up.
    const std::wstring filler = disk + L"filler";
    {
        win::Handle file(CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file);
        const std::string chunk(4096, 'x');
        DWORD written = 0;
        for (DWORD size : {4096u, 1u})
            while (WriteFile(file.Get(), chunk.data(), size, &written, nullptr) && written == size) {}
    }
    Open();
    std::vector<std::wstring> said;
    const auto tell = [&](int button) {
        return [&, button](const win::Window& box) {
            said.push_back(box.Item(0xFFFF).Text());
            return button;
        };
    };
    Select(0);
    EXPECT_EQ(AnswerDialogsDuring(window_->Handle(), [&] { window_->Send(WM_COMMAND, ID_PROFILE_EDIT); },
                                  {[](const win::Window& dialog) {
                                       SetWindowTextW(uitest::FindControl(dialog.Handle(), IDC_PROFILE_DESCRIPTION),
                                                      L"by the window");
                                       return IDOK;
                                   },
                                   tell(IDOK)}),
              2u);
    Select(1);
    EXPECT_EQ(AnswerDialogsDuring(window_->Handle(), [&] { window_->Send(WM_COMMAND, ID_PROFILE_DELETE); },
                                  {[](const win::Window&) { return IDYES; }, tell(IDOK)}),
              2u);
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing written";
    EXPECT_EQ(AnswerBoxesDuring(english_.Table().Translate(L"FILE_NOT_SAVED_CAPTION"), [&] { AskToExit(); },
                                {tell(IDRETRY), [&](const win::Window& box) {
                                     said.push_back(box.Item(0xFFFF).Text());
                                     DeleteFileW(filler.c_str());  // room again
                                     return IDRETRY;
                                 }}),
              2u);
    ASSERT_EQ(said.size(), 4u);
    for (const std::wstring& text : said)
        EXPECT_NE(text.find(english_.Table().Translate(L"SAVE_FAILED_DISK_FULL")), std::wstring::npos) << text;
    EXPECT_NE(said[0].find(english_.Table().Translate(L"CHANGE_KEPT_UNSAVED")), std::wstring::npos);
    EXPECT_NE(said[2].find(english_.Table().Translate(L"CHANGES_NOT_SAVED_AT_EXIT")), std::wstring::npos);

    CProfileList saved;
    ASSERT_EQ(saved.Load(path), 1);
    std::vector<std::pair<std::wstring, std::wstring>> profiles;
    for (auto it = saved.ProfilesBegin(); it != saved.ProfilesEnd(); ++it)
        profiles.emplace_back(it->second.name, it->second.description);
    EXPECT_EQ(profiles, (std::vector<std::pair<std::wstring, std::wstring>>{{L"A", L"by the window"}, {L"C", L""}}));
    DeleteFileW(path.c_str());
}

// Why a save failed, as the user reads it: a full disk, a file another
// program holds or the user made read-only, and any other error by its number.
TEST_F(MainWindowTest, ASaveFailureSaysWhyInTheUsersWords) {
    const struct {
        ProfileFileStatus status;
        unsigned long error;
        const wchar_t* key;
    } cases[] = {
        {ProfileFileStatus::NotWritten, ERROR_DISK_FULL, L"SAVE_FAILED_DISK_FULL"},
        {ProfileFileStatus::NotWritten, ERROR_HANDLE_DISK_FULL, L"SAVE_FAILED_DISK_FULL"},
        {ProfileFileStatus::NotWritten, ERROR_SHARING_VIOLATION, L"SAVE_FAILED_IN_USE"},
        {ProfileFileStatus::InUse, 0, L"SAVE_FAILED_IN_USE"},
        {ProfileFileStatus::ReadOnly, ERROR_FILE_READ_ONLY, L"SAVE_FAILED_READ_ONLY"},
        {ProfileFileStatus::NotWritten, ERROR_ACCESS_DENIED, L"SAVE_FAILED_DENIED"},
        {ProfileFileStatus::NotWritten, ERROR_PATH_NOT_FOUND, L"SAVE_FAILED_NO_FOLDER"},
        {ProfileFileStatus::Folder, 0, L"SAVE_FAILED_FOLDER"},
    };
    ShippedLanguage russian(1049);
    for (const CLanguageTable* language : {&english_.Table(), &russian.Table()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::PrintToString(std::wstring(c.key)));
            const std::wstring reason = SaveFailureReason(*language, c.status, c.error);
            EXPECT_EQ(reason, language->Translate(c.key));
            EXPECT_FALSE(reason.empty());
        }
        EXPECT_NE(SaveFailureReason(*language, ProfileFileStatus::NotWritten, 1234).find(L"1234"), std::wstring::npos);
    }
}

// A configs.xml, backups.xml or settings.xml that cannot be read is set aside
// at start and the window says so, with its new name; a configs.xml whose
// document type only names the root is simply read.
TEST_F(MainWindowTest, FilesThatCannotBeReadAreToldAtStartWithTheirNewNames) {
    ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"files_set_aside_en.png"}, {&russian.Table(), L"files_set_aside_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        for (const wchar_t* name : {L"configs.xml", L"settings.xml"}) {
            ASSERT_TRUE(testing::WriteBytes(dir_.File(name), "not <xml"));
        }
        settings_.Load(dir_.File(L"settings.xml"));
        EXPECT_EQ(profiles_.Load(dir_.File(L"configs.xml")), 0);
        std::wstring said;
        EXPECT_EQ(AnswerBoxesDuring(c.language->Translate(L"FILE_NOT_READ_CAPTION"), [&] {
                      Open(c.language);
                      PumpUntil([&] { return !said.empty(); });
                  },
                                      {[&](const win::Window& box) {
                                          said = box.Item(0xFFFF).Text();
                                          SaveBoxPicture(box.Handle(), c.picture);
                                          return IDOK;
                                      }}),
                  1u);
        const std::vector<std::wstring> aside = testing::FindFiles(dir_.File(L"*.unreadable-*"));
        ASSERT_EQ(aside.size(), 2u);
        for (const std::wstring& name : aside) {
            EXPECT_NE(said.find(name), std::wstring::npos) << "the new name";
            EXPECT_EQ(testing::ReadBytes(dir_.File(name.c_str())), "not <xml") << "kept as it was";
            DeleteFileW(dir_.File(name.c_str()).c_str());
        }
        EXPECT_EQ(GetFileAttributesW(dir_.File(L"configs.xml").c_str()), INVALID_FILE_ATTRIBUTES);
        window_.reset();
        Pump();
        settings_.Load(dir_.File(L"settings.xml"));
    }

    SaveProfilesABC();
    std::string bytes = testing::ReadBytes(dir_.File(L"configs.xml"));
    bytes.insert(bytes.find(testing::Utf16Bytes(L"<profiles>")), testing::Utf16Bytes(L"<!DOCTYPE profiles>\n"));
    ASSERT_TRUE(testing::WriteBytes(dir_.File(L"configs.xml"), bytes));
    ASSERT_EQ(profiles_.Load(dir_.File(L"configs.xml")), 1);
    EXPECT_EQ(profiles_.GetProfileCount(), 3u);
    Open();
    Pump(200);
    EXPECT_FALSE(testing::WaitForDialog(GetCurrentThreadId(), window_->Handle(), 500)) << "nothing to tell";
    EXPECT_EQ(Title(2), L"C");
    EXPECT_TRUE(testing::FindFiles(dir_.File(L"*.unreadable-*")).empty());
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

// A plug-in's message of a megabyte without a space: the box after the apply
// stays within the screen's work area, its text broken into lines.
TEST_F(MainWindowTest, TheApplyReportOfAMegabyteLineStaysOnTheScreen) {
    const std::wstring pid(kPid);
    testing::WriteTestPluginAnswers(plugins_, L"a",
                                    "<answers><pid>" + std::string(pid.begin(), pid.end()) +
                                        "</pid><backup><![CDATA[<plugin/>]]></backup><errors>" +
                                        std::string(1024 * 1024, 'W') + "</errors></answers>");
    AddGroups({{0, L"Home"}});
    profiles_.AddProfile(Profile(0, 0, L"Office"));
    Open();
    RECT box{}, work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::wstring said;
    AnswerBoxesDuring(english_.Table().Translate(L"APPLY_REPORT"), [&] {
        ASSERT_TRUE(window_->StartApply(0, false));
        PumpUntil([&] { return !said.empty() && NoApplyRunning(); });
    },
                        {[&](const win::Window& shown) {
                            said = shown.Item(0xFFFF).Text();
                            GetWindowRect(shown.Handle(), &box);
                            SaveBoxPicture(shown.Handle(), L"apply_report_long_line.png");
                            return IDOK;
                        }});
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.find(L"WWWW"), std::wstring::npos);
    EXPECT_GE(box.left, work.left);
    EXPECT_LE(box.right, work.right) << "box " << box.left << ".." << box.right;
    EXPECT_GE(box.top, work.top);
    EXPECT_LE(box.bottom, work.bottom);
}

}  // namespace
}  // namespace vx
