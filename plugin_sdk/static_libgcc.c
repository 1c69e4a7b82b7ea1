/* libgcc's start-up code registers a library's unwind tables with the shared
 * libgcc library when the process has one loaded, and asks for it by name on
 * every load (under Wine a search of every folder on the path). Our libraries
 * carry libgcc themselves (-static-libgcc) and always register with their own
 * copy. Linked with GetModuleHandleA wrapped (vx_link_static_libgcc). */
#include <windows.h>
#include <string.h>

typedef HMODULE(WINAPI* GetModuleHandleAFunction)(LPCSTR);
extern GetModuleHandleAFunction realGetModuleHandleA __asm__("___real__imp__GetModuleHandleA@4");

static HMODULE WINAPI StaticLibgccGetModuleHandleA(LPCSTR name) {
    if (name && strncmp(name, "libgcc_s_", 9) == 0) return NULL;
    return realGetModuleHandleA(name);
}

extern GetModuleHandleAFunction wrappedGetModuleHandleA __asm__("___wrap__imp__GetModuleHandleA@4");
GetModuleHandleAFunction wrappedGetModuleHandleA = StaticLibgccGetModuleHandleA;

/* The same registration (and the C++ runtime's one-time set-ups) go through
 * pthread_once, which in the thread library makes a record of the calling
 * thread with handles of its own for every library loaded: work at each load
 * that a one-time step does not need. Linked with pthread_once wrapped. A
 * once-function that starts another one-time step runs it on the spot. */
static SRWLOCK g_onceLock = SRWLOCK_INIT;
static volatile DWORD g_onceOwner;

static void RunOnce(volatile long* once, void (*init)(void)) {
    if (*once != 1) {
        init();
        InterlockedExchange(once, 1);
    }
}

int __wrap_pthread_once(volatile long* once, void (*init)(void)) {
    if (InterlockedCompareExchange(once, 0, 0) == 1) return 0;
    const DWORD self = GetCurrentThreadId();
    if (g_onceOwner == self) {
        RunOnce(once, init);
        return 0;
    }
    AcquireSRWLockExclusive(&g_onceLock);
    g_onceOwner = self;
    RunOnce(once, init);
    g_onceOwner = 0;
    ReleaseSRWLockExclusive(&g_onceLock);
    return 0;
}
