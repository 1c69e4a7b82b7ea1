// The main window in its first form: a plain top-level window with the
// messages that other instances send it. The profile list, tray icon, hot keys
// and dialogs come in with the skinned window.
#include "main_window.h"

#include "single_instance.h"
#include "wtl/message_loop.h"
#include "wtl/window_impl.h"

namespace vx {
namespace {

// Sent by another process to end the program; the answer is this process's id.
constexpr UINT kExitMessage = 35559;

class CMainDlg : public win::WindowImpl {
public:
    bool ProcessWindowMessage(win::Message& m) override {
        switch (m.id) {
        case kSingleInstanceMessage:
            OnOpen();
            return m.Handled(kSingleInstanceMessage);
        case kExitMessage:
            PostMessageW(m.window, WM_CLOSE, 0, 0);
            return m.Handled(GetCurrentProcessId());
        case WM_DESTROY:
            PostQuitMessage(0);
            return m.Handled();
        }
        return false;
    }

protected:
    win::WindowClass GetWindowClass() const override {
        return win::WindowClass{L"VeltrixMainWindow", nullptr, 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)};
    }

private:
    // A second start asks for the window: it shows, restored, in front.
    void OnOpen() {
        if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
        else ShowWindow(Handle(), SW_SHOW);
        SetForegroundWindow(Handle());
    }
};

}  // namespace

int RunMainWindow(win::AppModule& module) {
    win::MessageLoop loop;
    module.AddMessageLoop(&loop);
    CMainDlg window;
    RECT rect{100, 100, 580, 460};
    int exitCode = 0;
    if (window.Create(nullptr, rect, WS_OVERLAPPEDWINDOW, 0, 0, L"Veltrix")) {
        ShowWindow(window.Handle(), SW_SHOW);
        exitCode = loop.Run();
    }
    module.RemoveMessageLoop();
    return exitCode;
}

}  // namespace vx
