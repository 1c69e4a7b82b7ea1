#pragma once
// The application module: the program's instance handle and the message loop
// of each user-interface thread, so that code running on a thread can find
// that thread's loop (to add its window's message filter and idle handler).
#include <windows.h>

#include <map>
#include <mutex>

#include "message_loop.h"

namespace vx::win {

class AppModule {
public:
    void Init(HINSTANCE instance) { instance_ = instance; }
    // Forgets every loop.
    void Term();
    HINSTANCE Instance() const { return instance_; }

    // The calling thread's loop; false when the thread has one already.
    bool AddMessageLoop(MessageLoop* loop);
    bool RemoveMessageLoop();
    // The loop of the calling thread, null when it has none.
    MessageLoop* GetMessageLoop() const;

private:
    HINSTANCE instance_ = nullptr;
    mutable std::mutex mutex_;
    std::map<DWORD, MessageLoop*> loops_;
};

}  // namespace vx::win
