/*
 * One request holds the turn at a time, and everything shared sits under mutex_: users_ (a line of
 * users, each with a line of processes, each with a queue of waiters), waiting_ (how many waiters
 * are queued) and taken_. Take grants the turn at once only when it is free and no one queues;
 * otherwise it queues a Waiter on its own stack and sleeps on that waiter's condition variable.
 * Release calls HandOn, which passes the turn straight to the next waiter. Every Take or TryTake
 * that returns true must be followed by exactly one Release.
 */
#include "request_turn.h"

#include <algorithm>
#include <chrono>

namespace vx {

bool CRequestTurn::Take(const RequestCaller& caller, DWORD waitMs, const std::function<bool()>& stillWanted,
                        DWORD checkMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Free alone is not enough: while anyone queues, a newcomer goes into the line and never
    // passes those already there.
    if (!taken_ && waiting_ == 0) {
        taken_ = true;
        return true;
    }
    // The lines hold this stack object's address, so every way out of Take must leave it unlisted:
    // a grant has already popped it in HandOn, and each false return calls Remove.
    Waiter waiter;
    Enqueue(caller, waiter);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        auto until = std::chrono::steady_clock::time_point::max();
        // With stillWanted the wait wakes every checkMs to ask. For example, waitMs 5000 and
        // checkMs 250 give about 20 wakes, the last one capped at the deadline.
        if (stillWanted) until = std::chrono::steady_clock::now() + std::chrono::milliseconds(checkMs);
        if (waitMs != INFINITE) until = std::min(until, deadline);
        // Neither a check nor a limit: the only way out is the grant.
        if (until == std::chrono::steady_clock::time_point::max())
            waiter.granted_changed.wait(lock, [&] { return waiter.granted; });
        else
            waiter.granted_changed.wait_until(lock, until, [&] { return waiter.granted; });
        if (waiter.granted) return true;
        // A wake on a check tick comes before the deadline, so it does not count as a time-out.
        const bool timedOut = waitMs != INFINITE && std::chrono::steady_clock::now() >= deadline;
        bool wanted = !timedOut;
        if (wanted && stillWanted) {
            // Asked without the lock: the question may take a system call.
            lock.unlock();
            wanted = stillWanted();
            lock.lock();
            // HandOn may have granted the turn while the lock was free, and it has already popped
            // this waiter. Returning true here keeps the turn from staying taken with no one using
            // it.
            if (waiter.granted) return true;
        }
        if (!wanted) {
            Remove(waiter);
            return false;
        }
    }
}

bool CRequestTurn::TryTake() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (taken_ || waiting_ != 0) return false;
    taken_ = true;
    return true;
}

void CRequestTurn::Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    HandOn();
}

size_t CRequestTurn::WaitingCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_;
}

// Lookups are linear. An unseen user or process joins at the back, so it comes after everyone
// already waiting. Callers with an empty user or pid 0 share one line.
void CRequestTurn::Enqueue(const RequestCaller& caller, Waiter& waiter) {
    auto user = std::find_if(users_.begin(), users_.end(), [&](const UserLine& line) { return line.user == caller.user; });
    if (user == users_.end()) user = users_.insert(users_.end(), UserLine{caller.user, {}});
    auto process = std::find_if(user->processes.begin(), user->processes.end(),
                                [&](const ProcessLine& line) { return line.process == caller.process; });
    if (process == user->processes.end())
        process = user->processes.insert(user->processes.end(), ProcessLine{caller.process, {}});
    process->waiters.push_back(&waiter);
    ++waiting_;
}

void CRequestTurn::Remove(Waiter& waiter) {
    for (auto user = users_.begin(); user != users_.end(); ++user) {
        for (auto process = user->processes.begin(); process != user->processes.end(); ++process) {
            auto found = std::find(process->waiters.begin(), process->waiters.end(), &waiter);
            if (found == process->waiters.end()) continue;
            process->waiters.erase(found);
            --waiting_;
            // Empty lines are pruned so HandOn can rely on every user having a process and every
            // process a waiter. The immediate return means no erased iterator is used again.
            if (process->waiters.empty()) user->processes.erase(process);
            if (user->processes.empty()) users_.erase(user);
            return;
        }
    }
}

void CRequestTurn::HandOn() {
    if (users_.empty()) {
        taken_ = false;
        return;
    }
    UserLine& user = users_.front();
    ProcessLine& process = user.processes.front();
    Waiter* next = process.waiters.front();
    process.waiters.pop_front();
    --waiting_;
    // The process and the user just served go behind the others that wait.
    if (process.waiters.empty())
        user.processes.pop_front();
    else
        user.processes.splice(user.processes.end(), user.processes, user.processes.begin());
    if (user.processes.empty())
        users_.pop_front();
    else
        users_.splice(users_.end(), users_, users_.begin());
    // taken_ stays true through the hand-on, so a TryTake or a fast-path Take cannot slip in
    // before the granted waiter wakes.
    taken_ = true;
    next->granted = true;
    next->granted_changed.notify_one();
}

}  // namespace vx
