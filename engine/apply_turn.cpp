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
