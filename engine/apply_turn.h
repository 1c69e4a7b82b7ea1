#pragma once
// Only one apply (or detect) runs at a time in the process: every starter
// (window, tray, hot key, start-up, the profile dialog) takes the turn first
// and does nothing without it. The turn is given back when its holder goes,
// on whichever thread that is.
#include <windows.h>

namespace vx {

class ApplyTurn {
public:
    ApplyTurn() = default;  // holds no turn
    // Holds the turn unless another apply has it.
    static ApplyTurn TryTake();
    // Signalled while no one holds the turn.
    static HANDLE IdleEvent();

    ApplyTurn(ApplyTurn&& other) noexcept;
    ApplyTurn& operator=(ApplyTurn&& other) noexcept;
    ~ApplyTurn() { Release(); }

    explicit operator bool() const { return held_; }
    void Release();

private:
    bool held_ = false;
};

}  // namespace vx
