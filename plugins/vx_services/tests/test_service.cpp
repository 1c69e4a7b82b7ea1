// vx_test_service.exe: a Windows service for the tests of the services plug-in.
// A test installs it under a name of its own; switches on its command line:
//   --stop-delay=<ms>  on a stop request, stay STOP_PENDING this long, the check
//                      point never moving, before stopping (default 0)
//   --stop-hint=<ms>   the wait hint it reports while stop pending (default 0)
// It accepts stop, pause and continue.
#include <windows.h>

#include <cwchar>
#include <string_view>

namespace {

DWORD g_stopDelay = 0;
DWORD g_stopHint = 0;
SERVICE_STATUS_HANDLE g_statusHandle = nullptr;
HANDLE g_stopRequested = nullptr;
CRITICAL_SECTION g_statusLock;

void ReportState(DWORD state, DWORD waitHint = 0, DWORD checkPoint = 0) {
    EnterCriticalSection(&g_statusLock);
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted =
        state == SERVICE_RUNNING || state == SERVICE_PAUSED ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE : 0;
    status.dwWaitHint = waitHint;
    status.dwCheckPoint = checkPoint;
    SetServiceStatus(g_statusHandle, &status);
    LeaveCriticalSection(&g_statusLock);
}

DWORD WINAPI HandleControl(DWORD control, DWORD, void*, void*) {
    switch (control) {
    case SERVICE_CONTROL_STOP:
        ReportState(SERVICE_STOP_PENDING, g_stopHint, 1);
        SetEvent(g_stopRequested);
        return NO_ERROR;
    case SERVICE_CONTROL_PAUSE: ReportState(SERVICE_PAUSED); return NO_ERROR;
    case SERVICE_CONTROL_CONTINUE: ReportState(SERVICE_RUNNING); return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE: return NO_ERROR;
    default: return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

void WINAPI ServiceMain(DWORD argc, wchar_t** argv) {
    g_statusHandle = RegisterServiceCtrlHandlerExW(argc > 0 ? argv[0] : L"", HandleControl, nullptr);
    if (!g_statusHandle) return;
    ReportState(SERVICE_RUNNING);
    WaitForSingleObject(g_stopRequested, INFINITE);
    Sleep(g_stopDelay);
    ReportState(SERVICE_STOPPED);
}

DWORD SwitchValue(const wchar_t* argument, std::wstring_view name, DWORD current) {
    std::wstring_view text(argument);
    if (text.substr(0, name.size()) != name) return current;
    return static_cast<DWORD>(std::wcstoul(argument + name.size(), nullptr, 10));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        g_stopDelay = SwitchValue(argv[i], L"--stop-delay=", g_stopDelay);
        g_stopHint = SwitchValue(argv[i], L"--stop-hint=", g_stopHint);
    }
    InitializeCriticalSection(&g_statusLock);
    g_stopRequested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    wchar_t name[] = L"";
    SERVICE_TABLE_ENTRYW table[] = {{name, ServiceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherW(table) ? 0 : 1;
}
