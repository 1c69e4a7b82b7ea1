// Veltrix: start-up, a command-line apply, and shut-down.
#include <windows.h>
#include <commctrl.h>
#include <winsock2.h>

#include <memory>
#include <optional>

#include "engine/com_initializer.h"
#include "engine/debug_log.h"
#include "engine/debug_log_server.h"
#include "dialogs/dialog_text.h"
#include "dialogs/fitted_message.h"
#include "dialogs/progress_dlg.h"
#include "engine/folders.h"
#include "html/htmlayout.h"
#include "engine/language_table.h"
#include "main_window/run_main_window.h"
#include "engine/plugin_manager.h"
#include "engine/profile_list.h"
#include "engine/settings_store.h"
#include "engine/single_instance.h"
#include "engine/skin_table.h"
#include "engine/startup_apply.h"
#include "wtl/app_module.h"
#include "wtl/message_loop.h"

namespace {

using namespace vx;

// The skinned windows take their keys before the usual translation.
class HTMLKeys : public win::MessageFilter {
public:
    bool PreTranslateMessage(MSG& message) override { return HTMLayoutTranslateMessage(&message); }
};

// An apply at start shows the skin's progress window without owner.
class StartupWindows : public IStartupWindows {
public:
    StartupWindows(CProgressDlg& dialog, const CLanguageTable& language) : dialog_(dialog), language_(language) {}
    // The skin is loaded before the show message is sent, and the status is set after, so the
    // window shows with its skin and then the text.
    void ShowProgress(const std::wstring& skinFolder, const std::wstring& status) override {
        dialog_.LoadSkin(skinFolder);
        SendMessageW(dialog_.Handle(), kShowProgressMessage, 0, 0);
        dialog_.SetStatus(status);
    }
    void HideProgress() override { dialog_.HideProgress(); }
    void ReportNoSkin() override {
        ShowLanguageMessage(language_, nullptr, L"APP_SKIN_CANT_LOAD_DEFAULT", L"ERROR", MB_ICONINFORMATION);
    }
    void ReportUnreadShortcut(const std::wstring& message) override {
        ShowFittedMessage(nullptr, message, language_.Translate(L"ERROR"), MB_ICONERROR);
    }
    // The worker is waited on while messages are pumped through the HTMLKeys filter, so the
    // skinned progress window keeps handling its keys during the wait.
    void WaitForWorker(HANDLE worker) override {
        HTMLKeys keys;
        win::WaitWhilePumping(worker, &keys);
    }

private:
    CProgressDlg& dialog_;
    const CLanguageTable& language_;
};

// The program's long-lived objects, built in this order and destroyed in
// reverse; the settings store writes settings.xml as it goes, when changed.
struct Program {
    win::AppModule module;
    CPluginManager host;
    CProfileList profiles;
    CProfileList backups;
    CSettingsStore settings;
    CSkinTable skins;
    CDebugLogServer logServer;
    std::unique_ptr<CProgressDlg> progressDialog;  // the one progress window, hidden until an apply shows it
    std::unique_ptr<IStartupWindows> startupWindows;
    // Declared last, so language is destroyed first. startupWindows holds a reference to it and is
    // therefore reset explicitly in Run before Program ends.
    CLanguageTable language;
};

int Run(HINSTANCE instance, const std::wstring& commandLine) {
    Program program;
    // The debug log server runs only when ShouldServeDebugLog allows it for the program folder and
    // Start succeeds. Only then is the first log line printed.
    if (ShouldServeDebugLog(GetProgramFolder()) && program.logServer.Start(GetUserDataFolder() + L"debug_log.txt")) {
        Sleep(1000);
        CDebugLog().Print(L"Logging started...");
    }
    CComInitializer com;
    // Process-wide COM security can be set only once and before any interface is marshalled, so it
    // follows the initialiser directly.
    CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE,
                         nullptr, EOAC_NONE, nullptr);
    // ICC_BAR_CLASSES registers the toolbar, status bar, trackbar and tooltip control classes.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WSADATA sockets;
    // Winsock 2.2 for the process; matched by WSACleanup on the way out.
    WSAStartup(MAKEWORD(2, 2), &sockets);
    program.module.Init(instance);
    // Made before the command line is handled; IsAlreadyRunning is checked later to skip the main
    // window when another instance exists.
    CreateSingleInstance(kSingleInstanceMessage, kSingleInstanceMutex);

    // A portable install keeps settings, profiles and backups beside the program; otherwise they
    // go in the user data folder.
    const std::wstring dataFolder = IsPortable() ? GetProgramFolder() : GetUserDataFolder();
    program.settings.Load(dataFolder + L"settings.xml");
    // The language stored in the settings is used, or the user's default LCID when none is stored.
    ChooseProgramLanguage(program.language, program.settings.GetNumber(L"general/language", GetUserDefaultLCID()),
                          instance);
    program.host.SetLanguage(program.language.GetLanguage());
    // Plug-ins are loaded before HandleCommandLine, so a command-line apply can use them.
    program.host.LoadPlugins(GetPluginsFolder(), program.settings);
    program.skins.Scan(GetSkinsFolder());
    program.progressDialog = std::make_unique<CProgressDlg>();
    program.progressDialog->Create(nullptr);
    program.startupWindows = std::make_unique<StartupWindows>(*program.progressDialog, program.language);

    StartupContext context{program.host,     program.profiles,        program.settings, program.skins,
                           program.language, *program.startupWindows, dataFolder};
    // A returned exit code means the command line was handled, and the main window is skipped. The
    // main window is also skipped when another instance is running, and the exit code then falls
    // back to 0.
    std::optional<int> exitCode = HandleCommandLine(context, commandLine);
    if (!exitCode && !GetSingleInstance()->IsAlreadyRunning()) {
        program.profiles.Load(dataFolder + L"configs.xml");
        program.backups.Load(dataFolder + L"backups.xml");
        program.host.UnloadModules();
        exitCode = RunMainWindow(program.module,
                                 MainWindowStores{program.host, program.profiles, program.backups, program.settings,
                                                  program.skins, program.language, *program.progressDialog},
                                 context);
    }

    DestroySingleInstance();
    // The plug-ins are cleared before Winsock is cleaned up.
    program.host.Clear();
    WSACleanup();
    // The progress window goes before the module that its window class belongs to.
    program.startupWindows.reset();
    program.progressDialog.reset();
    program.module.Term();
    CDebugLog().Print(L"Application exit with code: %d", exitCode.value_or(0));
    return exitCode.value_or(0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    // A null command line is passed on as an empty text.
    return Run(instance, commandLine ? commandLine : L"");
}
