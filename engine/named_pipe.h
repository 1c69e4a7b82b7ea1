#pragma once
// A message-mode named pipe with a chunked write and a read that waits for
// its bytes with a time limit. Used by the service client and, over a server
// handle, by stand-in servers.
#include <windows.h>

#include <string>

#include "os/handle.h"

namespace vx {

struct PipeTiming {
    DWORD silenceMs = 255;     // a read gives up after this long without a byte
    DWORD busyWaitMs = 20000;  // how long Connect waits for a free instance of a busy pipe
};

class CNamedPipe {
public:
    explicit CNamedPipe(PipeTiming timing = {});
    ~CNamedPipe();
    CNamedPipe(const CNamedPipe&) = delete;
    CNamedPipe& operator=(const CNamedPipe&) = delete;

    // Opens the client end, waiting up to the busy wait for a free instance.
    // The server may act as us on this machine only, to open what we name
    // with our rights (the service reads a profile file so).
    int Connect(const std::wstring& name);
    // Why the last Connect failed: ERROR_FILE_NOT_FOUND when nobody serves the
    // name, ERROR_PIPE_BUSY when no instance came free within the wait.
    DWORD ConnectError() const { return connectError_; }
    // Takes over a connected server end; it is closed with this object.
    void Attach(HANDLE serverEnd);
    int Close();
    bool IsOpen() const { return static_cast<bool>(handle_); }
    HANDLE Handle() const { return handle_.Get(); }

    int WriteAll(const void* bytes, DWORD count, DWORD& written);
    // Exactly count bytes; gives up after the timing's silence without a byte.
    int ReadAll(void* buffer, DWORD count, DWORD& read) { return ReadAll(buffer, count, read, timing_.silenceMs); }
    // The same, with a longer wait allowed for the first byte (a reply that takes its time).
    int ReadAll(void* buffer, DWORD count, DWORD& read, DWORD firstByteWaitMs);

private:
    bool AskBufferSizes();
    // Ends an I/O that began with the given result: waits at most waitMs for
    // it and cancels it when it has not finished by then.
    bool Finish(BOOL began, OVERLAPPED& overlapped, DWORD waitMs, DWORD& done);

    PipeTiming timing_;
    DWORD in_size_ = 0;
    DWORD out_size_ = 0;
    win::Handle handle_;
    win::Handle ioDone_ = win::MakeEvent(true);
    DWORD connectError_ = ERROR_SUCCESS;
};

}  // namespace vx
