#pragma once
// The Windows version. As one small number, for the plug-ins that choose
// between the interfaces of older systems and those of Vista and later
// (GetOsVersionCode() > 6).
//
//   0  unknown (an unlisted minor version of a listed major one, an unknown platform)
//   1  Windows 95 (9x 4.0)     4  NT 4 or older     7  XP x64 / Server 2003 (5.2)
//   2  Windows 98 (9x 4.10)    5  2000 (5.0)        8  Vista (6.0)
//   3  Windows Me (9x 4.90)    6  XP (5.1)          9  7 (6.1) and every later version
#include <windows.h>

namespace vx {

unsigned OsVersionCode(DWORD platformId, DWORD major, DWORD minor);
// The code of the running system (GetVersionExW); 0 when it cannot be read.
unsigned GetOsVersionCode();

// Windows 95, 98 or Me.
bool IsWindows9x();

}  // namespace vx
