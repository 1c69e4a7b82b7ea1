/*
 * Builds the fixture each host test runs in: a temp folder with a plugins subfolder, a settings
 * store loaded from that folder, and a host pointed at a service that cannot exist.
 */
#include "host_fixture.h"

#include <windows.h>

namespace vx::testing {

std::string PluginAnswers(const std::string& pid, const std::string& extra) {
    return "<answers><pid>" + pid + "</pid>" + extra + "</answers>";
}

// dir is declared before pluginsFolder, so its path is ready when this initializer runs.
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

void HostTest::WithoutService() {
    ServiceEndpoint absent;
    absent.serviceName = L"VXSvcNotInstalled" + std::to_wstring(GetCurrentProcessId());
    absent.pipeName = L"\\\\.\\pipe\\vxtest-no-service-" + std::to_wstring(GetCurrentProcessId());
    host.SetServiceEndpoint(absent);
}

}  // namespace vx::testing
