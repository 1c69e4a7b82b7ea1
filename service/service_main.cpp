// VXService.exe: the service program and its switches.
#include <windows.h>

#include "event_reporter.h"
#include "os/library_function.h"
#include "service_switches.h"
#include "veltrix_service.h"

namespace {

// The service runs as LocalSystem: libraries are looked up in the system
// folder only, never in the current or any other folder on the search path.
void RestrictLibrarySearch() {
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    auto restrict = vx::win::FindFunction<SetDefaultDllDirectoriesFn>(GetModuleHandleW(L"kernel32.dll"),
                                                                      "SetDefaultDllDirectories");
    if (restrict) restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetDllDirectoryW(L"");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* commandLine, int) {
    RestrictLibrarySearch();
    const vx::ServiceIdentity identity;
    vx::CEventLogReporter events(identity.displayName);
    vx::CVeltrixSvc service(identity, vx::ServiceTiming{}, events);
    switch (vx::ParseServiceSwitch(commandLine ? commandLine : L"")) {
        case vx::ServiceSwitch::Run: service.Start(); break;
        case vx::ServiceSwitch::Help: service.ShowHelp(); break;
        case vx::ServiceSwitch::Options: service.OnOptions(); break;
        case vx::ServiceSwitch::Install: service.Install(); break;
        case vx::ServiceSwitch::Uninstall: service.Uninstall(); break;
        case vx::ServiceSwitch::Debug: service.Debug(); break;
        case vx::ServiceSwitch::Stop:
        case vx::ServiceSwitch::Unknown: break;
    }
    return 0;
}
