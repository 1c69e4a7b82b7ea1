#pragma once
// The client's end of the service's pipe: one request handed over and its
// reply taken (the framing and the requests: service_request.h).
#include <windows.h>

#include <optional>
#include <string>

#include "named_pipe.h"

namespace vx {

extern const wchar_t kServiceName[];
extern const wchar_t kServicePipeName[];
extern const wchar_t kServiceEventName[];

struct ServiceEndpoint {
    std::wstring serviceName = kServiceName;  // its name in the service control manager
    std::wstring pipeName = kServicePipeName;
    std::wstring eventName = kServiceEventName;
    DWORD replyWaitMs = 180000;  // the service may take this long to apply its plug-ins
    // The service gives a client this long from connecting to send its whole
    // request (the largest needs milliseconds on a local pipe), and then this
    // long to take its reply once it is ready, before it drops the client.
    DWORD requestLimitMs = 1000;
    DWORD replyLimitMs = 10000;
    // The service runs one request's plug-ins at a time; a request waits this
    // long for its turn, then it is answered with nothing.
    DWORD turnWaitMs = 60000;
    PipeTiming timing;  // timing.busyWaitMs: how long a client waits for a busy service
};

// How a call that did not reach the service failed.
enum class ServiceAbsence {
    NotRunning,  // nobody serves its pipe
    Busy,        // the pipe is there, but it was not free within the wait or did not take the request
};

// 0 when the service was not reached: the pipe did not open, or the request
// could not be handed over whole (`absence` then tells how). Otherwise 1,
// with the reply when a valid one came.
int CallService(const ServiceEndpoint& endpoint, const std::wstring& request, std::optional<std::wstring>& reply,
                ServiceAbsence* absence = nullptr);

// True when the service control manager knows the service (running or not).
bool IsServiceInstalled(const std::wstring& serviceName);

}  // namespace vx
