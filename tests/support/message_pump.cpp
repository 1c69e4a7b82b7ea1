/*
 * Dispatches the thread's queued messages until the given time has passed.
 */
#include "message_pump.h"

namespace vx::testing {

void PumpMessagesFor(DWORD milliseconds) {
    // The end is checked by signed difference, so a tick-count wrap still ends the loop.
    const DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

}  // namespace vx::testing
