#include "named_pipe.h"

#include <algorithm>

namespace vx {

CNamedPipe::CNamedPipe(PipeTiming timing) : timing_(timing) {}

CNamedPipe::~CNamedPipe() { Close(); }

int CNamedPipe::Connect(const std::wstring& name) {
    Close();
    const ULONGLONG deadline = GetTickCount64() + timing_.busyWaitMs;
    for (;;) {
        // Overlapped, so that every read can end at its time limit.
        handle_.Reset(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IMPERSONATION, nullptr));
        if (handle_) break;
        connectError_ = GetLastError();
        if (connectError_ != ERROR_PIPE_BUSY) return 0;
        // Another client took the instance that came free: wait again for what is left of the wait.
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return 0;
        if (!WaitNamedPipeW(name.c_str(), static_cast<DWORD>(deadline - now))) {
            const DWORD error = GetLastError();
            // The pipe went away while we waited: nobody serves the name now.
            if (error == ERROR_FILE_NOT_FOUND) connectError_ = error;
            return 0;
        }
    }
    connectError_ = ERROR_SUCCESS;
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!SetNamedPipeHandleState(handle_.Get(), &mode, nullptr, nullptr) || !AskBufferSizes()) {
        connectError_ = GetLastError();
        Close();
        return 0;
    }
    return 1;
}

void CNamedPipe::Attach(HANDLE serverEnd) {
    Close();
    handle_.Reset(serverEnd);
    if (!AskBufferSizes()) out_size_ = in_size_ = 8192;
}

bool CNamedPipe::AskBufferSizes() {
    if (!GetNamedPipeInfo(handle_.Get(), nullptr, &out_size_, &in_size_, nullptr)) return false;
    // A pipe may report no buffer at all; writes still need a piece size.
    if (out_size_ == 0) out_size_ = 8192;
    return true;
}

int CNamedPipe::Close() {
    if (!IsOpen()) return 0;
    handle_.Close();
    return 1;
}

bool CNamedPipe::Finish(BOOL began, OVERLAPPED& overlapped, DWORD waitMs, DWORD& done) {
    done = 0;
    if (!began) {
        const DWORD error = GetLastError();
        if (error == ERROR_IO_PENDING) {
            if (WaitForSingleObject(ioDone_.Get(), waitMs) != WAIT_OBJECT_0) {
                CancelIo(handle_.Get());
                GetOverlappedResult(handle_.Get(), &overlapped, &done, TRUE);
                return false;
            }
        } else if (error != ERROR_MORE_DATA) {
            return false;
        }
    }
    // A message longer than the buffer reads in parts: each part counts.
    return GetOverlappedResult(handle_.Get(), &overlapped, &done, FALSE) || GetLastError() == ERROR_MORE_DATA;
}

int CNamedPipe::WriteAll(const void* bytes, DWORD count, DWORD& written) {
    written = 0;
    if (!IsOpen()) return 0;
    const char* data = static_cast<const char*>(bytes);
    int failures = 0;
    while (written < count && failures <= 50) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = ioDone_.Get();
        ResetEvent(ioDone_.Get());
        const DWORD piece = std::min(count - written, out_size_);
        DWORD done = 0;
        // A write waits for the reader to make room, as a blocking write does.
        const BOOL began = WriteFile(handle_.Get(), data + written, piece, nullptr, &overlapped);
        if (!Finish(began, overlapped, INFINITE, done) || done == 0) {
            ++failures;
            if (GetLastError() == ERROR_NO_DATA || GetLastError() == ERROR_BROKEN_PIPE) break;
            continue;
        }
        written += done;
    }
    return written == count ? 1 : 0;
}

int CNamedPipe::ReadAll(void* buffer, DWORD count, DWORD& read, DWORD firstByteWaitMs) {
    read = 0;
    if (!IsOpen()) return 0;
    char* data = static_cast<char*>(buffer);
    while (read < count) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = ioDone_.Get();
        ResetEvent(ioDone_.Get());
        DWORD done = 0;
        const DWORD waitMs = read == 0 ? std::max(firstByteWaitMs, timing_.silenceMs) : timing_.silenceMs;
        const BOOL began = ReadFile(handle_.Get(), data + read, count - read, nullptr, &overlapped);
        if (!Finish(began, overlapped, waitMs, done) || done == 0) break;
        read += done;
    }
    return read == count ? 1 : 0;
}

}  // namespace vx
