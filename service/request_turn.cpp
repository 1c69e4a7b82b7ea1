#include "request_turn.h"

#include <algorithm>
#include <chrono>

namespace vx {

bool CRequestTurn::Take(DWORD waitMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t ticket = nextTicket_++;
    waiting_.push_back(ticket);
    auto mine = [&] { return !taken_ && waiting_.front() == ticket; };
    if (waitMs == INFINITE) {
        changed_.wait(lock, mine);
    } else if (!changed_.wait_for(lock, std::chrono::milliseconds(waitMs), mine)) {
        waiting_.erase(std::find(waiting_.begin(), waiting_.end(), ticket));
        // The next in line may be first now.
        changed_.notify_all();
        return false;
    }
    waiting_.pop_front();
    taken_ = true;
    return true;
}

bool CRequestTurn::TryTake() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (taken_ || !waiting_.empty()) return false;
    taken_ = true;
    return true;
}

void CRequestTurn::Release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        taken_ = false;
    }
    changed_.notify_all();
}

size_t CRequestTurn::WaitingCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.size();
}

}  // namespace vx
