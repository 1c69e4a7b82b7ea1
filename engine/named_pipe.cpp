#include "named_pipe.h"

#include <algorithm>

namespace vx {

CNamedPipe::CNamedPipe(PipeTiming timing) : timing_(timing) {}

CNamedPipe::~CNamedPipe() { Close(); }

int CNamedPipe::Connect(const std::wstring& name) {
    Close();
    for (;;) {
        handle_ = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              SECURITY_SQOS_PRESENT | SECURITY_IMPERSONATION, nullptr);
        if (handle_ != INVALID_HANDLE_VALUE) break;
        if (GetLastError() != ERROR_PIPE_BUSY || !WaitNamedPipeW(name.c_str(), timing_.busyWaitMs)) return 0;
    }
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!SetNamedPipeHandleState(handle_, &mode, nullptr, nullptr) || !AskBufferSizes()) {
        Close();
        return 0;
    }
    return 1;
}

void CNamedPipe::Attach(HANDLE serverEnd) {
    Close();
    handle_ = serverEnd;
    if (!AskBufferSizes()) out_size_ = in_size_ = 8192;
}

bool CNamedPipe::AskBufferSizes() {
    if (!GetNamedPipeInfo(handle_, nullptr, &out_size_, &in_size_, nullptr)) return false;
    // A pipe may report no buffer at all; writes still need a piece size.
    if (out_size_ == 0) out_size_ = 8192;
    return true;
}

int CNamedPipe::Close() {
    if (!IsOpen()) return 0;
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return 1;
}

int CNamedPipe::WriteAll(const void* bytes, DWORD count, DWORD& written) {
    written = 0;
    if (!IsOpen()) return 0;
    const char* data = static_cast<const char*>(bytes);
    int failures = 0;
    while (written < count && failures <= 50) {
        DWORD piece = std::min(count - written, out_size_);
        DWORD done = 0;
        if (!WriteFile(handle_, data + written, piece, &done, nullptr) || done == 0) {
            ++failures;
            if (GetLastError() == ERROR_NO_DATA || GetLastError() == ERROR_BROKEN_PIPE) break;
            continue;
        }
        written += done;
    }
    return written == count ? 1 : 0;
}

int CNamedPipe::ReadAll(void* buffer, DWORD count, DWORD& read) {
    read = 0;
    if (!IsOpen()) return 0;
    char* data = static_cast<char*>(buffer);
    int idle = 0;
    while (read < count) {
        Sleep(timing_.pollMs);
        DWORD waiting = 0;
        if (!PeekNamedPipe(handle_, nullptr, 0, nullptr, &waiting, nullptr)) break;
        if (waiting == 0) {
            if (++idle > timing_.maxIdlePolls) break;
            continue;
        }
        idle = 0;
        DWORD done = 0;
        if (!ReadFile(handle_, data + read, std::min(waiting, count - read), &done, nullptr) &&
            GetLastError() != ERROR_MORE_DATA)
            break;
        read += done;
    }
    return read == count ? 1 : 0;
}

}  // namespace vx
