#include "debug_log_server.h"

#include <sddl.h>

#include <string_view>

#include "debug_log.h"

namespace vx {
namespace {

constexpr DWORD kPipeBufferBytes = 4192;
constexpr DWORD kMessageBytes = 8384;
constexpr DWORD kClientTimeoutMs = 2000;

void CloseAndReset(HANDLE& handle) {
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
}

HANDLE EventOrInvalid() {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event ? event : INVALID_HANDLE_VALUE;
}

std::wstring CurrentUserSid() {
    HANDLE token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    std::wstring result;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    LPWSTR text = nullptr;
    if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        result = text;
        LocalFree(text);
    }
    CloseHandle(token);
    return result;
}

// Only SYSTEM (the service) and the user who runs the program may connect.
PSECURITY_DESCRIPTOR LogPipeSecurity() {
    std::wstring user = CurrentUserSid();
    if (user.empty()) return nullptr;
    std::wstring sddl = L"D:P(A;;GA;;;SY)(A;;GA;;;" + user + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return nullptr;
    return descriptor;
}

}  // namespace

bool ShouldServeDebugLog(const std::wstring& programFolder) {
    std::wstring lower = programFolder;
    if (!lower.empty()) CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower.find(L"debug") != std::wstring::npos || lower.find(L"release") != std::wstring::npos;
}

CDebugLogServer::~CDebugLogServer() { Stop(); }

int CDebugLogServer::Start(const std::wstring& path, DWORD maxFileBytes) {
    Stop();
    max_file_bytes_ = maxFileBytes;
    file_bytes_ = 0;

    PSECURITY_DESCRIPTOR descriptor = LogPipeSecurity();
    if (!descriptor) return 0;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    pipe_ = CreateNamedPipeW(kDebugLogPipeName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                             PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                             PIPE_UNLIMITED_INSTANCES, kPipeBufferBytes, kPipeBufferBytes, 200, &attributes);
    LocalFree(descriptor);
    if (pipe_ == INVALID_HANDLE_VALUE) return 0;

    file_ = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    stop_event_ = EventOrInvalid();
    io_event_ = EventOrInvalid();
    if (file_ == INVALID_HANDLE_VALUE || stop_event_ == INVALID_HANDLE_VALUE || io_event_ == INVALID_HANDLE_VALUE) {
        Stop();
        return 0;
    }
    thread_ = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
    if (!thread_) {
        thread_ = INVALID_HANDLE_VALUE;
        Stop();
        return 0;
    }
    return 1;
}

int CDebugLogServer::Stop() {
    if (thread_ != INVALID_HANDLE_VALUE) {
        SetEvent(stop_event_);
        SetEvent(io_event_);
        if (WaitForSingleObject(thread_, 2000) != WAIT_OBJECT_0) TerminateThread(thread_, 1);
    }
    CloseAndReset(thread_);
    CloseAndReset(stop_event_);
    CloseAndReset(io_event_);
    CloseAndReset(pipe_);
    CloseAndReset(file_);
    return 1;
}

DWORD WINAPI CDebugLogServer::ThreadProc(void* server) { return static_cast<CDebugLogServer*>(server)->Run(); }

int CDebugLogServer::Run() {
    while (WaitForSingleObject(stop_event_, 0) != WAIT_OBJECT_0) {
        if (!WaitForClient()) continue;
        ServeClient();
        DisconnectNamedPipe(pipe_);
    }
    return 0;
}

// Waits for the stop event or the I/O; false on stop, time-out or failure.
bool CDebugLogServer::WaitForIo(OVERLAPPED& overlapped, DWORD& transferred, DWORD timeoutMs) {
    HANDLE events[2] = {stop_event_, io_event_};
    if (WaitForMultipleObjects(2, events, FALSE, timeoutMs) != WAIT_OBJECT_0 + 1) {
        CancelIo(pipe_);
        GetOverlappedResult(pipe_, &overlapped, &transferred, TRUE);
        return false;
    }
    return GetOverlappedResult(pipe_, &overlapped, &transferred, FALSE) || GetLastError() == ERROR_MORE_DATA;
}

bool CDebugLogServer::WaitForClient() {
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_event_;
    ResetEvent(io_event_);
    if (ConnectNamedPipe(pipe_, &overlapped)) return true;
    switch (GetLastError()) {
    case ERROR_PIPE_CONNECTED:  // the client came before the call; nothing will be signalled
        return true;
    case ERROR_IO_PENDING: {
        DWORD ignored = 0;
        return WaitForIo(overlapped, ignored, INFINITE);
    }
    default:
        DisconnectNamedPipe(pipe_);
        WaitForSingleObject(stop_event_, 50);
        return false;
    }
}

// One message is one line; the part of an oversized message beyond the
// buffer is dropped.
void CDebugLogServer::ServeClient() {
    char buffer[kMessageBytes];
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_event_;
    ResetEvent(io_event_);
    DWORD read = 0;
    if (!ReadFile(pipe_, buffer, sizeof buffer, &read, &overlapped)) {
        DWORD error = GetLastError();
        if (error == ERROR_MORE_DATA) {
            GetOverlappedResult(pipe_, &overlapped, &read, FALSE);
        } else if (error != ERROR_IO_PENDING || !WaitForIo(overlapped, read, kClientTimeoutMs)) {
            return;
        }
    }
    std::string_view message(buffer, read);
    if (file_bytes_ + message.size() <= max_file_bytes_) {
        DWORD stored = 0;
        if (WriteFile(file_, message.data(), static_cast<DWORD>(message.size()), &stored, nullptr))
            file_bytes_ += stored;
    }
    static const wchar_t kAnswer[] = L"SUCCESS";
    ResetEvent(io_event_);
    overlapped = OVERLAPPED{};
    overlapped.hEvent = io_event_;
    DWORD written = 0;
    if (WriteFile(pipe_, kAnswer, sizeof kAnswer, &written, &overlapped) || GetLastError() == ERROR_IO_PENDING) {
        WaitForIo(overlapped, written, kClientTimeoutMs);
        FlushFileBuffers(pipe_);
    }
}

}  // namespace vx
