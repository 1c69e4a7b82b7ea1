#pragma once
// A message-mode named pipe with a chunked write and a polled read. Used by
// the service client and, over an accepted server handle, by the service.
#include <windows.h>

#include <string>

namespace vx {

struct PipeTiming {
    DWORD pollMs = 5;         // pause between two looks at the pipe while reading
    int maxIdlePolls = 50;    // a read gives up after this many empty looks in a row
    DWORD busyWaitMs = 500;   // how long Connect waits for a busy pipe
};

class CNamedPipe {
public:
    explicit CNamedPipe(PipeTiming timing = {});
    ~CNamedPipe();
    CNamedPipe(const CNamedPipe&) = delete;
    CNamedPipe& operator=(const CNamedPipe&) = delete;

    // Opens the client end. The server may act as us on this machine only, to
    // open what we name with our rights (the service reads a profile file so).
    int Connect(const std::wstring& name);
    // Takes over a connected server end; it is closed with this object.
    void Attach(HANDLE serverEnd);
    int Close();
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return handle_; }

    int WriteAll(const void* bytes, DWORD count, DWORD& written);
    int ReadAll(void* buffer, DWORD count, DWORD& read);

private:
    bool AskBufferSizes();

    PipeTiming timing_;
    DWORD in_size_ = 0;
    DWORD out_size_ = 0;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace vx
