// The OS version code: its table, and the code of the running system under
// Wine's per-program Windows version setting
// (HKCU\Software\Wine\AppDefaults\<program>\Version).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "os/os_version.h"
#include "built_path.h"
#include "windows_version_run.h"

namespace {

TEST(OsVersionCode, ClassifiesPlatformAndVersion) {
    constexpr DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;
    constexpr DWORD kNt = VER_PLATFORM_WIN32_NT;
    struct Case {
        DWORD platform, major, minor;
        unsigned code;
    } cases[] = {
        {k9x, 4, 0, 1},  {k9x, 4, 10, 2}, {k9x, 4, 90, 3}, {k9x, 4, 20, 0},  {k9x, 5, 0, 0},
        {kNt, 3, 51, 4}, {kNt, 4, 0, 4},  {kNt, 5, 0, 5},  {kNt, 5, 1, 6},   {kNt, 5, 2, 7},
        {kNt, 5, 3, 0},  {kNt, 6, 0, 8},  {kNt, 6, 1, 9},  {kNt, 6, 2, 9},   {kNt, 6, 3, 9},
        {kNt, 10, 0, 9}, {VER_PLATFORM_WIN32s, 3, 10, 0},  {7, 6, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.platform << " " << c.major << "." << c.minor);
        EXPECT_EQ(vx::OsVersionCode(c.platform, c.major, c.minor), c.code);
    }
}

// Runs the probe program under the given Wine version name; its exit code.
DWORD ProbeUnder(const wchar_t* version) {
    return vx::testing::RunUnderWindowsVersion(vx::testing::WindowsPathOfBuilt(VX_OS_VERSION_PROBE_FILE), L"", version)
        .value_or(101);
}

TEST(OsVersionCode, FollowsTheWindowsVersionTheProgramRunsUnder) {
    struct Case {
        const wchar_t* version;
        DWORD code;
    } cases[] = {{L"win7", 9}, {L"vista", 8}, {L"win2003", 7}, {L"winxp", 6}, {L"win2k", 5}, {L"win98", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version, c.version + wcslen(c.version)));
        EXPECT_EQ(ProbeUnder(c.version), c.code);
    }
}

}  // namespace
