#pragma once
// The service's end of the pipe: one instance, one client at a time. Each
// client sends one request (a 4-byte count, then that many bytes of UTF-16LE
// text) and gets one reply; a request that is not carried out, or not read
// whole, is answered with the count 0, and the next client is served. No
// client holds the pipe longer than its time limits, and nothing a request
// does (running out of memory included) ends the service.
#include <windows.h>

#include <atomic>
#include <string>

#include "endpoint_security.h"
#include "server_pipe.h"
#include "request_dispatcher.h"
#include "service_client.h"
#include "service_log.h"

namespace vx {

// The largest request body taken; the largest real request is a profile blob.
constexpr DWORD kMaxServiceRequestBytes = 4u * 1024 * 1024;
// Even, from 2 (an empty text with its NUL) up to the limit.
bool IsAcceptableRequestCount(DWORD count);

class CRequestServer {
public:
    CRequestServer(ServiceEndpoint endpoint, std::wstring pluginsFolder, CServiceLog log);
    ~CRequestServer();
    CRequestServer(const CRequestServer&) = delete;
    CRequestServer& operator=(const CRequestServer&) = delete;

    // Creates the event and the pipe. Fails when either exists already: no
    // other program may serve this name or answer in the service's place.
    bool Create(CEndpointSecurity& security);
    // Serves one client after another until a stop is asked.
    void Serve();
    // Serve ends once the request in progress is answered.
    void RequestStop() { stopping_ = true; }
    // Releases Serve from its wait for a client (after RequestStop).
    void WakeUp() const;

private:
    void ServeClient();
    bool ReadRequest(std::wstring& request, ULONGLONG deadline);
    std::optional<std::wstring> CarryOut(ULONGLONG requestDeadline);
    void Answer(const std::optional<std::wstring>& reply, ULONGLONG deadline);

    ServiceEndpoint endpoint_;
    CServiceLog log_;
    CRequestDispatcher dispatcher_;
    CServerPipe pipe_;
    HANDLE event_ = nullptr;
    std::atomic<bool> stopping_{false};
};

}  // namespace vx
