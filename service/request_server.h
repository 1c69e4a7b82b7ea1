#pragma once
// The service's end of the pipe: several instances, each served by a thread
// of its own, so that a client that stalls holds one instance and no other
// client. Each client sends one request (a 4-byte count, then that many bytes
// of UTF-16LE text) within the request limit and gets one reply; a request
// that is not carried out, or not read whole in time, is answered with the
// count 0, and the next client is served. Requests are read side by side,
// but their plug-ins run one request at a time, each caller (user, then
// process) taking its turn in rotation with the others that wait; a request
// that does not get its turn within the turn wait, or whose client has gone
// by then, is answered with the count 0 and not run. No client holds an
// instance longer than its time limits, and nothing a request does (running
// out of memory included) ends the service.
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "endpoint_security.h"
#include "os/handle.h"
#include "server_pipe.h"
#include "request_dispatcher.h"
#include "request_turn.h"
#include "engine/service_client.h"
#include "service_log.h"

namespace vx {

// Instances of the pipe, and so clients served at once: enough that callers
// are taken at once and wait for their turn inside the service.
constexpr int kServicePipeInstances = 32;

class CRequestServer {
public:
    CRequestServer(ServiceEndpoint endpoint, std::wstring pluginsFolder, CServiceLog log);
    CRequestServer(const CRequestServer&) = delete;
    CRequestServer& operator=(const CRequestServer&) = delete;

    // Creates the event and the pipe's instances, all with the same security.
    // Fails when either exists already: no other program may serve this name
    // or answer in the service's place.
    bool Create(CEndpointSecurity& security);
    // Serves the clients of every instance until a stop is asked.
    void Serve();
    // Serve ends once the requests in progress are answered.
    void RequestStop() { stopping_ = true; }
    // Releases Serve's instances from their wait for a client (after RequestStop).
    void WakeUp() const;

private:
    void ServeInstance(CServerPipe& pipe);
    void ServeClient(CServerPipe& pipe, CPluginThreadContext& context);
    bool ReadRequest(CServerPipe& pipe, std::wstring& request, ULONGLONG deadline);
    std::optional<std::wstring> CarryOut(CServerPipe& pipe, CPluginThreadContext& context, ULONGLONG requestDeadline);
    void Answer(CServerPipe& pipe, const std::optional<std::wstring>& reply, ULONGLONG deadline);

    ServiceEndpoint endpoint_;
    CServiceLog log_;
    CRequestDispatcher dispatcher_;
    CRequestTurn pluginTurn_;  // held while a request's plug-ins run
    std::vector<std::unique_ptr<CServerPipe>> pipes_;
    win::Handle event_;
    std::atomic<bool> stopping_{false};
};

}  // namespace vx
