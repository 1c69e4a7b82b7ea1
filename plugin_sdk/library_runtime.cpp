#include "library_runtime.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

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

// The thread library is linked from a copy whose memory calls come here
// (vx_add_plugin): it keeps records (each thread's, each static mutex's)
// that it never frees, and they go with the library when it is freed.
struct ThreadRuntimeBlock {
    ThreadRuntimeBlock* previous;
    ThreadRuntimeBlock* next;
    size_t size;
    size_t padding;  // 16 bytes in all: the memory after it keeps malloc's alignment
};
static ThreadRuntimeBlock g_threadBlocks = {&g_threadBlocks, &g_threadBlocks, 0, 0};
static SRWLOCK g_threadBlocksLock = SRWLOCK_INIT;

void* vx_thread_malloc(size_t size) {
    auto* block = static_cast<ThreadRuntimeBlock*>(std::malloc(sizeof(ThreadRuntimeBlock) + size));
    if (!block) return nullptr;
    block->size = size;
    AcquireSRWLockExclusive(&g_threadBlocksLock);
    block->previous = &g_threadBlocks;
    block->next = g_threadBlocks.next;
    g_threadBlocks.next->previous = block;
    g_threadBlocks.next = block;
    ReleaseSRWLockExclusive(&g_threadBlocksLock);
    return block + 1;
}

void vx_thread_free(void* memory) {
    if (!memory) return;
    ThreadRuntimeBlock* block = static_cast<ThreadRuntimeBlock*>(memory) - 1;
    AcquireSRWLockExclusive(&g_threadBlocksLock);
    block->previous->next = block->next;
    block->next->previous = block->previous;
    ReleaseSRWLockExclusive(&g_threadBlocksLock);
    std::free(block);
}

void* vx_thread_calloc(size_t count, size_t size) {
    if (size != 0 && count > static_cast<size_t>(-1) / size) return nullptr;
    void* memory = vx_thread_malloc(count * size);
    if (memory) std::memset(memory, 0, count * size);
    return memory;
}

void* vx_thread_realloc(void* memory, size_t size) {
    if (!memory) return vx_thread_malloc(size);
    void* moved = vx_thread_malloc(size);
    if (!moved) return nullptr;
    const size_t old = (static_cast<ThreadRuntimeBlock*>(memory) - 1)->size;
    std::memcpy(moved, memory, old < size ? old : size);
    vx_thread_free(memory);
    return moved;
}

char* vx_thread_strdup(const char* text) {
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(vx_thread_malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

static void FreeEveryThreadRuntimeBlock() {
    while (g_threadBlocks.next != &g_threadBlocks) vx_thread_free(g_threadBlocks.next + 1);
}

}  // extern "C"

namespace vx {
namespace {

HMODULE g_unloadingModule = nullptr;  // set at DLL_PROCESS_DETACH when the library is being freed

// The last step of the library's unload, once nothing in the library can call
// into the runtime again: after the static objects are destroyed, and after
// the start-up code's counterpart takes the library's unwind tables back,
// which locks a mutex of the thread library (one of its records).
void ReleaseRuntime() {
    if (!g_unloadingModule) return;
    __xl_f(g_unloadingModule, DLL_THREAD_DETACH, nullptr);
    __gnu_cxx::__freeres();
    FreeEveryThreadRuntimeBlock();
    // Freeing an index clears its value in every thread, so whoever gets
    // the index next starts from nothing.
    for (std::atomic<DWORD>& slot : g_taken) {
        const DWORD taken = slot.exchange(0);
        if (taken) realTlsFree(taken - 1);
    }
}

// The library's exit functions run in the reverse order of their registration.
// The C initializers run before the C++ constructors and before the start-up
// code registers the unwind tables (and their removal at exit): registered
// here, the release comes after all of them.
void RegisterRuntimeRelease() { std::atexit(ReleaseRuntime); }
__attribute__((section(".CRT$XCU"), used)) void (*const g_registerRuntimeRelease)() = RegisterRuntimeRelease;

}  // namespace

void ReleaseLibraryRuntimeAtDetach(HMODULE module, LPVOID reserved) {
    // A process that ends takes everything with it; a reserved pointer marks that case.
    if (!reserved) g_unloadingModule = module;
}

}  // namespace vx
