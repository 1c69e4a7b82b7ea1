/*
 * Wraps one overlapped pipe instance with one event and one OVERLAPPED that serve every operation.
 * Fresh clears both before each call. Finish waits on the event with a limit, and when the limit
 * runs out it cancels the operation and waits for it to end. Read and Write loop until all bytes
 * have passed, bounding each step by the deadline, and Read also by the silence. Because all
 * operations share overlapped_ and event_, only one may be in flight at a time.
 */
#include "server_pipe.h"

#include <algorithm>

namespace vx {
namespace {

DWORD MillisecondsUntil(ULONGLONG deadline) {
    const ULONGLONG now = GetTickCount64();
    // The cap at INFINITE - 1 keeps a distant deadline from being read as no limit by
    // WaitForSingleObject. For example, a deadline 5 s away gives 5000.
    return now >= deadline ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, INFINITE - 1));
}

}  // namespace

CServerPipe::CServerPipe(PipeTiming timing) : timing_(timing) {}

void CServerPipe::Attach(HANDLE pipe) {
    handle_.Reset(pipe);
    DWORD outSize = 0;
    // pieceSize_ keeps 8192 when the query fails or reports no out buffer.
    if (GetNamedPipeInfo(handle_.Get(), nullptr, &outSize, nullptr, nullptr) && outSize != 0) pieceSize_ = outSize;
}

OVERLAPPED* CServerPipe::Fresh() {
    overlapped_ = OVERLAPPED{};
    overlapped_.hEvent = event_.Get();
    // Without the reset, a signal left by the previous operation would end the next wait at once.
    ResetEvent(event_.Get());
    return &overlapped_;
}

bool CServerPipe::Finish(BOOL began, DWORD waitMs, DWORD& done) {
    done = 0;
    if (!began) {
        const DWORD error = GetLastError();
        if (error == ERROR_IO_PENDING) {
            if (WaitForSingleObject(event_.Get(), waitMs) != WAIT_OBJECT_0) {
                CancelIo(handle_.Get());
                // After the cancel, the blocking wait lets the operation end, so the system no
                // longer writes into the buffer or overlapped_ once this returns. Any bytes
                // already moved go into done, but the call still fails.
                GetOverlappedResult(handle_.Get(), &overlapped_, &done, TRUE);
                return false;
            }
        } else if (error != ERROR_MORE_DATA) {
            // Any other immediate error fails the operation, a closed client's broken pipe
            // included.
            return false;
        }
    }
    // A message longer than the buffer reads in parts: each part counts.
    return GetOverlappedResult(handle_.Get(), &overlapped_, &done, FALSE) || GetLastError() == ERROR_MORE_DATA;
}

bool CServerPipe::WaitForClient() {
    if (ConnectNamedPipe(handle_.Get(), Fresh())) return true;
    switch (GetLastError()) {
        // A client that connected before this call gets this error, and the event is not
        // signalled, so it counts as connected at once.
        case ERROR_PIPE_CONNECTED: return true;
        case ERROR_IO_PENDING: {
            DWORD done = 0;
            // Blocks without a limit until a client connects or the connect fails.
            return GetOverlappedResult(handle_.Get(), &overlapped_, &done, TRUE) != FALSE;
        }
        default: return false;
    }
}

bool CServerPipe::Read(void* buffer, DWORD count, ULONGLONG deadline) {
    char* data = static_cast<char*>(buffer);
    const DWORD silenceMs = timing_.silenceMs;
    DWORD read = 0;
    while (read < count) {
        const DWORD left = MillisecondsUntil(deadline);
        DWORD done = 0;
        // Each step waits at most min(left, silenceMs). With 3000 ms left and a 1000 ms silence, a
        // client quiet for 1 s is dropped even though the deadline is farther off. A step that
        // returns part of a message just adds its bytes and loops.
        if (left == 0 || !Finish(ReadFile(handle_.Get(), data + read, count - read, nullptr, Fresh()),
                                 std::min(left, silenceMs), done))
            return false;
        read += done;
    }
    return true;
}

bool CServerPipe::Write(const void* bytes, DWORD count, ULONGLONG deadline, DWORD& written) {
    const char* data = static_cast<const char*>(bytes);
    written = 0;
    while (written < count) {
        const DWORD left = MillisecondsUntil(deadline);
        DWORD done = 0;
        const DWORD piece = std::min(count - written, pieceSize_);
        if (left == 0 || !Finish(WriteFile(handle_.Get(), data + written, piece, nullptr, Fresh()), left, done) ||
            done == 0)
            return false;
        written += done;
    }
    return true;
}

bool CServerPipe::ClientIsThere() const {
    if (PeekNamedPipe(handle_.Get(), nullptr, 0, nullptr, nullptr, nullptr)) return true;
    const DWORD error = GetLastError();
    // Only the three errors that mean the client has gone count as absent. Any other failure
    // counts as the client still being there.
    return error != ERROR_BROKEN_PIPE && error != ERROR_PIPE_NOT_CONNECTED && error != ERROR_NO_DATA;
}

void CServerPipe::WaitForClientToLeave(ULONGLONG deadline) {
    // The read ends when the client closes its end; whatever it still sends is dropped.
    char ignored[256];
    DWORD done = 0;
    for (DWORD left = MillisecondsUntil(deadline); left > 0; left = MillisecondsUntil(deadline))
        if (!Finish(ReadFile(handle_.Get(), ignored, sizeof ignored, nullptr, Fresh()), left, done)) return;
}

// Disconnecting drops the client's end, so the instance can wait for the next client.
void CServerPipe::Disconnect() { DisconnectNamedPipe(handle_.Get()); }

}  // namespace vx
