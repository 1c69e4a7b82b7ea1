// The library of the test schemes' display names. Its code must never run
// when the plug-in reads the names: loading it as a program library would
// leave this mark in the process's environment.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) SetEnvironmentVariableW(L"VX_SCHEME_NAMES_CODE_RAN", L"1");
    return TRUE;
}
