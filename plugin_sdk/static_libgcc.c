/* libgcc's start-up code registers a library's unwind tables with the shared
 * libgcc library when the process has one loaded, and asks for it by name on
 * every load (under Wine a search of every folder on the path). Our libraries
 * carry libgcc themselves (-static-libgcc) and always register with their own
 * copy. Linked with GetModuleHandleA wrapped (vx_add_plugin). */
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
