/*
 * True for the Windows 9x platform id from GetVersionExW; false when the call fails.
 */
#include "os_version.h"

#include <windows.h>

namespace vx {

bool IsWindows9x() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

}  // namespace vx
