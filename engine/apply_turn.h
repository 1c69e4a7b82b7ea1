#pragma once
// Only one apply (or detect) runs at a time in the process: every starter
// (window, tray, hot key, start-up, the profile dialog) takes the turn first
// and does nothing without it. The turn is given back when its holder goes,
// on whichever thread that is.
#include <windows.h>

#include <functional>
#include <memory>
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
// The same with the turn given to `work`, which may hand it on.
win::Handle RunWithTurn(ApplyTurn turn, std::function<void(ApplyTurn&)> work);

// What work run for a window hands back to it: its result, and the turn,
// which the window holds while it takes the result in.
template <class Result>
struct TurnFinish {
    Result result;
    ApplyTurn turn;
};

// Runs `work` on a thread of its own that holds the turn, then posts
// `message` to `window` with the finish in its lParam, turn and all; the
// window takes it with TakeTurnFinish on its own thread, so that everything
// shown of the work is shown there. The thread's handle; none when it could
// not start (nothing is posted then, and the turn is given back at once).
// When the finish cannot be posted, the turn is given back on the thread.
template <class Result>
win::Handle RunForWindow(ApplyTurn turn, HWND window, UINT message, std::function<Result()> work) {
    return RunWithTurn(std::move(turn), [window, message, work = std::move(work)](ApplyTurn& held) {
        auto finish = std::make_unique<TurnFinish<Result>>(TurnFinish<Result>{work(), std::move(held)});
        if (PostMessageW(window, message, 0, reinterpret_cast<LPARAM>(finish.get()))) finish.release();
    });
}

template <class Result>
std::unique_ptr<TurnFinish<Result>> TakeTurnFinish(LPARAM posted) {
    return std::unique_ptr<TurnFinish<Result>>(reinterpret_cast<TurnFinish<Result>*>(posted));
}

}  // namespace vx
