/*
 * Serves the log pipe on one worker thread. A single pipe instance accepts one client at a time,
 * reads one message, appends it to the log file while the size limit allows, answers, and
 * disconnects for the next client. Start and Stop own the thread, both events, the pipe and the
 * file. Overlapped I/O on the io event lets every wait end on stop or time-out.
 */
#include "debug_log_server.h"

#include <sddl.h>

#include <string_view>

#include "debug_log.h"

namespace vx {
namespace {

constexpr DWORD kPipeBufferBytes = 4192;
constexpr DWORD kMessageBytes = 8384;
constexpr DWORD kClientTimeoutMs = 2000;

std::wstring CurrentUserSid() {
    HANDLE opened;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) return {};
    const win::Handle token(opened);
    std::wstring result;
    DWORD size = 0;
    // The first call only reports the buffer size the TOKEN_USER record needs; size stays 0 if it
    // fails.
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    LPWSTR text = nullptr;
    if (size && GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        result = text;
        LocalFree(text);
    }
    return result;
}

// Only SYSTEM (the service) and the user who runs the program may connect.
PSECURITY_DESCRIPTOR LogPipeSecurity() {
    std::wstring user = CurrentUserSid();
    if (user.empty()) return nullptr;
    // The protected DACL grants access to these two SIDs alone, so no inherited entries widen it.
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
    // Calling Stop first lets Start be called again on a running server.
    Stop();
    max_file_bytes_ = maxFileBytes;
    file_bytes_ = 0;
    PSECURITY_DESCRIPTOR descriptor = LogPipeSecurity();
    if (!descriptor) return 0;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    pipe_.Reset(CreateNamedPipeW(kDebugLogPipeName, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                 PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                 PIPE_UNLIMITED_INSTANCES, kPipeBufferBytes, kPipeBufferBytes, 200, &attributes));
    // The descriptor is needed only while the pipe is created, so it is freed at once.
    LocalFree(descriptor);
    if (!pipe_) return 0;
    file_.Reset(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    stop_event_ = win::MakeEvent(true);
    io_event_ = win::MakeEvent(true);
    if (file_ && stop_event_ && io_event_) thread_ = win::StartThread(ThreadProc, this);
    // When the file or an event could not be made, no thread was started, and Stop closes whatever
    // was opened.
    if (!thread_) {
        Stop();
        return 0;
    }
    return 1;
}

int CDebugLogServer::Stop() {
    if (thread_) {
        // Both events are set so that a wait on either ends; a thread still running after two
        // seconds is ended by force.
        SetEvent(stop_event_.Get());
        SetEvent(io_event_.Get());
        if (WaitForSingleObject(thread_.Get(), 2000) != WAIT_OBJECT_0) TerminateThread(thread_.Get(), 1);
    }
    thread_.Close();
    stop_event_.Close();
    io_event_.Close();
    pipe_.Close();
    file_.Close();
    return 1;
}

DWORD WINAPI CDebugLogServer::ThreadProc(void* server) { return static_cast<CDebugLogServer*>(server)->Run(); }

int CDebugLogServer::Run() {
    while (WaitForSingleObject(stop_event_.Get(), 0) != WAIT_OBJECT_0) {
        if (!WaitForClient()) continue;
        ServeClient();
        // Disconnecting frees the one pipe instance for the next client.
        DisconnectNamedPipe(pipe_.Get());
    }
    return 0;
}

// Waits for the stop event or the I/O; false on stop, time-out or failure.
bool CDebugLogServer::WaitForIo(OVERLAPPED& overlapped, DWORD& transferred, DWORD timeoutMs) {
    HANDLE events[2] = {stop_event_.Get(), io_event_.Get()};
    if (WaitForMultipleObjects(2, events, FALSE, timeoutMs) != WAIT_OBJECT_0 + 1) {
        // A cancelled read or connect still uses the OVERLAPPED on the caller's stack, so the
        // blocking GetOverlappedResult waits for it to finish before returning.
        CancelIo(pipe_.Get());
        GetOverlappedResult(pipe_.Get(), &overlapped, &transferred, TRUE);
        return false;
    }
    // ERROR_MORE_DATA means the message is longer than the buffer; the part that was read counts
    // as success.
    return GetOverlappedResult(pipe_.Get(), &overlapped, &transferred, FALSE) || GetLastError() == ERROR_MORE_DATA;
}

bool CDebugLogServer::WaitForClient() {
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_event_.Get();
    ResetEvent(io_event_.Get());
    if (ConnectNamedPipe(pipe_.Get(), &overlapped)) return true;
    switch (GetLastError()) {
    case ERROR_PIPE_CONNECTED:  // the client came before the call; nothing will be signalled
        return true;
    case ERROR_IO_PENDING: {
        DWORD ignored = 0;
        return WaitForIo(overlapped, ignored, INFINITE);
    }
    default:
        DisconnectNamedPipe(pipe_.Get());
        // The short pause, cut short by a stop, keeps a failing connect from spinning the loop.
        WaitForSingleObject(stop_event_.Get(), 50);
        return false;
    }
}

// One message is one line; the part of an oversized message beyond the
// buffer is dropped.
void CDebugLogServer::ServeClient() {
    char buffer[kMessageBytes];
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_event_.Get();
    ResetEvent(io_event_.Get());
    DWORD read = 0;
    if (!ReadFile(pipe_.Get(), buffer, sizeof buffer, &read, &overlapped)) {
        DWORD error = GetLastError();
        if (error == ERROR_MORE_DATA) {
            // A read that finished at once but was cut short still has its byte count fetched
            // here.
            GetOverlappedResult(pipe_.Get(), &overlapped, &read, FALSE);
        } else if (error != ERROR_IO_PENDING || !WaitForIo(overlapped, read, kClientTimeoutMs)) {
            return;
        }
    }
    std::string_view message(buffer, read);
    // A line that would cross the limit is dropped whole rather than cut; later, shorter lines may
    // still fit.
    if (file_bytes_ + message.size() <= max_file_bytes_) {
        DWORD stored = 0;
        if (WriteFile(file_.Get(), message.data(), static_cast<DWORD>(message.size()), &stored, nullptr))
            file_bytes_ += stored;
    }
    // sizeof includes the terminating null: eight wide characters, sixteen bytes, within the
    // client's 64-byte answer buffer.
    static const wchar_t kAnswer[] = L"SUCCESS";
    ResetEvent(io_event_.Get());
    overlapped = OVERLAPPED{};
    overlapped.hEvent = io_event_.Get();
    DWORD written = 0;
    if (WriteFile(pipe_.Get(), kAnswer, sizeof kAnswer, &written, &overlapped) || GetLastError() == ERROR_IO_PENDING) {
        WaitForIo(overlapped, written, kClientTimeoutMs);
        // Flushing a pipe waits until the client has read the answer, so the disconnect that
        // follows does not discard it.
        FlushFileBuffers(pipe_.Get());
    }
}

}  // namespace vx
