// Loads the plug-in library named on the command line, asks it for its
// information, frees it, and checks both heaps its runtime uses: the C
// runtime's and the process's. Exit code 0: the heaps are whole; 1: one is
// damaged; 2: the library could not be loaded or asked.
#include <windows.h>

#include <malloc.h>

#include "plugin_sdk/plugin_exports.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    HMODULE library = LoadLibraryW(argv[1]);
    if (!library) return 2;
    auto getInfo = reinterpret_cast<PluginGetInfoFn>(reinterpret_cast<void*>(GetProcAddress(library, "PluginGetInfo")));
    const bool asked = getInfo && getInfo(1033);
    FreeLibrary(library);
    if (!asked) return 2;
    const bool whole = HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, nullptr) &&
                       HeapValidate(GetProcessHeap(), 0, nullptr);
    return whole ? 0 : 1;
}
