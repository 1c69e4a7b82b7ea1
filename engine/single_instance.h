#pragma once
// One interactive instance of the program per user logon: a named mutex, local
// to the logon, and a window message by which a second start finds the
// running instance's main window (which answers the message with its number)
// and brings it to the front.
#include <windows.h>

#include <string>

#include "os/handle.h"

namespace vx {

inline constexpr UINT kSingleInstanceMessage = 35558;
inline constexpr wchar_t kSingleInstanceMutex[] = L"VX_658DC882_5C1B_497A";

class CSingleInstance {
public:
    CSingleInstance(UINT message, std::wstring mutexName, unsigned answerTimeoutMs = 200)
        : message_(message), mutexName_(std::move(mutexName)), answerTimeoutMs_(answerTimeoutMs) {}
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // 1 when another instance holds the mutex (its main window has been asked
    // to come to the front), 0 when this instance now owns the mutex.
    int IsAlreadyRunning();
    UINT Message() const { return message_; }

private:
    static BOOL CALLBACK RaiseIfRunningInstance(HWND window, LPARAM self);

    win::Handle mutex_;
    UINT message_;
    std::wstring mutexName_;
    unsigned answerTimeoutMs_;
};

// The process's one instance guard.
void CreateSingleInstance(UINT message, const std::wstring& mutexName);
// Deletes it, closing the mutex; 0 when there is none.
int DestroySingleInstance();
CSingleInstance* GetSingleInstance();

}  // namespace vx
