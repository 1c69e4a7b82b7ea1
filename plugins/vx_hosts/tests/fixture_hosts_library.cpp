// The hosts plug-in's object for the tests: it works on the file named by the
// environment variable VX_TEST_HOSTS_FILE (no file when it is not set).
#include <windows.h>

#include "hosts_plugin.h"

namespace vx {
namespace {

std::wstring FixtureHostsFilePath() {
    wchar_t path[1024] = {};
    DWORD length = GetEnvironmentVariableW(L"VX_TEST_HOSTS_FILE", path, 1024);
    return length > 0 && length < 1024 ? std::wstring(path, length) : std::wstring();
}

CPluginHosts plugin(FixtureHostsFilePath);

}  // namespace
}  // namespace vx
