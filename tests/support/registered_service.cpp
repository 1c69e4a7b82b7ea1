/*
 * Registers a demand-start service under a name unique to the test process, and deletes it when
 * the object ends; Registered reports whether creation succeeded.
 */
#include "registered_service.h"

namespace vx::testing {

// The process id in the name keeps test processes that run at the same time from colliding.
RegisteredService::RegisteredService() : name_(L"VXSvcStoppedTest" + std::to_wstring(GetCurrentProcessId())) {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE);
    if (!manager) return;
    SC_HANDLE service = CreateServiceW(manager, name_.c_str(), name_.c_str(), SERVICE_ALL_ACCESS,
                                       SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                       L"C:\\windows\\system32\\notepad.exe", nullptr, nullptr, nullptr, nullptr, nullptr);
    registered_ = service != nullptr;
    if (service) CloseServiceHandle(service);
    CloseServiceHandle(manager);
}

RegisteredService::~RegisteredService() {
    // Deletion needs only DELETE access; if the service was never registered, OpenServiceW fails
    // and nothing is deleted.
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager) return;
    if (SC_HANDLE service = OpenServiceW(manager, name_.c_str(), DELETE)) {
        DeleteService(service);
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
}

}  // namespace vx::testing
