#include "host_fixture.h"

#include "wtl/service_handle.h"

#include <windows.h>

namespace vx::testing {

std::string PluginAnswers(const std::string& pid, const std::string& extra) {
    return "<answers><pid>" + pid + "</pid>" + extra + "</answers>";
}

HostTest::HostTest() : pluginsFolder(dir.Path() + L"plugins\\") {
    CreateDirectoryW(pluginsFolder.c_str(), nullptr);
    settings.Load(dir.File(L"settings.xml"));
    WithoutService();
}

std::wstring HostTest::Install(const wchar_t* name, const std::string& answers) {
    std::wstring path = InstallTestPlugin(pluginsFolder, name, answers);
    EXPECT_FALSE(path.empty());
    return path;
}

RegisteredService::RegisteredService() : name_(L"VXSvcStoppedTest" + std::to_wstring(GetCurrentProcessId())) {
    win::ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CREATE_SERVICE));
    win::ServiceHandle service(CreateServiceW(manager.Get(), name_.c_str(), name_.c_str(), SERVICE_ALL_ACCESS,
                                              SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                              L"C:\\windows\\system32\\notepad.exe", nullptr, nullptr, nullptr,
                                              nullptr, nullptr));
    registered_ = static_cast<bool>(service);
}

RegisteredService::~RegisteredService() {
    win::ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    win::ServiceHandle service(OpenServiceW(manager.Get(), name_.c_str(), DELETE));
    if (service) DeleteService(service.Get());
}

void HostTest::WithoutService() {
    ServiceEndpoint absent;
    absent.serviceName = L"VXSvcNotInstalled" + std::to_wstring(GetCurrentProcessId());
    absent.pipeName = L"\\\\.\\pipe\\vxtest-no-service-" + std::to_wstring(GetCurrentProcessId());
    host.SetServiceEndpoint(absent);
}

}  // namespace vx::testing
