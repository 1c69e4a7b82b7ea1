/*
 * Keeps one process-wide CSingleInstance behind a function-local static, which
 * CreateSingleInstance replaces, DestroySingleInstance clears and GetSingleInstance reads.
 * IsAlreadyRunning creates the named mutex and, when it already existed, walks the top-level
 * windows for one that echoes the message back.
 */
#include "single_instance.h"

#include <memory>

namespace vx {
namespace {

std::unique_ptr<CSingleInstance>& ProcessInstance() {
    static std::unique_ptr<CSingleInstance> instance;
    return instance;
}

}  // namespace

int CSingleInstance::IsAlreadyRunning() {
    // Closed first, so that the last error read below is the creation's.
    mutex_.Close();
    mutex_.Reset(CreateMutexW(nullptr, TRUE, mutexName_.c_str()));
    // Any other outcome, a failed creation included, counts as this being the first instance.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return 0;
    EnumWindows(RaiseIfRunningInstance, reinterpret_cast<LPARAM>(this));
    return 1;
}

BOOL CALLBACK CSingleInstance::RaiseIfRunningInstance(HWND window, LPARAM self) {
    const CSingleInstance& instance = *reinterpret_cast<const CSingleInstance*>(self);
    DWORD_PTR answer = 0;
    // A window counts only when it answers within the timeout with the message's own number; any
    // other keeps the walk going.
    if (!SendMessageTimeoutW(window, instance.message_, 0, 0, SMTO_BLOCK, instance.answerTimeoutMs_, &answer) ||
        answer != instance.message_)
        return TRUE;
    SetForegroundWindow(window);
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    // FALSE ends EnumWindows at the first window that answered.
    return FALSE;
}

void CreateSingleInstance(UINT message, const std::wstring& mutexName) {
    ProcessInstance() = std::make_unique<CSingleInstance>(message, mutexName);
}

int DestroySingleInstance() {
    if (!ProcessInstance()) return 0;
    ProcessInstance().reset();
    return 1;
}

CSingleInstance* GetSingleInstance() { return ProcessInstance().get(); }

}  // namespace vx
