#pragma once
// A process's committed private memory, for the benchmark programs: its
// address space walked with VirtualQueryEx (under Wine the memory counters
// of GetProcessMemoryInfo do not follow the heap).
#include <windows.h>

namespace vx::bench {

inline SIZE_T CommittedPrivateBytes(HANDLE process) {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region;
    const char* address = nullptr;
    while (VirtualQueryEx(process, address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) break;
        address = next;
    }
    return total;
}

}  // namespace vx::bench
