#pragma once
// What the launch plug-in asks of the system: the running processes with the
// accounts that own them, the calling user's name, and starting a program.
#include <windows.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

namespace vx {

// One running process.
struct _PROCESS_INFORMATION_EX {
    PROCESSENTRY32W process{};  // process id, parent id, thread count, executable file name (no folder)
    std::vector<BYTE> owner;    // a copy of the process token's user SID; empty when the token cannot be read
    std::wstring image_path;    // full path of the main module, up to 255 characters; empty when not found

    // The owner SID, or null when there is none.
    PSID Owner() const { return owner.empty() ? nullptr : const_cast<BYTE*>(owner.data()); }
};

// The running processes, in snapshot order. A process that cannot be opened
// for query (one running elevated or under another logon) is left out.
class CProcessList {
public:
    // Takes the snapshot; when that fails the list is empty.
    CProcessList();
    // A list made by hand: processes of other accounts, which Wine cannot run
    // (all its processes belong to one account), are given to the logic this way.
    explicit CProcessList(std::vector<_PROCESS_INFORMATION_EX> processes) : processes_(std::move(processes)) {}
    virtual ~CProcessList() = default;

    const std::vector<_PROCESS_INFORMATION_EX>& Processes() const { return processes_; }

private:
    std::vector<_PROCESS_INFORMATION_EX> processes_;
};

// The name of the calling user (at most 1024 characters); empty when it cannot be read.
std::wstring CurrentUserName();

// The account name (without its domain) of a SID; false when the lookup fails.
bool AccountNameOf(PSID sid, std::wstring& name);

// Starts a program by its command line, with no separate application name, no
// inherited handles and the caller's environment and current folder; the new
// process's handles are closed at once. False when it could not be started.
bool StartProgram(std::wstring commandLine);

}  // namespace vx
