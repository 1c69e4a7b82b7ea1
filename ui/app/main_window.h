#pragma once
// The main window's run at start: the thread's message loop around the main
// window until the program ends.
#include "wtl/app_module.h"

namespace vx {

// Runs the main window until the program ends; its exit code.
int RunMainWindow(win::AppModule& module);

}  // namespace vx
