/*
 * Checks that CInteractiveDesktop puts its thread on the WinSta0 station's Default desktop, and
 * that Restore returns the thread to the station and desktop it had before, twenty times over.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "interactive_desktop.h"

using namespace vx;

namespace {

// The size is passed in bytes, and on failure the zeroed buffer yields an empty name.
std::wstring ObjectName(HANDLE object) {
    wchar_t name[256] = {};
    DWORD needed = 0;
    GetUserObjectInformationW(object, UOI_NAME, name, sizeof name, &needed);
    return name;
}

}  // namespace

// Each request switches to the interactive desktop and back; nothing stays switched or open.
TEST(InteractiveDesktop, SwitchesAndSetsBackEveryTime) {
    // Runs on a thread of its own, so the desktop changes are made on that thread and not on the
    // test runner's.
    std::thread worker([] {
        const HWINSTA station = GetProcessWindowStation();
        const HDESK desktop = GetThreadDesktop(GetCurrentThreadId());
        for (int request = 0; request < 20; ++request) {
            CInteractiveDesktop interactive;
            ASSERT_TRUE(interactive.IsActive());
            EXPECT_EQ(ObjectName(GetProcessWindowStation()), L"WinSta0");
            EXPECT_EQ(ObjectName(GetThreadDesktop(GetCurrentThreadId())), L"Default");
            EXPECT_NE(GetThreadDesktop(GetCurrentThreadId()), desktop) << "a handle of its own";
            EXPECT_TRUE(interactive.Restore()) << "set back and closed";
            EXPECT_EQ(GetProcessWindowStation(), station);
            EXPECT_EQ(GetThreadDesktop(GetCurrentThreadId()), desktop);
            EXPECT_TRUE(interactive.Restore()) << "nothing left to do";
        }
    });
    worker.join();
}
