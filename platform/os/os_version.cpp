/*
 * Turns the platform id and the major and minor version that GetVersionExW reports into the small
 * code listed in the header, and tells whether the running system is of the 9x line.
 */
#include "os/os_version.h"

namespace vx {

unsigned OsVersionCode(DWORD platformId, DWORD major, DWORD minor) {
    if (platformId == VER_PLATFORM_WIN32_WINDOWS) {
        if (major != 4) return 0;
        switch (minor) {
        case 0: return 1;
        case 10: return 2;
        case 90: return 3;
        default: return 0;
        }
    }
    if (platformId != VER_PLATFORM_WIN32_NT) return 0;
    // NT 3.x and NT 4 share code 4.
    if (major <= 4) return 4;
    if (major == 5) {
        switch (minor) {
        case 0: return 5;
        case 1: return 6;
        case 2: return 7;
        default: return 0;
        }
    }
    if (major == 6 && minor == 0) return 8;
    // Every NT version from 6.1 on, 6.2 and 10.0 included, lands here as 9.
    return 9;
}

namespace {

bool ReadVersion(OSVERSIONINFOW& version) {
    version = {};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return ::GetVersionExW(&version) != FALSE;
#pragma GCC diagnostic pop
}

}  // namespace

unsigned GetOsVersionCode() {
    OSVERSIONINFOW version;
    // A failed read gives 0, the same as an unknown version.
    if (!ReadVersion(version)) return 0;
    return OsVersionCode(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);
}

bool IsWindows9x() {
    OSVERSIONINFOW version;
    return ReadVersion(version) && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

}  // namespace vx
