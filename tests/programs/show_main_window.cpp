// For `./vx run`: starts Veltrix.exe, waits for its main window, saves a
// picture of it beside this program and ends it with its exit message.
// Usage: vx_show_main_window.exe <path of Veltrix.exe> <picture file name>
#include <windows.h>

#include <cstdio>
#include <string>

#include "program_folder.h"
#include "screenshot.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        fwprintf(stderr, L"usage: vx_show_main_window <Veltrix.exe> <picture.png>\n");
        return 2;
    }
    std::wstring program = argv[1];
    std::wstring folder = program.substr(0, program.find_last_of(L"\\/") + 1);
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
        fwprintf(stderr, L"vx: %ls could not be started\n", program.c_str());
        return 1;
    }
    vx::testing::RunningVeltrix veltrix(process);
    HWND window = veltrix.WaitForMainWindow(30000);
    if (!window) {
        fwprintf(stderr, L"vx: no main window came\n");
        return 1;
    }
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const bool saved = vx::testing::SaveScreenshot(window, argv[2]);
    const DWORD answer = vx::testing::AskToExit(window);
    const int exitCode = veltrix.WaitForExit(30000);
    wprintf(L"vx: main window %ls; the exit message answered %lu (process %lu); exit code %d\n",
            saved ? L"saved" : L"NOT saved", answer, process.dwProcessId, exitCode);
    return saved && answer == process.dwProcessId && exitCode == 0 ? 0 : 1;
}
