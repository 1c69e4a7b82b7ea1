/*
 * Checks CSingleInstance with probe windows that answer kSingleInstanceMessage with a value kept
 * in their user data. The instance that owns the named mutex reports not running and asks no
 * window. A later instance reports running, and only the window whose answer equals the message is
 * restored from minimized. The second test does the same through the process-wide instance made by
 * CreateSingleInstance and freed by DestroySingleInstance.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/single_instance.h"

using namespace vx;

namespace {

// A top-level window that answers the single-instance message with the value
// kept in its user data.
LRESULT CALLBACK AnsweringProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSingleInstanceMessage) return GetWindowLongPtrW(window, GWLP_USERDATA);
    return DefWindowProcW(window, message, wParam, lParam);
}

class AnsweringWindow {
public:
    explicit AnsweringWindow(LRESULT answer) {
        // The class is registered once per process by the static's initializer, however many
        // probes are built.
        static const ATOM windowClass = [] {
            WNDCLASSW c{};
            c.lpfnWndProc = AnsweringProcedure;
            c.hInstance = GetModuleHandleW(nullptr);
            c.lpszClassName = L"VxSingleInstanceProbe";
            return RegisterClassW(&c);
        }();
        window_ = CreateWindowExW(0, MAKEINTATOM(windowClass), L"probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                  100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, answer);
        ShowWindow(window_, SW_MINIMIZE);
    }
    ~AnsweringWindow() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }

private:
    HWND window_;
};

// The process id keeps the mutex name apart from other test processes running at the same time.
std::wstring UniqueMutexName() { return L"VX_TEST_" + std::to_wstring(GetCurrentProcessId()); }

}  // namespace

TEST(SingleInstance, TheSecondFindsTheWindowThatAnswersWithTheMessageAndRestoresIt) {
    AnsweringWindow runningInstance(kSingleInstanceMessage);
    AnsweringWindow stranger(kSingleInstanceMessage + 1);  // another program that knows the message
    ASSERT_TRUE(IsIconic(runningInstance.Handle()));

    CSingleInstance first(kSingleInstanceMessage, UniqueMutexName());
    EXPECT_EQ(first.IsAlreadyRunning(), 0);
    EXPECT_TRUE(IsIconic(runningInstance.Handle())) << "the owner of the mutex asks no window";

    CSingleInstance second(kSingleInstanceMessage, UniqueMutexName());
    EXPECT_EQ(second.IsAlreadyRunning(), 1);
    EXPECT_FALSE(IsIconic(runningInstance.Handle()));
    EXPECT_TRUE(IsIconic(stranger.Handle())) << "a window answering another value is passed over";
}

TEST(SingleInstance, TheMutexGoesWithTheProcessInstance) {
    // 0 when no process-wide instance exists yet.
    EXPECT_EQ(DestroySingleInstance(), 0);
    CreateSingleInstance(kSingleInstanceMessage, UniqueMutexName());
    ASSERT_TRUE(GetSingleInstance());
    EXPECT_EQ(GetSingleInstance()->IsAlreadyRunning(), 0);
    EXPECT_EQ(CSingleInstance(kSingleInstanceMessage, UniqueMutexName()).IsAlreadyRunning(), 1);
    EXPECT_EQ(DestroySingleInstance(), 1);
    EXPECT_EQ(GetSingleInstance(), nullptr);
    // Once the process-wide instance is destroyed, a new instance reports not running.
    EXPECT_EQ(CSingleInstance(kSingleInstanceMessage, UniqueMutexName()).IsAlreadyRunning(), 0);
}
