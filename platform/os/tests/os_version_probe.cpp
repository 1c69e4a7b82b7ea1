// Exits with the OS version code of the system it runs on, for the tests that
// run it under Wine's per-program Windows versions.
#include "os/os_version.h"

int main() { return static_cast<int>(vx::GetOsVersionCode()); }
