#include "service_client.h"

#include "os/handle.h"
#include "os/service_handle.h"
#include "service_request.h"

namespace vx {

const wchar_t kServiceName[] = L"VXSvc";
const wchar_t kServicePipeName[] = L"\\\\.\\pipe\\PipeVXService7080B03A";
const wchar_t kServiceEventName[] = L"Global\\VX_SVC_PIPE_EVENT";

int CallService(const ServiceEndpoint& endpoint, const std::wstring& request, std::optional<std::wstring>& reply,
                ServiceAbsence* absence) {
    reply.reset();
    if (absence) *absence = ServiceAbsence::Busy;
    CNamedPipe pipe(endpoint.timing);
    if (!pipe.Connect(endpoint.pipeName)) {
        if (absence && pipe.ConnectError() == ERROR_FILE_NOT_FOUND) *absence = ServiceAbsence::NotRunning;
        return 0;
    }
    // Only the service has its event: a pipe without it is not the service's.
    const win::Handle ready(OpenEventW(SYNCHRONIZE, FALSE, endpoint.eventName.c_str()));
    if (!ready) return 0;

    const std::string message = EncodeServiceMessage(request);
    DWORD written = 0;
    if (!pipe.WriteAll(message.data(), 4, written) ||
        !pipe.WriteAll(message.data() + 4, static_cast<DWORD>(message.size() - 4), written))
        return 0;

    // From here on the service has the request and its SYSTEM plug-ins are its
    // job. The service serves several clients at once and signals its one
    // event for each of them, so the reply is waited for on this pipe itself.
    unsigned char countBytes[4];
    DWORD read = 0;
    if (!pipe.ReadAll(countBytes, 4, read, endpoint.replyWaitMs)) return 1;
    const DWORD count = ReadServiceCount(countBytes);
    if (!IsAcceptableReplyCount(count)) return 1;
    std::string body(count, '\0');
    if (!pipe.ReadAll(body.data(), count, read)) return 1;
    reply = DecodeServiceBody(body);
    return 1;
}

bool IsServiceInstalled(const std::wstring& serviceName) {
    win::ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return false;
    win::ServiceHandle service(OpenServiceW(manager.Get(), serviceName.c_str(), SERVICE_QUERY_STATUS));
    // A service we may not even look at is there all the same.
    return service || GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace vx
