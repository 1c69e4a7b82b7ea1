#pragma once
// Only one apply (or detect) runs at a time in the process: every starter
// (window, tray, hot key, start-up, the profile dialog) takes the turn first
// and does nothing without it. The turn is given back when its holder goes,
// on whichever thread that is.
#include <windows.h>

#include <atomic>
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
    // Set while the thread waits for the window to take the finish (it was
    // sent, not posted): TakeTurnFinish marks it taken.
    std::atomic<bool>* taken = nullptr;
};

// How the finish is posted: PostMessageW, or a stand-in that refuses.
using PostFinish = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

// Hands a finish to the window: posted; when the post is refused (a queue
// full of posted messages) and the window still exists, sent, which waits
// until the window's thread has taken it (its waits for the work answer sent
// messages). True when the window has it (or will, from its queue); false
// when it is gone, and the finish is still the caller's.
bool HandFinishToWindow(HWND window, UINT message, LPARAM finish, std::atomic<bool>*& takenMark, PostFinish post);
// The window has taken a sent finish: its sender goes on.
void MarkFinishTaken(std::atomic<bool>* taken);

// Runs `work` on a thread of its own that holds the turn, then hands
// `message` to `window` with the finish in its lParam, turn and all
// (HandFinishToWindow); the window takes it with TakeTurnFinish on its own
// thread, so that everything shown of the work is shown there. The thread's
// handle; none when it could not start (nothing is handed over then, and the
// turn is given back at once). When the window is gone, the turn is given
// back on the thread.
template <class Result>
win::Handle RunForWindow(ApplyTurn turn, HWND window, UINT message, std::function<Result()> work,
                         PostFinish post = PostMessageW) {
    return RunWithTurn(std::move(turn), [window, message, post, work = std::move(work)](ApplyTurn& held) {
        auto finish = std::make_unique<TurnFinish<Result>>(TurnFinish<Result>{work(), std::move(held)});
        if (HandFinishToWindow(window, message, reinterpret_cast<LPARAM>(finish.get()), finish->taken, post))
            finish.release();
    });
}

template <class Result>
std::unique_ptr<TurnFinish<Result>> TakeTurnFinish(LPARAM handed) {
    std::unique_ptr<TurnFinish<Result>> finish(reinterpret_cast<TurnFinish<Result>*>(handed));
    MarkFinishTaken(std::exchange(finish->taken, nullptr));
    return finish;
}

}  // namespace vx
