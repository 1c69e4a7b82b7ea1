#pragma once
// Lets a test's windows answer: runs the thread's waiting messages for a while.
#include <windows.h>

namespace vx::testing {

// Dispatches the messages that arrive during the given time.
void PumpMessagesFor(DWORD milliseconds);

}  // namespace vx::testing
