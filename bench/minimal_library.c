/* The floor of a library's load and free: a DLL that does nothing, built with
 * the same compiler and link options as the plug-ins (static runtime, its own
 * load address, no shared-libgcc lookup). */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
