/*
 * Places copies of the launch recorder in a temporary folder, scripts their answers and reads back
 * the command lines they logged. Install copies the recorder, AddRecorderAnswer extends the copy's
 * .answers file, and Records splits the copy's .txt log into lines. StayingProgram starts a copy
 * with "stay" and polls Records until that copy has logged a line; its destructor kills the copy.
 * WaitForStartedPrograms waits on the test's child processes.
 */
#include "launch_fixture.h"

#include <tlhelp32.h>

#include "built_path.h"
#include "text/text_encoding.h"

namespace vx::testing {

bool InstallRecorder(const std::wstring& path) {
    return CopyFileW(WindowsPathOfBuilt(VX_LAUNCH_RECORDER).c_str(), path.c_str(), FALSE) != FALSE;
}

bool AddRecorderAnswer(const std::wstring& program, const std::wstring& text, const std::wstring& answer) {
    // Rewrites the whole answers file with the new line at its end, so earlier answers keep their
    // precedence.
    const std::string answers = ReadBytes(program + L".answers") + WideToUtf8(text + L"\t" + answer + L"\n");
    return WriteBytes(program + L".answers", answers);
}

std::wstring LaunchFolder::Install(const std::wstring& relativePath) const {
    std::wstring path = dir_.Path() + relativePath;
    // The search starts after the folder's own path, so only the subfolders below it are created,
    // outermost first; folders that already exist just fail to be made.
    for (size_t slash = path.find(L'\\', dir_.Path().size()); slash != std::wstring::npos;
         slash = path.find(L'\\', slash + 1))
        CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
    InstallRecorder(path);
    return path;
}

std::vector<std::wstring> LaunchFolder::Records(const std::wstring& program) {
    std::wstring text = Utf8ToWide(ReadBytes(program + L".txt"));
    std::vector<std::wstring> lines;
    // Only lines ended by a line feed are returned, so a trailing partial line is left out.
    for (size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

StayingProgram::StayingProgram(const std::wstring& program) {
    std::wstring commandLine = L"\"" + program + L"\" stay";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started_))
        return;
    // Polls every 10 ms for up to kProgramWaitMs; Running stays false if the copy never records.
    for (DWORD waited = 0; waited < kProgramWaitMs; waited += 10) {
        if (!LaunchFolder::Records(program).empty()) {
            running_ = true;
            return;
        }
        Sleep(10);
    }
}

StayingProgram::~StayingProgram() {
    // If CreateProcessW failed, started_ is still zeroed and there is nothing to end.
    if (!started_.hProcess) return;
    TerminateProcess(started_.hProcess, 0);
    WaitForSingleObject(started_.hProcess, kProgramWaitMs);
    CloseHandle(started_.hThread);
    CloseHandle(started_.hProcess);
}

bool WaitForStartedPrograms(DWORD exceptProcessId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    std::vector<HANDLE> children;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // Only direct children are taken, and SYNCHRONIZE access is enough to wait on them.
        if (entry.th32ParentProcessID != GetCurrentProcessId() || entry.th32ProcessID == exceptProcessId) continue;
        if (HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) children.push_back(child);
    }
    CloseHandle(snapshot);
    bool ended = true;
    for (HANDLE child : children) {
        if (WaitForSingleObject(child, kProgramWaitMs) != WAIT_OBJECT_0) ended = false;
        CloseHandle(child);
    }
    return ended;
}

}  // namespace vx::testing
