#include "apply_turn.h"

#include <mutex>

namespace vx {
namespace {

std::mutex g_turnLock;
bool g_turnTaken = false;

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

}  // namespace vx
