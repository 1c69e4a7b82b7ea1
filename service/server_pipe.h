#pragma once
// The service's end of its pipe, with overlapped I/O so that every wait on a
// client has an end: a client that sends nothing, sends too slowly or never
// takes its reply is dropped, and the next one is served.
#include <windows.h>

#include "engine/named_pipe.h"
#include "os/handle.h"

namespace vx {

class CServerPipe {
public:
    // The read gives up after the timing's silence without a byte.
    explicit CServerPipe(PipeTiming timing);
    CServerPipe(const CServerPipe&) = delete;
    CServerPipe& operator=(const CServerPipe&) = delete;

    // Takes over a pipe created with FILE_FLAG_OVERLAPPED; it is closed with this object.
    void Attach(HANDLE pipe);
    HANDLE Handle() const { return handle_.Get(); }

    // Waits, without a time limit, for the next client to connect.
    bool WaitForClient();
    // Exactly count bytes, by the deadline (GetTickCount64) and without a long silence.
    bool Read(void* buffer, DWORD count, ULONGLONG deadline);
    // All bytes, in pieces of at most the pipe's buffer, taken by the client by the deadline.
    bool Write(const void* bytes, DWORD count, ULONGLONG deadline, DWORD& written);
    // False once the client has closed its end and nothing it sent is left unread.
    bool ClientIsThere() const;
    // Until the client has closed its end (it has taken the reply), or the deadline.
    void WaitForClientToLeave(ULONGLONG deadline);
    void Disconnect();

private:
    // Ends an overlapped operation that began with the given result: waits
    // at most waitMs, and cancels it when it has not finished by then.
    bool Finish(BOOL began, DWORD waitMs, DWORD& done);
    OVERLAPPED* Fresh();

    PipeTiming timing_;
    win::Handle handle_;
    win::Handle event_ = win::MakeEvent(true);
    OVERLAPPED overlapped_{};
    DWORD pieceSize_ = 8192;
};

}  // namespace vx
