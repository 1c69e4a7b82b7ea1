#pragma once
// The main window on the shipped Default skin, with a test plug-in behind
// the profiles: its fixture, the recording fakes of the shell pieces it drives,
// and the helpers that several of its tests share.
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
#include "os/handle.h"
#include "os/reg_key.h"
#include "greeting_profiles.h"
#include "test_plugin_files.h"
#include "paint_wait.h"
#include "ui_test_support.h"

namespace vx::main_window_test {

using namespace vx::uitest;

inline constexpr wchar_t kPid[] = L"{0A000000-0000-4000-8000-000000000001}";

class RecordingJumpList : public IJumpList {
public:
    bool SetAppID(const std::wstring& applicationId) override {
        appId = applicationId;
        return true;
    }
    // Refuses as many lists as `refusals` says first, as a shell not ready yet does.
    bool Rebuild(const JumpListTasks& tasks) override {
        ++rebuilds;
        if (refusals > 0) {
            --refusals;
            return false;
        }
        last = tasks.All();
        return true;
    }
    std::wstring appId;
    std::vector<JUMP_LIST_TASK> last;  // the tasks of the last list taken
    int rebuilds = 0;  // lists asked for, taken or refused
    int refusals = 0;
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

inline PROFILE_PARAMS Profile(int32_t id, int32_t group, const std::wstring& name, uint16_t key = 0, uint16_t mod = 0) {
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

inline bool NoApplyRunning() { return static_cast<bool>(ApplyTurn::TryTake()); }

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
    void SelectionKeptThroughSettings(unsigned long languageId);
    void TrayMenuByKeys(unsigned long languageId, const wchar_t* picture, const wchar_t* captionPicture);
    void TrayMenuReachesTheLastOfManyProfiles(unsigned long languageId, const wchar_t* name, const wchar_t* picture);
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

// Runs the window's command, whose modal dialog a helper thread fills and confirms.
inline void AnswerCommand(win::Window& window, UINT command, const std::function<void(HWND dialog)>& fill, int button = IDOK) {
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

inline void SaveBoxPicture(HWND box, const wchar_t* picture) { EXPECT_TRUE(SavePaintedPicture(box, picture)); }

// A visible window of the thread with that caption, waited for; empty when none came in time.
inline win::Window WaitForWindowTitled(DWORD thread, const std::wstring& caption) {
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
inline size_t AnswerBoxesDuring(const std::wstring& caption, const std::function<void()>& action,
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
}  // namespace vx::main_window_test
