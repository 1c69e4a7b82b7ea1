#include "library_runtime.h"

#include <atomic>

namespace __gnu_cxx {
// Frees the exception machinery's emergency pool.
void __freeres();
}  // namespace __gnu_cxx

namespace {

using TlsAllocFunction = DWORD(WINAPI*)();
using TlsFreeFunction = BOOL(WINAPI*)(DWORD);

// Indexes taken through this library and not freed yet, stored one higher so
// that 0 marks a free entry; the runtime takes one or two.
constexpr int kMaxTrackedIndexes = 8;
std::atomic<DWORD> g_taken[kMaxTrackedIndexes] = {};

}  // namespace

extern "C" {

// The thread library's TLS callback: for DLL_THREAD_DETACH it releases the
// calling thread's record (its handles, its thread-specific values).
extern PIMAGE_TLS_CALLBACK __xl_f;

// The library is linked with TlsAlloc and TlsFree wrapped (vx_add_plugin):
// the import entries the library's code calls through hold these functions,
// and the real functions are reached through the real import entries.
extern TlsAllocFunction realTlsAlloc __asm__("___real__imp__TlsAlloc@0");
extern TlsFreeFunction realTlsFree __asm__("___real__imp__TlsFree@4");

static DWORD WINAPI TrackedTlsAlloc() {
    const DWORD index = realTlsAlloc();
    if (index == TLS_OUT_OF_INDEXES) return index;
    for (std::atomic<DWORD>& slot : g_taken) {
        DWORD empty = 0;
        if (slot.compare_exchange_strong(empty, index + 1)) break;
    }
    return index;
}

static BOOL WINAPI TrackedTlsFree(DWORD index) {
    for (std::atomic<DWORD>& slot : g_taken) {
        DWORD taken = index + 1;
        if (slot.compare_exchange_strong(taken, 0)) break;
    }
    return realTlsFree(index);
}

extern TlsAllocFunction wrappedTlsAlloc __asm__("___wrap__imp__TlsAlloc@0");
extern TlsFreeFunction wrappedTlsFree __asm__("___wrap__imp__TlsFree@4");
TlsAllocFunction wrappedTlsAlloc = TrackedTlsAlloc;
TlsFreeFunction wrappedTlsFree = TrackedTlsFree;

}  // extern "C"

namespace vx {
namespace {

// Built first and so destroyed last of the library's static objects: the
// release runs once nothing in the library can call into the runtime again.
class RuntimeRelease {
public:
    ~RuntimeRelease() {
        if (!unloading_) return;
        __xl_f(module_, DLL_THREAD_DETACH, nullptr);
        __gnu_cxx::__freeres();
        // Freeing an index clears its value in every thread, so whoever gets
        // the index next starts from nothing.
        for (std::atomic<DWORD>& slot : g_taken) {
            const DWORD taken = slot.exchange(0);
            if (taken) realTlsFree(taken - 1);
        }
    }

    void MarkUnloading(HMODULE module) {
        module_ = module;
        unloading_ = true;
    }

private:
    HMODULE module_ = nullptr;
    bool unloading_ = false;
};

__attribute__((init_priority(101))) RuntimeRelease g_release;

}  // namespace

void ReleaseLibraryRuntimeAtDetach(HMODULE module, LPVOID reserved) {
    // A process that ends takes everything with it; a reserved pointer marks that case.
    if (!reserved) g_release.MarkUnloading(module);
}

}  // namespace vx
