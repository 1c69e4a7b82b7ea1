#pragma once
// Who is at the other end of a server pipe: the client's user and process.
#include <windows.h>

#include "request_turn.h"

namespace vx {

// What cannot be told is left empty (user) or 0 (process).
RequestCaller CallerOfPipe(HANDLE pipe);

}  // namespace vx
