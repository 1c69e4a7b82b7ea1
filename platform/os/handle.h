#pragma once
// A kernel object handle (event, mutex, thread, pipe, file) owned by this
// object and closed with it. Some calls answer failure with NULL (CreateEventW,
// CreateMutexW, CreateThread), others with INVALID_HANDLE_VALUE (CreateFileW,
// CreateNamedPipeW): both mean "no handle" here, held as NULL.
#include <windows.h>

#include <utility>

namespace vx::win {

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() { Close(); }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Closes the handle held and takes the given one.
    void Reset(HANDLE handle = nullptr) { *this = Handle(handle); }
    // False when the system failed to close the handle (a file whose last
    // writes could not be stored); true when it closed or none was held.
    bool Close() { return !handle_ || ::CloseHandle(std::exchange(handle_, nullptr)) != FALSE; }

private:
    HANDLE handle_ = nullptr;
};

// An unnamed event: reset by hand (manualReset) or by the wait it releases.
inline Handle MakeEvent(bool manualReset, bool signaled = false) {
    return Handle(::CreateEventW(nullptr, manualReset, signaled, nullptr));
}

// A thread running routine(parameter) from now on.
inline Handle StartThread(LPTHREAD_START_ROUTINE routine, void* parameter) {
    return Handle(::CreateThread(nullptr, 0, routine, parameter, 0, nullptr));
}

}  // namespace vx::win
