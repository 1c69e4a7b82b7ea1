#include "service_client.h"

#include "command_line.h"
#include "os/handle.h"
#include "os/service_handle.h"

namespace vx {

const wchar_t kServiceName[] = L"VXSvc";
const wchar_t kServicePipeName[] = L"\\\\.\\pipe\\PipeVXService7080B03A";
const wchar_t kServiceEventName[] = L"Global\\VX_SVC_PIPE_EVENT";

std::wstring StoredProfileRequest(const std::wstring& name, int32_t id, const std::wstring& profileFile) {
    // A negative id is quoted, or its "-" would begin a switch of its own;
    // the others go as older services read them.
    const std::wstring idText = id < 0 ? QuoteSwitchValue(std::to_wstring(id)) : std::to_wstring(id);
    return L"-apply " + QuoteSwitchValue(name) + L" -id " + idText + L" -config " + QuoteSwitchValue(profileFile);
}

bool IsAcceptableBodyCount(DWORD count) { return count >= 2 && count % 2 == 0 && count <= kMaxServiceReplyBytes; }

std::string EncodeServiceMessage(const std::wstring& text) {
    const DWORD count = static_cast<DWORD>(2 * (text.size() + 1));
    std::string message(4 + count, '\0');
    for (int i = 0; i < 4; ++i) message[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    for (size_t i = 0; i < text.size(); ++i) {
        message[4 + 2 * i] = static_cast<char>(text[i] & 0xFF);
        message[4 + 2 * i + 1] = static_cast<char>((text[i] >> 8) & 0xFF);
    }
    return message;
}

std::optional<std::wstring> DecodeServiceBody(const std::string& body) {
    if (!IsAcceptableBodyCount(static_cast<DWORD>(body.size()))) return std::nullopt;
    std::wstring text(body.size() / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(body[2 * i]) |
                                       (static_cast<unsigned char>(body[2 * i + 1]) << 8));
    // The text ends at its first NUL; a body without one is taken whole.
    if (size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
    return text;
}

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
    const DWORD count = countBytes[0] | (countBytes[1] << 8) | (countBytes[2] << 16) | (static_cast<DWORD>(countBytes[3]) << 24);
    if (!IsAcceptableBodyCount(count)) return 1;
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
