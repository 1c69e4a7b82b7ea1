#pragma once
// A portable install of the main program in a temporary folder: Veltrix.exe,
// a "portable" marker, the shipped skins and language files, and test
// plug-ins in plugins\.
#include <windows.h>

#include <memory>
#include <string>

#include "temp_dir.h"

namespace vx::testing {

// A started Veltrix.exe; ended by force when the object goes while it runs.
class RunningVeltrix {
public:
    explicit RunningVeltrix(const PROCESS_INFORMATION& process) : process_(process) {}
    ~RunningVeltrix();
    RunningVeltrix(const RunningVeltrix&) = delete;
    RunningVeltrix& operator=(const RunningVeltrix&) = delete;

    DWORD ProcessId() const { return process_.dwProcessId; }
    // Its exit code, or -1 when it did not end in time.
    int WaitForExit(unsigned timeoutMs);
    // Its top-level window that answers the open message (35558) with 35558,
    // once one does; null when none did in time.
    HWND WaitForMainWindow(unsigned timeoutMs) const;
    // Its first visible top-level window, once there is one; null when none came in time.
    HWND WaitForVisibleWindow(unsigned timeoutMs) const;

private:
    HWND WaitForWindow(bool (*accepts)(HWND), unsigned timeoutMs) const;

    PROCESS_INFORMATION process_;
};

class ProgramFolder {
public:
    ProgramFolder();
    const std::wstring& Path() const { return dir_.Path(); }
    std::wstring File(const wchar_t* name) const { return dir_.File(name); }
    std::wstring PluginsFolder() const { return dir_.Path() + L"plugins\\"; }
    // Copies a built plug-in library into plugins\; false when it could not be copied.
    bool AddPlugin(const std::wstring& libraryPath) const;
    // Null when the process could not be started.
    std::unique_ptr<RunningVeltrix> StartVeltrix(const std::wstring& arguments) const;
    // Runs Veltrix.exe with the command line; its exit code, or -1 when it did not end in time.
    int RunVeltrix(const std::wstring& arguments, unsigned timeoutMs = 30000) const;
    // Runs Veltrix.exe, waits for its main window, asks it to end (35559) and
    // answers the exit code; -1 when no main window came or it did not end.
    int RunVeltrixToMainWindow(const std::wstring& arguments, unsigned timeoutMs = 30000) const;

private:
    TempDir dir_;
};

// The program's answer to the exit message: its process id; 0 when it did not answer.
DWORD AskToExit(HWND mainWindow);

}  // namespace vx::testing
