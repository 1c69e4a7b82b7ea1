#pragma once
// Plug-ins are loaded for each piece of work and freed after it. The system
// libraries they import (netapi32, winspool.drv, wininet, ...) would then be
// loaded and freed with them every time, which costs more than the plug-in
// itself; the host keeps each one loaded for the rest of its life instead.
#include <windows.h>

namespace vx {

// Takes, once per library, a reference to every library in the system folder
// that the loaded module imports, and never gives it back. Libraries of other
// folders are left alone. Safe to call from any thread.
void PinSystemImportsOf(HMODULE module);

}  // namespace vx
