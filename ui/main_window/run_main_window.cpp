/*
 * Runs the interactive session on the calling thread. A message loop is registered with the module
 * and the taskbar id is set. The optional start-up profile selection then decides whether the main
 * window is made at all. The main window gets the stores plus a jump list, tray icon and taskbar
 * button that live on RunMainWindow's stack, and it is a filter of the loop for as long as the
 * loop runs.
 */
#include "main_window/run_main_window.h"

#include "dialogs/profile_select_dlg.h"
#include "engine/language_table.h"
#include "main_window/jump_list.h"
#include "main_window/taskbar_button.h"
#include "os/library_function.h"
#include "engine/settings_store.h"
#include "engine/skin_table.h"

namespace vx {
namespace {

// The taskbar groups the program's windows and its jump list under one id.
void SetApplicationId() {
    // The id call is looked up by name at run time and skipped when shell32 lacks it; the library
    // is freed only after the call.
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    if (!shell) return;
    using SetId = HRESULT(WINAPI*)(PCWSTR);
    if (auto set = win::FindFunction<SetId>(shell, "SetCurrentProcessExplicitAppUserModelID"))
        set(kApplicationId);
    FreeLibrary(shell);
}

}  // namespace

int SelectProfileAtStart(StartupContext& startup) {
    if (!startup.settings.GetInt(L"general/start/profile_selection", 0)) return 0;
    SKIN_INFO skin;
    if (!startup.skins.FindSkinOrDefault(ChosenSkinTitle(startup.settings), skin)) {
        startup.windows.ReportNoSkin();
        return 0;
    }
    CProfileSelectDlg dialog(startup.profiles, startup.language);
    dialog.SetSkinFolder(skin.folder);
    switch (dialog.DoModal(GetActiveWindow())) {
    case kSelectCommandOpen: return 0;
    case kSelectCommandApply:
        if (dialog.GetSelectedProfile()) ApplyAtStart(startup, 1, *dialog.GetSelectedProfile());
        return 1;
    default: return 1;
    }
}

int RunMainWindow(win::AppModule& module, const MainWindowStores& stores, StartupContext& startup) {
    win::MessageLoop loop;
    module.AddMessageLoop(&loop);
    SetApplicationId();
    int exitCode = 0;
    // A nonzero answer skips the window entirely and leaves exitCode at 0.
    if (!SelectProfileAtStart(startup)) {
        CJumpList jumpList;
        CTrayIcon tray;
        CTaskbarButton taskbar;
        // The jump list, tray and taskbar button are declared before the window, so they are
        // destroyed after it.
        CMainDlg window(stores, jumpList, tray, taskbar);
        if (window.Create(nullptr)) {
            if (!stores.settings.GetInt(L"general/start/minimized", 0)) window.Show(SW_SHOW);
            loop.AddMessageFilter(&window);
            exitCode = loop.Run();
            loop.RemoveMessageFilter(&window);
        }
    }
    module.RemoveMessageLoop();
    return exitCode;
}

}  // namespace vx
