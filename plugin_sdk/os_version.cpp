/*
 * Turns the platform and version numbers that GetVersionExW reports into one small version code,
 * or 0.
 */
#include "os_version.h"

namespace vx {

// For example, the NT platform with major 5 and minor 1 gives 6, and any NT major above 6 gives 9.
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
    // Every NT major of 4 or below gives 4, whatever the minor number.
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
    return 9;
}

unsigned GetOsVersionCode() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // A failed call gives 0, the same code as an unknown version.
    if (!::GetVersionExW(&version)) return 0;
#pragma GCC diagnostic pop
    return OsVersionCode(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);
}

}  // namespace vx
