#pragma once
// One request at a time runs its plug-ins; the requests waiting for that get
// it in the order they came to wait.
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace vx {

class CRequestTurn {
public:
    // True once it is the caller's turn, false when waitMs (INFINITE: no
    // limit) passed first.
    bool Take(DWORD waitMs);
    // Takes the turn only when no one has it or waits for it.
    bool TryTake();
    void Release();
    size_t WaitingCount();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<uint64_t> waiting_;  // tickets, in the order of arrival
    uint64_t nextTicket_ = 0;
    bool taken_ = false;
};

}  // namespace vx
