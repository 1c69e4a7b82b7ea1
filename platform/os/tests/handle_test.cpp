// The kernel handle owner: both failure values mean no handle, a handle is
// closed exactly once whoever ends up holding it, and events and threads made
// through it work.
#include <gtest/gtest.h>

#include <windows.h>

#include <utility>

#include "os/handle.h"

using vx::win::Handle;

namespace {

// True while the handle still names an open object of this process.
bool IsOpenHandle(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(Handle, TakesNullAndInvalidHandleValueAlikeAsNone) {
    for (HANDLE none : {HANDLE{nullptr}, INVALID_HANDLE_VALUE}) {
        Handle handle(none);
        EXPECT_FALSE(handle);
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_TRUE(handle.Close()) << "nothing held is nothing to fail on";
    }
    // A failed open answers INVALID_HANDLE_VALUE, and its last error stays readable.
    Handle missing(CreateFileW(L"C:\\no such folder\\none.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(Handle, ClosesOnceWhereverItIsMoved) {
    HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(raw, nullptr);
    {
        Handle first(raw);
        Handle second(std::move(first));
        EXPECT_FALSE(first);
        Handle third;
        third = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_EQ(third.Get(), raw);
        EXPECT_TRUE(IsOpenHandle(raw));
    }
    EXPECT_FALSE(IsOpenHandle(raw));

    Handle held = vx::win::MakeEvent(true);
    HANDLE replaced = held.Get();
    held.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_FALSE(IsOpenHandle(replaced));
    EXPECT_TRUE(held);
}

DWORD WINAPI SignalEvent(void* event) { return SetEvent(static_cast<HANDLE>(event)) ? 7 : 0; }

TEST(Handle, EventsAndThreads) {
    const Handle manual = vx::win::MakeEvent(true);
    const Handle signaled = vx::win::MakeEvent(false, true);
    ASSERT_TRUE(manual && signaled);
    EXPECT_EQ(WaitForSingleObject(signaled.Get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(signaled.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "it resets by the wait";

    const Handle thread = vx::win::StartThread(SignalEvent, manual.Get());
    ASSERT_TRUE(thread);
    ASSERT_EQ(WaitForSingleObject(thread.Get(), 5000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(thread.Get(), &exitCode));
    EXPECT_EQ(exitCode, 7u);
    EXPECT_EQ(WaitForSingleObject(manual.Get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual.Get(), 0), WAIT_OBJECT_0) << "it stays set until reset";
}

}  // namespace
