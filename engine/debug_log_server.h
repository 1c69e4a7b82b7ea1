#pragma once
// The log pipe's server: appends every line that arrives to debug_log.txt.
// It runs only in a development setup (see ShouldServeDebugLog).
#include <windows.h>

#include <string>

#include "os/handle.h"

namespace vx {

// True when the program folder's path holds "debug" or "release" in any letter case.
bool ShouldServeDebugLog(const std::wstring& programFolder);

class CDebugLogServer {
public:
    static constexpr DWORD kDefaultMaxFileBytes = 16 * 1024 * 1024;

    CDebugLogServer() = default;
    ~CDebugLogServer();
    CDebugLogServer(const CDebugLogServer&) = delete;
    CDebugLogServer& operator=(const CDebugLogServer&) = delete;

    // Empties (creates) the file and starts serving; lines that would grow the
    // file beyond maxFileBytes are dropped. 1 when running.
    int Start(const std::wstring& path, DWORD maxFileBytes = kDefaultMaxFileBytes);
    int Stop();

private:
    static DWORD WINAPI ThreadProc(void* server);
    int Run();
    bool WaitForClient();
    void ServeClient();
    bool WaitForIo(OVERLAPPED& overlapped, DWORD& transferred, DWORD timeoutMs);

    win::Handle stop_event_;
    win::Handle io_event_;
    win::Handle thread_;
    win::Handle pipe_;
    win::Handle file_;
    DWORD max_file_bytes_ = kDefaultMaxFileBytes;
    DWORD file_bytes_ = 0;
};

}  // namespace vx
