#pragma once
// The interactive run of the program: the optional profile selection at
// start, then the main window with the thread's message loop until it ends.
#include "main_window/main_dlg.h"
#include "engine/startup_apply.h"
#include "wtl/app_module.h"

namespace vx {

// Nonzero when the main window is not to open: the selection was closed, or
// a profile chosen there has been applied.
int SelectProfileAtStart(StartupContext& startup);

// The main window's exit code (0 when it could not be made or start-up selection ended the run).
int RunMainWindow(win::AppModule& module, const MainWindowStores& stores, StartupContext& startup);

}  // namespace vx
