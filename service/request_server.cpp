#include "request_server.h"

#include <algorithm>
#include <thread>

#include "engine/service_request.h"
#include "pipe_caller.h"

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

CRequestServer::CRequestServer(ServiceEndpoint endpoint, std::wstring pluginsFolder, CServiceLog log)
    : endpoint_(std::move(endpoint)), log_(std::move(log)), dispatcher_(std::move(pluginsFolder), log_) {}

bool CRequestServer::Create(CEndpointSecurity& security) {
    event_.Reset(CreateEventW(security.Attributes(), TRUE, FALSE, endpoint_.eventName.c_str()));
    // Another server made the event first: this one does not serve.
    if (event_ && GetLastError() == ERROR_ALREADY_EXISTS) event_.Close();
    if (!event_) return false;
    for (int i = 0; i < kServicePipeInstances; ++i) {
        // The first instance proves the name was free; no one else may add instances (the security).
        const DWORD first = i == 0 ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0;
        HANDLE pipe = CreateNamedPipeW(endpoint_.pipeName.c_str(), PIPE_ACCESS_DUPLEX | first | FILE_FLAG_OVERLAPPED,
                                       PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                       kServicePipeInstances, 8192, 8192, 500, security.Attributes());
        if (pipe == INVALID_HANDLE_VALUE) {
            pipes_.clear();
            return false;
        }
        pipes_.push_back(std::make_unique<CServerPipe>(endpoint_.timing));
        pipes_.back()->Attach(pipe);
    }
    return true;
}

void CRequestServer::Serve() {
    log_.LogLine(L"VSVC: Client thread started...");
    // Held for the service's run: the common controls and shell libraries that
    // every plug-in library imports (loading and freeing them with each plug-in
    // would cost more than the rest of a request).
    SystemLibraryHold commonControls(L"comctl32.dll");
    SystemLibraryHold shell(L"shell32.dll");
    std::vector<std::thread> others;
    for (size_t i = 1; i < pipes_.size(); ++i) others.emplace_back([this, i] { ServeInstance(*pipes_[i]); });
    if (!pipes_.empty()) ServeInstance(*pipes_[0]);
    for (std::thread& other : others) other.join();
}

void CRequestServer::ServeInstance(CServerPipe& pipe) {
    CPluginThreadContext context;
    while (!stopping_) {
        log_.LogLine(L"VSVC: Waiting for connections...");
        const bool connected = pipe.WaitForClient();
        if (stopping_) {
            // Whoever connected gets no answer: let a waiting client go at once.
            SetEvent(event_.Get());
            pipe.Disconnect();
            break;
        }
        if (connected) {
            log_.LogLine(L"VSVC: Client connected.");
            ServeClient(pipe, context);
        }
        pipe.Disconnect();
        if (connected) log_.LogLine(L"VSVC: Client disconnected.");
    }
    // The libraries this thread's last request loaded are freed inside its COM and desktop.
    pluginTurn_.Take(RequestCaller{}, INFINITE);
    dispatcher_.FinishRequest();
    pluginTurn_.Release();
}

void CRequestServer::WakeUp() const {
    for (size_t i = 0; i < pipes_.size(); ++i) {
        const win::Handle client(CreateFileW(endpoint_.pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                             OPEN_EXISTING, SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (!client) break;
    }
}

void CRequestServer::ServeClient(CServerPipe& pipe, CPluginThreadContext& context) {
    std::optional<std::wstring> reply = CarryOut(pipe, context, GetTickCount64() + endpoint_.requestLimitMs);
    const ULONGLONG replyDeadline = GetTickCount64() + endpoint_.replyLimitMs;
    Answer(pipe, reply, replyDeadline);
    // Freed once the reply is out, so that the client does not wait for it;
    // when another request has its turn now, it frees them as it begins.
    if (pluginTurn_.TryTake()) {
        dispatcher_.FinishRequest();
        pluginTurn_.Release();
    }
    // What is left of the reply lies in the pipe's buffer: a client takes it at once.
    pipe.WaitForClientToLeave(std::min(replyDeadline, GetTickCount64() + endpoint_.requestLimitMs));
}

std::optional<std::wstring> CRequestServer::CarryOut(CServerPipe& pipe, CPluginThreadContext& context,
                                                     ULONGLONG requestDeadline) {
    try {
        std::wstring request;
        if (!ReadRequest(pipe, request, requestDeadline)) return std::nullopt;
        const RequestCaller caller = CallerOfPipe(pipe.Handle());
        log_.LogLine(L"VSVC: Request of process %lu waits for its turn.", caller.process);
        // Given back however the request ends. A client that leaves while it
        // waits leaves the line, and its request is not run.
        const struct TurnHold {
            CRequestTurn& turn;
            bool held;
            ~TurnHold() {
                if (held) turn.Release();
            }
        } hold{pluginTurn_, pluginTurn_.Take(caller, endpoint_.turnWaitMs, [&pipe] { return pipe.ClientIsThere(); })};
        if (!pipe.ClientIsThere()) {
            log_.LogLine(L"VSVC: Request dropped: its client has gone.");
            return std::nullopt;
        }
        if (!hold.held || stopping_) {
            log_.LogLine(L"VSVC: Request not taken: the service is busy or stopping.");
            return std::nullopt;
        }
        log_.LogLine(L"VSVC: Request of process %lu has its turn.", caller.process);
        return dispatcher_.DispatchRequest(request, pipe.Handle(), context);
    } catch (...) {
        // Out of memory, or any other failure of the request: it fails alone.
        log_.LogLine(L"VSVC: Request ended by an exception.");
        return std::nullopt;
    }
}

bool CRequestServer::ReadRequest(CServerPipe& pipe, std::wstring& request, ULONGLONG deadline) {
    unsigned char countBytes[4];
    if (!pipe.Read(countBytes, 4, deadline)) {
        log_.LogLine(L"VSVC: Error reading header!");
        return false;
    }
    const DWORD count = ReadServiceCount(countBytes);
    log_.LogLine(L"VSVC: Header received. Size = %lu", count);
    if (!IsAcceptableRequestCount(count)) {
        log_.LogLine(L"VSVC: Request size refused.");
        return false;
    }
    std::string body(count, '\0');
    if (!pipe.Read(body.data(), count, deadline)) {
        log_.LogLine(L"VSVC: Error reading request");
        return false;
    }
    log_.LogLine(L"VSVC: Request body received.");
    request = DecodeServiceBody(body).value_or(std::wstring());
    return true;
}

void CRequestServer::Answer(CServerPipe& pipe, const std::optional<std::wstring>& reply, ULONGLONG deadline) {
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
    SetEvent(event_.Get());
    DWORD written = 0;
    pipe.Write(message.data(), 4, deadline, written);
    log_.LogLine(L"VSVC: Request header sent. Size = %lu", written);
    if (answered) {
        pipe.Write(message.data() + 4, static_cast<DWORD>(message.size() - 4), deadline, written);
        log_.LogLine(L"VSVC: Request sent. Size = %lu", written);
    }
    SetEvent(event_.Get());
}

}  // namespace vx
