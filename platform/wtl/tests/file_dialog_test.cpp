// The common file dialogs, answered by a helper thread that types a name into
// the dialog and presses its buttons.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "temp_dir.h"
#include "ui_probe.h"
#include "wtl/file_dialog.h"
#include "wtl/window.h"

using namespace vx::win;
using namespace vx::testing;

namespace {

constexpr int kFileNameBox = 0x47C;  // the dialog's file name field

// Waits for the thread's file dialog; types the name (when given) and presses
// OK, or presses Cancel.
class DialogAnswerer {
public:
    explicit DialogAnswerer(const wchar_t* name) {
        DWORD threadId = ::GetCurrentThreadId();
        std::wstring typed = name == nullptr ? L"" : name;
        bool cancel = name == nullptr;
        worker_ = std::thread([this, threadId, typed, cancel] {
            for (int i = 0; i < 100; ++i) {
                HWND dialog = FindThreadWindow(threadId, L"#32770");
                if (dialog != nullptr) {
                    title_ = Window(dialog).Text();
                    if (!cancel) ::SetDlgItemTextW(dialog, kFileNameBox, typed.c_str());
                    ::PostMessageW(dialog, WM_COMMAND, cancel ? IDCANCEL : IDOK, 0);
                    return;
                }
                ::Sleep(50);
            }
        });
    }
    ~DialogAnswerer() {
        if (worker_.joinable()) worker_.join();
    }
    // The dialog's title, once the answer has been given.
    std::wstring Title() {
        if (worker_.joinable()) worker_.join();
        return title_;
    }

private:
    std::wstring title_;
    std::thread worker_;
};

}  // namespace

TEST(FileDialog, SaveAddsTheDefaultExtensionInTheInitialFolder) {
    TempDir folder;
    FileDialogOptions options;
    options.filter = L"VX Profiles (*.vxp)|*.vxp|";
    options.defaultExtension = L".vxp";
    options.title = L"Create shortcut";
    options.initialFolder = folder.Path().substr(0, folder.Path().size() - 1);
    options.flags = OFN_OVERWRITEPROMPT;

    Watchdog watchdog(10000);
    DialogAnswerer answerer(L"office");
    std::wstring path;
    ASSERT_TRUE(ChooseFileToSave(nullptr, options, path));
    EXPECT_EQ(answerer.Title(), L"Create shortcut");
    EXPECT_EQ(_wcsicmp(path.c_str(), folder.File(L"office.vxp").c_str()), 0) << path.c_str();
    EXPECT_FALSE(watchdog.Fired());
}

TEST(FileDialog, CancellingOpenLeavesThePathAlone) {
    FileDialogOptions options;
    options.filter = L"Images (*.png)|*.png|All files (*.*)|*.*|";
    options.defaultExtension = L".png";
    options.flags = OFN_PATHMUSTEXIST;

    Watchdog watchdog(10000);
    DialogAnswerer answerer(nullptr);
    std::wstring path = L"unchanged";
    EXPECT_FALSE(ChooseFileToOpen(nullptr, options, path));
    EXPECT_EQ(path, L"unchanged");
    EXPECT_FALSE(watchdog.Fired());
}
