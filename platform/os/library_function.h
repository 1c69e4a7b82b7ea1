#pragma once
// A function a library exports, looked up by name: the calls a system may
// lack (newer systems' functions) and those of libraries loaded on demand.
#include <windows.h>

namespace vx::win {

// The function as its type, or null when the module is null or lacks it.
template <class Function>
Function FindFunction(HMODULE module, const char* name) {
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace vx::win
