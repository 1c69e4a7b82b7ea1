/*
 * Drives the real service through the service control manager and the service program's -install
 * and -uninstall switches. InstalledService first clears any leftover VXSvc, then installs and
 * starts it and polls until its pipe exists. Its destructor stops the service, uninstalls it and
 * clears any leftover again. The helpers poll in 10 ms steps.
 */
#include "service_control.h"

#include "engine/service_client.h"

namespace vx::testing {

int RunProgram(const std::wstring& program, const std::wstring& arguments, DWORD timeoutMs) {
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    // On a timeout the program is killed and -1 is returned; -1 is also what stays when the exit
    // code cannot be read.
    DWORD exitCode = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &exitCode);
    else TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}

bool WaitForState(SC_HANDLE service, DWORD state, std::vector<SERVICE_STATUS>* seen) {
    // Up to 1000 polls, about ten seconds; every status polled, the matching one included, is
    // added to seen when seen is given.
    for (int i = 0; i < 1000; ++i) {
        SERVICE_STATUS status{};
        if (!QueryServiceStatus(service, &status)) return false;
        if (seen) seen->push_back(status);
        if (status.dwCurrentState == state) return true;
        Sleep(10);
    }
    return false;
}

bool WaitUntilServiceGone(SC_HANDLE manager, const wchar_t* name) {
    for (int i = 0; i < 2000; ++i) {
        ServiceHandle service(OpenServiceW(manager, name, SERVICE_QUERY_STATUS));
        // Succeeds only when the manager reports that the service no longer exists; any other open
        // failure returns false at once.
        if (!service.Get()) return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST;
        Sleep(10);
    }
    return false;
}

void RemoveServiceLeftover() {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    {
        ServiceHandle service(OpenServiceW(manager.Get(), L"VXSvc", SERVICE_ALL_ACCESS));
        if (!service.Get()) return;
        SERVICE_STATUS status;
        // A service that is not running rejects the stop, and it is deleted anyway.
        if (ControlService(service.Get(), SERVICE_CONTROL_STOP, &status)) WaitForState(service.Get(), SERVICE_STOPPED);
        DeleteService(service.Get());
    }
    // A deleted service stays installed until its last handle is closed: the
    // tests that run next, in this process or another, find none.
    WaitUntilServiceGone(manager.Get(), L"VXSvc");
}

InstalledService::InstalledService(std::wstring program) : program_(std::move(program)) {
    RemoveServiceLeftover();
    // A failed install or start returns here and leaves serving_ false.
    if (RunProgram(program_, L"-install") != 0) return;
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    ServiceHandle service(OpenServiceW(manager.Get(), L"VXSvc", SERVICE_ALL_ACCESS));
    if (!service.Get() || !StartServiceW(service.Get(), 0, nullptr) || !WaitForState(service.Get(), SERVICE_RUNNING))
        return;
    const std::wstring pipe = ServiceEndpoint().pipeName;
    for (int i = 0; i < 500 && !serving_; ++i) {
        // Up to 500 tries, each waiting up to 10 ms for a free pipe instance and sleeping 10 ms
        // more on failure.
        serving_ = WaitNamedPipeW(pipe.c_str(), 10);
        if (!serving_) Sleep(10);
    }
}

InstalledService::~InstalledService() {
    {
        ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
        ServiceHandle service(OpenServiceW(manager.Get(), L"VXSvc", SERVICE_ALL_ACCESS));
        SERVICE_STATUS status;
        if (service.Get() && ControlService(service.Get(), SERVICE_CONTROL_STOP, &status))
            WaitForState(service.Get(), SERVICE_STOPPED);
    }
    // Uninstalls through the program itself, then deletes anything it left.
    RunProgram(program_, L"-uninstall");
    RemoveServiceLeftover();
}

}  // namespace vx::testing
