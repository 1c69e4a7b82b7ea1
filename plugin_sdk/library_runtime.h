#pragma once
// The C++ runtime that every plug-in library carries, linked in statically, is
// made to live as long as the process: its thread library takes a TLS index
// (TlsAlloc) and a per-thread record with handles for each thread that calls
// into the library, the exception machinery takes an emergency memory pool,
// and none of it is given back when the library is freed. A host that loads
// and frees plug-ins for each piece of work would run out of TLS indexes
// (1,088 per process) after about a thousand loads. The library gives that
// back itself when it is freed, the thread library's records (each thread's,
// each static mutex's) included. Its start-up does not look for a shared
// libgcc library either: it carries its own.
#include <windows.h>

namespace vx {

// Called from DllMain at DLL_PROCESS_DETACH. When the library is being freed
// (not at process end) the runtime is released as the last step of the
// unload, after the library's static objects are destroyed and its unwind
// tables taken back (which still use the thread library): the calling
// thread's record, the exception pool and every TLS index the runtime took
// and did not free.
void ReleaseLibraryRuntimeAtDetach(HMODULE module, LPVOID reserved);

}  // namespace vx
