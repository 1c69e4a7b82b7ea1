#include "request_server.h"

namespace vx {
namespace {

// A system library held loaded from the system folder for the object's lifetime.
class SystemLibraryHold {
public:
    explicit SystemLibraryHold(const wchar_t* name)
        : module_(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
    ~SystemLibraryHold() {
        if (module_) FreeLibrary(module_);
    }
    SystemLibraryHold(const SystemLibraryHold&) = delete;
    SystemLibraryHold& operator=(const SystemLibraryHold&) = delete;

private:
    HMODULE module_;
};

}  // namespace

bool IsAcceptableRequestCount(DWORD count) { return count >= 2 && count % 2 == 0 && count <= kMaxServiceRequestBytes; }

CRequestServer::CRequestServer(ServiceEndpoint endpoint, std::wstring pluginsFolder, CServiceLog log)
    : endpoint_(std::move(endpoint)), log_(std::move(log)), dispatcher_(std::move(pluginsFolder)), pipe_(endpoint_.timing) {}

CRequestServer::~CRequestServer() {
    if (event_) CloseHandle(event_);
}

bool CRequestServer::Create(CEndpointSecurity& security) {
    event_ = CreateEventW(security.Attributes(), TRUE, FALSE, endpoint_.eventName.c_str());
    if (event_ && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(event_);
        event_ = nullptr;
    }
    if (!event_) return false;
    HANDLE pipe = CreateNamedPipeW(endpoint_.pipeName.c_str(),
                                   PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                   1, 8192, 8192, 500, security.Attributes());
    if (pipe == INVALID_HANDLE_VALUE) return false;
    pipe_.Attach(pipe);
    return true;
}

void CRequestServer::Serve() {
    log_.LogLine(L"VSVC: Client thread started...");
    // Held for the thread's run: the common controls and shell libraries that
    // every plug-in library imports (loading and freeing them with each plug-in
    // would cost more than the rest of a request).
    SystemLibraryHold commonControls(L"comctl32.dll");
    SystemLibraryHold shell(L"shell32.dll");
    while (!stopping_) {
        log_.LogLine(L"VSVC: Waiting for connections...");
        const bool connected = pipe_.WaitForClient();
        if (stopping_) {
            // Whoever connected gets no answer: let a waiting client go at once.
            SetEvent(event_);
            pipe_.Disconnect();
            break;
        }
        if (connected) {
            log_.LogLine(L"VSVC: Client connected.");
            ServeClient();
        }
        pipe_.Disconnect();
        if (connected) log_.LogLine(L"VSVC: Client disconnected.");
    }
    dispatcher_.LeavePluginContext();
}

void CRequestServer::WakeUp() const {
    HANDLE client = CreateFileW(endpoint_.pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
}

void CRequestServer::ServeClient() {
    std::optional<std::wstring> reply = CarryOut(GetTickCount64() + endpoint_.clientLimitMs);
    const ULONGLONG replyDeadline = GetTickCount64() + endpoint_.clientLimitMs;
    Answer(reply, replyDeadline);
    dispatcher_.FinishRequest();
    pipe_.WaitForClientToLeave(replyDeadline);
}

std::optional<std::wstring> CRequestServer::CarryOut(ULONGLONG requestDeadline) {
    try {
        std::wstring request;
        if (!ReadRequest(request, requestDeadline)) return std::nullopt;
        return dispatcher_.DispatchRequest(request, pipe_.Handle());
    } catch (...) {
        // Out of memory, or any other failure of the request: it fails alone.
        log_.LogLine(L"VSVC: Request ended by an exception.");
        return std::nullopt;
    }
}

bool CRequestServer::ReadRequest(std::wstring& request, ULONGLONG deadline) {
    unsigned char countBytes[4];
    if (!pipe_.Read(countBytes, 4, deadline)) {
        log_.LogLine(L"VSVC: Error reading header!");
        return false;
    }
    const DWORD count = countBytes[0] | (countBytes[1] << 8) | (countBytes[2] << 16) |
                        (static_cast<DWORD>(countBytes[3]) << 24);
    log_.LogLine(L"VSVC: Header received. Size = %lu", count);
    if (!IsAcceptableRequestCount(count)) {
        log_.LogLine(L"VSVC: Request size refused.");
        return false;
    }
    std::string body(count, '\0');
    if (!pipe_.Read(body.data(), count, deadline)) {
        log_.LogLine(L"VSVC: Error reading request");
        return false;
    }
    log_.LogLine(L"VSVC: Request body received.");
    request = DecodeServiceBody(body).value_or(std::wstring());
    return true;
}

void CRequestServer::Answer(const std::optional<std::wstring>& reply, ULONGLONG deadline) {
    std::string message(4, '\0');
    if (reply) {
        try {
            message = EncodeServiceMessage(*reply);
        } catch (...) {
            log_.LogLine(L"VSVC: Reply too large to send.");
        }
    }
    const bool answered = message.size() > 4;
    log_.LogLine(answered ? L"VSVC: Request processed." : L"VSVC: Error processing request.");
    SetEvent(event_);
    DWORD written = 0;
    pipe_.Write(message.data(), 4, deadline, written);
    log_.LogLine(L"VSVC: Request header sent. Size = %lu", written);
    if (answered) {
        pipe_.Write(message.data() + 4, static_cast<DWORD>(message.size() - 4), deadline, written);
        log_.LogLine(L"VSVC: Request sent. Size = %lu", written);
    }
    SetEvent(event_);
}

}  // namespace vx
