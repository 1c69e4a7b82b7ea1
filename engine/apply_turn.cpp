#include "apply_turn.h"

#include <memory>
#include <mutex>

namespace vx {
namespace {

std::mutex g_turnLock;
bool g_turnTaken = false;

struct TurnWork {
    ApplyTurn turn;
    std::function<void(ApplyTurn&)> work;
};

DWORD WINAPI RunTurnWork(void* raw) {
    const std::unique_ptr<TurnWork> job(static_cast<TurnWork*>(raw));
    job->work(job->turn);
    return 0;  // the turn goes with the job, unless the work handed it on
}

}  // namespace

// Lives as long as the process.
HANDLE ApplyTurn::IdleEvent() {
    static const HANDLE idle = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    return idle;
}

ApplyTurn ApplyTurn::TryTake() {
    ApplyTurn turn;
    std::lock_guard<std::mutex> lock(g_turnLock);
    if (g_turnTaken) return turn;
    g_turnTaken = turn.held_ = true;
    ResetEvent(IdleEvent());
    return turn;
}

void ApplyTurn::Release() {
    if (!std::exchange(held_, false)) return;
    std::lock_guard<std::mutex> lock(g_turnLock);
    g_turnTaken = false;
    SetEvent(IdleEvent());
}

bool HandFinishToWindow(HWND window, UINT message, LPARAM finish, std::atomic<bool>*& takenMark, PostFinish post) {
    if (post(window, message, 0, finish)) return true;
    // Not posted: sent, unless the window is gone. A window destroyed before
    // its thread takes the message never marks it taken.
    std::atomic<bool> taken = false;
    takenMark = &taken;
    if (::IsWindow(window)) ::SendMessageW(window, message, 0, finish);
    if (taken) return true;  // the window owns the finish, mark and all, from here
    takenMark = nullptr;
    return false;
}

void MarkFinishTaken(std::atomic<bool>* taken) {
    if (!taken) return;
    taken->store(true);
    // The sender need not wait while the window shows what came of the work.
    ::ReplyMessage(0);
}

win::Handle RunHoldingTurn(ApplyTurn turn, std::function<void()> work) {
    return RunWithTurn(std::move(turn), [work = std::move(work)](ApplyTurn&) { work(); });
}

win::Handle RunWithTurn(ApplyTurn turn, std::function<void(ApplyTurn&)> work) {
    auto job = std::make_unique<TurnWork>(TurnWork{std::move(turn), std::move(work)});
    win::Handle thread = win::StartThread(RunTurnWork, job.get());
    if (thread) job.release();  // the thread owns it now
    return thread;
}

}  // namespace vx
