/*
 * Builds a portable install in a temporary folder and runs Veltrix.exe from it. StartVeltrix hands
 * back a RunningVeltrix that owns the process handles, and the waits poll the process's top-level
 * windows or its end. The main window is told apart by its answer to one message of its own, and
 * ending it goes through another whose answer must be the process id.
 */
#include "program_folder.h"

#include "built_path.h"

namespace vx::testing {
namespace {

constexpr UINT kOpenMessage = 35558;
constexpr UINT kExitMessage = 35559;

// The first top-level window of the process that the test accepts.
struct WindowSearch {
    DWORD processId;
    bool (*accepts)(HWND);
    HWND found = nullptr;
};

// Returns FALSE at the first accepted window to stop EnumWindows there.
BOOL CALLBACK FindAccepted(HWND window, LPARAM raw) {
    auto& search = *reinterpret_cast<WindowSearch*>(raw);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Windows of other processes are passed over before accepts runs, so the test's message
    // reaches only this program's windows.
    if (owner != search.processId || !search.accepts(window)) return TRUE;
    search.found = window;
    return FALSE;
}

bool AnswersOpen(HWND window) {
    DWORD_PTR answer = 0;
    // The window counts only when it answers within one second with the message's own value.
    return SendMessageTimeoutW(window, kOpenMessage, 0, 0, SMTO_BLOCK, 1000, &answer) && answer == kOpenMessage;
}

bool Visible(HWND window) { return IsWindowVisible(window) != FALSE; }

// Copies a folder with everything in it.
void CopyFolder(const std::wstring& from, const std::wstring& to) {
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        // Skips the folder's own and parent entries, which would otherwise recurse without end.
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) CopyFolder(from + L"\\" + name, to + L"\\" + name);
        else CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

RunningVeltrix::~RunningVeltrix() {
    // A zero wait tells whether the process still runs; only then is it ended, with exit code 1.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

int RunningVeltrix::WaitForExit(unsigned timeoutMs) {
    DWORD exitCode = static_cast<DWORD>(-1);
    // The exit code stays DWORD(-1), read back as -1, when the wait times out or fails.
    if (WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process_.hProcess, &exitCode);
    return static_cast<int>(exitCode);
}

HWND RunningVeltrix::WaitForWindow(bool (*accepts)(HWND), unsigned timeoutMs) const {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    do {
        WindowSearch search{process_.dwProcessId, accepts};
        EnumWindows(FindAccepted, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        // Waiting on the process doubles as the 50 ms pause, and a process that has ended gives
        // null at once instead of waiting out the timeout.
        if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
    } while (GetTickCount64() < end);
    return nullptr;
}

HWND RunningVeltrix::WaitForMainWindow(unsigned timeoutMs) const { return WaitForWindow(AnswersOpen, timeoutMs); }

HWND RunningVeltrix::WaitForVisibleWindow(unsigned timeoutMs) const { return WaitForWindow(Visible, timeoutMs); }

ProgramFolder::ProgramFolder() {
    CopyFileW(WindowsPathOfBuilt(VELTRIX_EXE).c_str(), dir_.File(L"Veltrix.exe").c_str(), FALSE);
    WriteBytes(dir_.File(L"portable"), "");
    CreateDirectoryW(PluginsFolder().c_str(), nullptr);
    // The shipped skins and language files, as dist/ carries them.
    CopyFolder(WindowsPathOfBuilt(VX_DATA_DIR "/Skins"), dir_.File(L"Skins"));
    CopyFolder(WindowsPathOfBuilt(VX_DATA_DIR "/lang"), dir_.File(L"lang"));
}

bool ProgramFolder::AddPlugin(const std::wstring& libraryPath) const {
    // Keeps the part after the last backslash; with none, npos plus one is 0 and the whole path is
    // the name.
    const std::wstring name = libraryPath.substr(libraryPath.find_last_of(L'\\') + 1);
    return CopyFileW(libraryPath.c_str(), (PluginsFolder() + name).c_str(), FALSE) != FALSE;
}

std::unique_ptr<RunningVeltrix> ProgramFolder::StartVeltrix(const std::wstring& arguments) const {
    // The program path is quoted so a folder path with spaces stays one argument; the folder is
    // also the working directory.
    std::wstring commandLine = L"\"" + dir_.File(L"Veltrix.exe") + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, dir_.Path().c_str(), &startup,
                        &process))
        return nullptr;
    return std::make_unique<RunningVeltrix>(process);
}

int ProgramFolder::RunVeltrix(const std::wstring& arguments, unsigned timeoutMs) const {
    std::unique_ptr<RunningVeltrix> program = StartVeltrix(arguments);
    return program ? program->WaitForExit(timeoutMs) : -1;
}

int ProgramFolder::RunVeltrixToMainWindow(const std::wstring& arguments, unsigned timeoutMs) const {
    std::unique_ptr<RunningVeltrix> program = StartVeltrix(arguments);
    if (!program) return -1;
    HWND window = program->WaitForMainWindow(timeoutMs);
    // The answer must be this process's id; 0 from a failed send, or any other id, gives -1.
    if (!window || AskToExit(window) != program->ProcessId()) return -1;
    return program->WaitForExit(timeoutMs);
}

DWORD AskToExit(HWND mainWindow) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(mainWindow, kExitMessage, 0, 0, SMTO_BLOCK, 5000, &answer)) return 0;
    return static_cast<DWORD>(answer);
}

}  // namespace vx::testing
