// Sends debug lines from a second process: log_client <count>
#include <cstdlib>

#include "engine/debug_log.h"

int wmain(int argc, wchar_t** argv) {
    int count = argc > 1 ? _wtoi(argv[1]) : 1;
    for (int i = 0; i < count; ++i) vx::CDebugLog().Print(L"VX: process line %d", i);
    return 0;
}
