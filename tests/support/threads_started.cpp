// Linked into every test program: after the last test, the program waits until
// each of its threads has started before it ends.
//
// Under Wine (32-bit), a process that ends while one of its threads is still
// being set up, before that thread has run any code of the program, can die
// of a segmentation fault in that thread. The test framework starts a helper
// thread for each thread that first uses its per-thread state (a SCOPED_TRACE,
// a failure), so a short test program may end a moment after starting one.
// A thread has started once the program's thread-attach callback has run on
// it, before its own code.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <set>
#include <vector>

namespace {

// A thread that a library starts while the process loads may use these
// before static construction: they are constant-initialised.
SRWLOCK startedLock = SRWLOCK_INIT;
std::set<DWORD>* startedThreads = nullptr;  // the live threads that have started
HANDLE threadStarted = nullptr;             // set each time one starts

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
    if (reason != DLL_THREAD_ATTACH && reason != DLL_THREAD_DETACH) return;
    AcquireSRWLockExclusive(&startedLock);
    if (!startedThreads) startedThreads = new std::set<DWORD>;
    if (reason == DLL_THREAD_ATTACH) {
        startedThreads->insert(GetCurrentThreadId());
        if (threadStarted) SetEvent(threadStarted);
    } else {
        startedThreads->erase(GetCurrentThreadId());
    }
    ReleaseSRWLockExclusive(&startedLock);
}

// The C runtime calls each thread-attach callback placed between its own
// first and last ones.
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK vxThreadStartedCallback =
    OnThreadEvent;

// The threads of this process, other than the caller, that have not started yet.
std::vector<DWORD> ThreadsStarting() {
    std::vector<DWORD> starting;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return starting;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    AcquireSRWLockShared(&startedLock);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId()) continue;
        if (!startedThreads || !startedThreads->count(entry.th32ThreadID)) starting.push_back(entry.th32ThreadID);
    }
    ReleaseSRWLockShared(&startedLock);
    CloseHandle(snapshot);
    return starting;
}

class ThreadsStartedBeforeTheEnd : public ::testing::Environment {
public:
    void SetUp() override {
        AcquireSRWLockExclusive(&startedLock);
        if (!threadStarted) threadStarted = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        ReleaseSRWLockExclusive(&startedLock);
        // The framework's helper thread for this thread starts now, with the
        // whole run to get going, and not on its first use near the end.
        SCOPED_TRACE("the framework's per-thread state");
    }

    void TearDown() override {
        // A thread that never starts (made suspended and left so) holds the end
        // back only this long.
        const ULONGLONG giveUpAt = GetTickCount64() + kLongestWaitMs;
        while (!ThreadsStarting().empty()) {
            const ULONGLONG now = GetTickCount64();
            if (now >= giveUpAt) break;
            WaitForSingleObject(threadStarted, static_cast<DWORD>(giveUpAt - now));
        }
    }

private:
    static constexpr ULONGLONG kLongestWaitMs = 10000;
};

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new ThreadsStartedBeforeTheEnd);

}  // namespace
