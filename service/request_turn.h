#pragma once
// One request at a time runs its plug-ins. The turn is shared fairly between
// callers: the users waiting for it take it in rotation, and within one user
// the processes waiting take it in rotation; a process's own requests take
// it in the order they came. A caller that has just had the turn and comes
// again goes behind every caller already waiting, so a request waits for at
// most one request of each other caller before its own. Release hands the
// turn to the next waiter alone.
#include <windows.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>

namespace vx {

// Who sent a request: the user and the process at the other end of the pipe.
struct RequestCaller {
    std::wstring user;  // the user's SID as text; empty when it could not be told
    DWORD process = 0;  // 0 when it could not be told
};

class CRequestTurn {
public:
    // True once it is the caller's turn; false when waitMs (INFINITE: no
    // limit) passed first, or when stillWanted, asked every checkMs while
    // waiting, answers false (the request then leaves the line).
    bool Take(const RequestCaller& caller, DWORD waitMs, const std::function<bool()>& stillWanted = {},
              DWORD checkMs = 250);
    // Takes the turn only when no one has it or waits for it.
    bool TryTake();
    // Hands the turn to the next waiter, or frees it when none waits.
    void Release();
    size_t WaitingCount();

private:
    struct Waiter {
        std::condition_variable granted_changed;
        bool granted = false;
    };
    struct ProcessLine {
        DWORD process;
        std::deque<Waiter*> waiters;  // in the order they came
    };
    struct UserLine {
        std::wstring user;
        std::list<ProcessLine> processes;  // the one at the front is served next
    };

    void Enqueue(const RequestCaller& caller, Waiter& waiter);
    void Remove(Waiter& waiter);
    // Under the lock: the next waiter gets the turn, or no one has it.
    void HandOn();

    std::mutex mutex_;
    std::list<UserLine> users_;  // the one at the front is served next
    size_t waiting_ = 0;
    bool taken_ = false;
};

}  // namespace vx
