/*
 * Keeps one message loop per thread in a map keyed by thread id, guarded by a mutex, so each call
 * reads or changes only the calling thread's entry.
 */
#include "app_module.h"

namespace vx::win {

void AppModule::Term() {
    std::lock_guard<std::mutex> lock(mutex_);
    loops_.clear();
    instance_ = nullptr;
}

bool AppModule::AddMessageLoop(MessageLoop* loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    // emplace keeps an existing entry, so a second add from the same thread returns false.
    return loops_.emplace(::GetCurrentThreadId(), loop).second;
}

bool AppModule::RemoveMessageLoop() {
    std::lock_guard<std::mutex> lock(mutex_);
    return loops_.erase(::GetCurrentThreadId()) == 1;
}

MessageLoop* AppModule::GetMessageLoop() const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = loops_.find(::GetCurrentThreadId());
    return found == loops_.end() ? nullptr : found->second;
}

}  // namespace vx::win
