// The message loop: filters in order, idle handlers when the queue runs
// empty, lists changed while they are walked, and the module's loop registry.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>
#include <vector>

#include "wtl/app_module.h"
#include "wtl/message_loop.h"
#include "wtl/window_impl.h"

using namespace vx::win;

namespace {

// Application-range ids that only these tests post. The window and the filters ignore everything
// outside kFirst..kThird, so system messages the loop also pumps never reach the recorded lists.
constexpr UINT kFirst = WM_APP + 10;
constexpr UINT kSecond = WM_APP + 11;
constexpr UINT kThird = WM_APP + 12;

// Records each test message that reaches window dispatch, which means no filter took it.
class RecordingWindow : public WindowImpl {
public:
    std::vector<UINT> dispatched;
    bool ProcessWindowMessage(Message& m) override {
        if (m.id < kFirst || m.id > kThird) return false;
        dispatched.push_back(m.id);
        return m.Handled();
    }
};

// Sees every message; takes the one it is given.
class RecordingFilter : public MessageFilter {
public:
    explicit RecordingFilter(UINT takes) : takes_(takes) {}
    std::vector<UINT> seen;
    MessageLoop* loop = nullptr;
    MessageFilter* removes = nullptr;

    // Records each test message it is asked about, may remove another filter while the loop walks
    // its list, and takes only the id given at construction. A takes_ of 0 matches none of the
    // test ids, so such a filter takes nothing.
    bool PreTranslateMessage(MSG& message) override {
        if (message.message < kFirst || message.message > kThird) return false;
        seen.push_back(message.message);
        if (removes != nullptr) loop->RemoveMessageFilter(removes);
        return message.message == takes_;
    }

private:
    UINT takes_;
};

// Posts a quit with exit code 3 each time the queue runs empty, so Run returns 3 after the posted
// messages are handled.
class QuitOnIdle : public IdleHandler {
public:
    int calls = 0;
    void OnIdle() override {
        ++calls;
        ::PostQuitMessage(3);
    }
};

}  // namespace

TEST(MessageLoop, FiltersSeeMessagesInOrderAndTheFirstToTakeOneStopsIt) {
    RecordingWindow window;
    ASSERT_NE(window.Create(nullptr, RECT{0, 0, 10, 10}, WS_POPUP), nullptr);
    MessageLoop loop;
    RecordingFilter first(kFirst);
    RecordingFilter second(kSecond);
    QuitOnIdle idle;
    loop.AddMessageFilter(&first);
    loop.AddMessageFilter(&second);
    loop.AddIdleHandler(&idle);
    // Trace: first takes kFirst, so second never sees it. kSecond passes first and is taken by
    // second. kThird is taken by neither and reaches the window.
    for (UINT message : {kFirst, kSecond, kThird}) window.Post(message);

    EXPECT_EQ(loop.Run(), 3);
    EXPECT_EQ(first.seen, (std::vector<UINT>{kFirst, kSecond, kThird}));
    EXPECT_EQ(second.seen, (std::vector<UINT>{kSecond, kThird}));
    EXPECT_EQ(window.dispatched, (std::vector<UINT>{kThird}));
    EXPECT_GE(idle.calls, 1);
}

TEST(MessageLoop, AFilterRemovedWhileTheListIsWalkedIsNotAskedAgain) {
    RecordingWindow window;
    ASSERT_NE(window.Create(nullptr, RECT{0, 0, 10, 10}, WS_POPUP), nullptr);
    MessageLoop loop;
    // Both filters take 0, which is none of the posted ids, so every message passes through to the
    // window.
    RecordingFilter remover(0);
    RecordingFilter removed(0);
    remover.loop = &loop;
    // remover asks the loop to drop removed each time it sees a message, while the list is being
    // walked and before removed's turn comes.
    remover.removes = &removed;
    QuitOnIdle idle;
    loop.AddMessageFilter(&remover);
    loop.AddMessageFilter(&removed);
    loop.AddIdleHandler(&idle);
    window.Post(kFirst);
    window.Post(kSecond);

    EXPECT_EQ(loop.Run(), 3);
    EXPECT_TRUE(removed.seen.empty());
    EXPECT_EQ(window.dispatched, (std::vector<UINT>{kFirst, kSecond}));

    // Without handlers the loop still ends on WM_QUIT.
    loop.RemoveIdleHandler(&idle);
    loop.RemoveMessageFilter(&remover);
    ::PostQuitMessage(9);
    EXPECT_EQ(loop.Run(), 9);
    // Still 1: the first Run called the idle handler once, and the handler was removed before the
    // second Run.
    EXPECT_EQ(idle.calls, 1);
}

TEST(AppModule, KeepsOneMessageLoopPerThread) {
    AppModule module;
    module.Init(::GetModuleHandleW(nullptr));
    EXPECT_EQ(module.Instance(), ::GetModuleHandleW(nullptr));
    MessageLoop loop;
    MessageLoop other;
    EXPECT_EQ(module.GetMessageLoop(), nullptr);
    EXPECT_TRUE(module.AddMessageLoop(&loop));
    // A second loop on the same thread is refused, and the first one stays registered.
    EXPECT_FALSE(module.AddMessageLoop(&other));
    EXPECT_EQ(module.GetMessageLoop(), &loop);

    // Starts as a non-null value, so a null afterwards proves that the worker thread wrote it.
    MessageLoop* seenByWorker = &other;
    std::thread worker([&] { seenByWorker = module.GetMessageLoop(); });
    worker.join();
    EXPECT_EQ(seenByWorker, nullptr);

    EXPECT_TRUE(module.RemoveMessageLoop());
    // Removing when no loop is registered for this thread reports false.
    EXPECT_FALSE(module.RemoveMessageLoop());
    EXPECT_TRUE(module.AddMessageLoop(&loop));
    module.Term();
    EXPECT_EQ(module.GetMessageLoop(), nullptr);
}

TEST(WaitWhilePumping, AnswersTheThreadsMessagesUntilTheObjectIsSignalledAndKeepsAQuitForTheLoop) {
    RecordingWindow window;
    ASSERT_NE(window.Create(nullptr, RECT{0, 0, 10, 10}, WS_POPUP), nullptr);
    RecordingFilter filter(kFirst);
    // kFirst is queued before the wait begins. The filter takes it, so the window never records
    // it.
    window.Post(kFirst);  // in the queue before the wait begins
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const DWORD waiter = ::GetCurrentThreadId();
    // The worker posts the quit first, then blocks in SendMessageW until the waiting thread pumps.
    // Only after that does it signal, so the event cannot be set before kSecond is answered.
    std::thread worker([&] {
        ::PostThreadMessageW(waiter, WM_QUIT, 7, 0);
        // Sent from another thread: answered only while the waiting thread pumps.
        ::SendMessageW(window.Handle(), kSecond, 0, 0);
        ::SetEvent(done);
    });
    WaitWhilePumping(done, &filter);
    worker.join();
    ::CloseHandle(done);

    EXPECT_EQ(filter.seen, (std::vector<UINT>{kFirst}));
    EXPECT_EQ(window.dispatched, (std::vector<UINT>{kSecond}));
    MSG quit{};
    // The quit posted during the wait is still queued afterwards, with its exit code 7, for the
    // real loop to handle.
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
}
