/*
 * Installs the built test service program as a demand-start service under a fresh name, and drives
 * it directly through the service control manager for tests. Every control reopens the service by
 * name with SERVICE_ALL_ACCESS through a new manager handle, so no handle outlives a call. The
 * destructor brings the service to stopped before deleting it.
 */
#include "installed_service.h"

#include <atomic>

#include "plugin_library.h"
#include "services_system.h"

namespace vx::testing {
namespace {

std::wstring TestServiceProgram() { return WindowsPathOfBuilt(VX_TEST_SERVICE_FILE); }

std::wstring UniqueName() {
    // The process id, tick count and a per-process counter together keep names apart across
    // concurrent test processes and across objects made in the same millisecond.
    static std::atomic<int> counter{0};
    return L"VxTestService" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount()) +
           L"_" + std::to_wstring(++counter);
}

ServiceHandle OpenTestService(const std::wstring& name) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return {};
    return ServiceHandle(OpenServiceW(manager.Get(), name.c_str(), SERVICE_ALL_ACCESS));
}

bool QueryStatus(const std::wstring& name, SERVICE_STATUS_PROCESS& status) {
    ServiceHandle service = OpenTestService(name);
    DWORD needed = 0;
    return service && QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                                           sizeof status, &needed);
}

}  // namespace

InstalledService::InstalledService(const std::wstring& switches) : name_(UniqueName()) {
    display_ = L"Veltrix test service " + name_;
    // The program path is quoted so that a path containing spaces is read as one program; the
    // switches follow it.
    std::wstring commandLine = L"\"" + TestServiceProgram() + L"\"";
    if (!switches.empty()) commandLine += L" " + switches;
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
    // Without create rights the object stays uninstalled and Installed() reports false; the
    // destructor then does nothing.
    if (!manager) return;
    ServiceHandle service(CreateServiceW(manager.Get(), name_.c_str(), display_.c_str(), SERVICE_ALL_ACCESS,
                                         SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                         commandLine.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    installed_ = static_cast<bool>(service);
}

InstalledService::~InstalledService() {
    if (!installed_) return;
    DWORD state = State();
    if (state != SERVICE_STOPPED && state != SERVICE_STOP_PENDING) {
        // A service that is still starting is first waited on until it runs, so the stop control
        // reaches a running service.
        if (state == SERVICE_START_PENDING) WaitForState(SERVICE_RUNNING);
        Control(SERVICE_CONTROL_STOP);
    }
    // The service is deleted only after it is stopped or the 10 s wait ends.
    WaitForState(SERVICE_STOPPED);
    ServiceHandle service = OpenTestService(name_);
    if (service) DeleteService(service.Get());
}

DWORD InstalledService::State() const {
    SERVICE_STATUS_PROCESS status{};
    // 0 is not a service state, so it marks a failed query.
    return QueryStatus(name_, status) ? status.dwCurrentState : 0;
}

DWORD InstalledService::ProcessId() const {
    SERVICE_STATUS_PROCESS status{};
    return QueryStatus(name_, status) ? status.dwProcessId : 0;
}

bool InstalledService::WaitForState(DWORD state, DWORD timeoutMs) const {
    DWORD start = GetTickCount();
    while (State() != state) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

bool InstalledService::Control(DWORD control) const {
    ServiceHandle service = OpenTestService(name_);
    SERVICE_STATUS status{};
    return service && ControlService(service.Get(), control, &status);
}

bool InstalledService::Start() const {
    ServiceHandle service = OpenTestService(name_);
    return service && StartServiceW(service.Get(), 0, nullptr) && WaitForState(SERVICE_RUNNING);
}

bool InstalledService::Pause() const { return Control(SERVICE_CONTROL_PAUSE) && WaitForState(SERVICE_PAUSED); }

bool InstalledService::Stop() const { return Control(SERVICE_CONTROL_STOP) && WaitForState(SERVICE_STOPPED); }

bool InstalledService::RequestStop() const { return Control(SERVICE_CONTROL_STOP); }

}  // namespace vx::testing
