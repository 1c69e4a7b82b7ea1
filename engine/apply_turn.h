#pragma once
// Only one apply (or detect) runs at a time in the process: every starter
// (window, tray, hot key, start-up, the profile dialog) takes the turn first
// and does nothing without it. The turn is given back when its holder goes,
// on whichever thread that is.
#include <windows.h>

#include <functional>
#include <utility>

#include "os/handle.h"

namespace vx {

class ApplyTurn {
public:
    ApplyTurn() = default;  // holds no turn
    // Holds the turn unless another apply has it.
    static ApplyTurn TryTake();
    // Signalled while no one holds the turn.
    static HANDLE IdleEvent();

    ApplyTurn(ApplyTurn&& other) noexcept : held_(std::exchange(other.held_, false)) {}
    // The turn held before goes with the other object.
    ApplyTurn& operator=(ApplyTurn&& other) noexcept {
        std::swap(held_, other.held_);
        return *this;
    }
    ~ApplyTurn() { Release(); }

    explicit operator bool() const { return held_; }
    void Release();

private:
    bool held_ = false;
};

// Runs `work` on a thread of its own (win::StartThread) that holds the turn
// until `work` has returned. The thread's handle; none when it could not
// start, and the turn is then given back at once.
win::Handle RunHoldingTurn(ApplyTurn turn, std::function<void()> work);

}  // namespace vx
