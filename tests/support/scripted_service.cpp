#include "scripted_service.h"

#include "engine/named_pipe.h"
#include "engine/profile_list.h"
#include "engine/service_request.h"

namespace vx::testing {

ScriptedAnswer AnswerReadingTheProfileFile(const std::wstring& request) {
    const std::optional<ServiceRequest> asked = ReadServiceRequest(request);
    // A request that does not parse, or a plug-in detection, gets no reply, which means count 0.
    if (!asked || std::holds_alternative<PluginDetect>(*asked)) return {};
    const auto* stored = std::get_if<StoredProfileApply>(&*asked);
    ScriptedAnswer answer;
    CProfileList file;
    PROFILE_PARAMS profile;
    // Any request other than a stored-profile apply gets an empty reply; a stored-profile apply
    // gets one only when the named file loads and holds that id under that name.
    if (!stored ||
        (file.Load(stored->profileFile) && file.GetProfile(stored->id, profile) && profile.name == stored->name))
        answer.reply = std::wstring();
    return answer;
}

ScriptedService::ScriptedService(std::function<ScriptedAnswer(const std::wstring&)> script, bool createEvent)
    : script_(std::move(script)) {
    // A process-wide counter gives each instance distinct pipe and event names within one test
    // process.
    static std::atomic<int> counter{0};
    std::wstring unique = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
    pipeName_ = L"\\\\.\\pipe\\vxtest-service-" + unique;
    eventName_ = L"Local\\vxtest-service-" + unique;
    Start(createEvent);
}

ScriptedService::ScriptedService(std::function<ScriptedAnswer(const std::wstring&)> script, const ServiceEndpoint& at)
    : pipeName_(at.pipeName), eventName_(at.eventName), script_(std::move(script)) {
    Start(true);
}

void ScriptedService::Start(bool createEvent) {
    if (createEvent) event_ = CreateEventW(nullptr, TRUE, FALSE, eventName_.c_str());
    // A single pipe instance, so one client is served at a time.
    pipe_ = CreateNamedPipeW(pipeName_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                             1, 8192, 8192, 500, nullptr);
    thread_ = std::thread([this] { Serve(); });
}

ScriptedService::~ScriptedService() {
    stopping_ = true;
    // Wake a ConnectNamedPipe that waits for a client. While the last client
    // is still being let go the pipe is busy and refuses the wake, and the
    // thread may start waiting for the next client right after: so again
    // until the thread has seen that it is stopping.
    while (!served_) {
        HANDLE wake = CreateFileW(pipeName_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (wake != INVALID_HANDLE_VALUE) CloseHandle(wake);
        if (!served_) Sleep(5);
    }
    thread_.join();
    CloseHandle(pipe_);
    if (event_) CloseHandle(event_);
}

ServiceEndpoint ScriptedService::Endpoint() const {
    ServiceEndpoint endpoint;
    endpoint.pipeName = pipeName_;
    endpoint.eventName = eventName_;
    endpoint.replyWaitMs = 5000;
    return endpoint;
}

std::vector<std::wstring> ScriptedService::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<DWORD> ScriptedService::RequestCounts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

void ScriptedService::Serve() {
    while (!stopping_) {
        // A client that connected before this call yields ERROR_PIPE_CONNECTED, which still counts
        // as connected.
        if (!ConnectNamedPipe(pipe_, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) break;
        if (stopping_) break;
        CNamedPipe client;
        HANDLE duplicate;
        // The client object gets a duplicate handle, and pipe_ itself stays with the loop for
        // DisconnectNamedPipe and the next connection.
        DuplicateHandle(GetCurrentProcess(), pipe_, GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS);
        client.Attach(duplicate);

        unsigned char countBytes[4];
        DWORD read = 0;
        if (client.ReadAll(countBytes, 4, read)) {
            const DWORD count = ReadServiceCount(countBytes);
            // The count from the header sizes the body; if the body read falls short, the rest
            // stays zero bytes before decoding.
            std::string body(count, '\0');
            client.ReadAll(body.data(), count, read);
            std::wstring request = DecodeServiceBody(body).value_or(L"<bad body>");
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
                counts_.push_back(count);
            }
            ScriptedAnswer answer = script_(request);
            // A silent answer keeps the client connected with no reply until the destructor sets
            // stopping_.
            if (answer.silent) {
                while (!stopping_) Sleep(10);
            } else {
                Sleep(answer.delayMs);
                if (event_) SetEvent(event_);
                // No reply sends four zero bytes, a count of 0 with no body.
                std::string message = answer.reply ? EncodeServiceMessage(*answer.reply) : std::string(4, '\0');
                // The override rewrites the count little-endian, so 0x00000102 gives the bytes 02
                // 01 00 00, and the body stays as encoded.
                if (answer.countOverride)
                    for (int i = 0; i < 4; ++i) message[i] = static_cast<char>((*answer.countOverride >> (8 * i)) & 0xFF);
                DWORD written = 0;
                client.WriteAll(message.data(), 4, written);
                if (message.size() > 4) client.WriteAll(message.data() + 4, static_cast<DWORD>(message.size() - 4), written);
                if (event_) SetEvent(event_);
                FlushFileBuffers(pipe_);
            }
        }
        DisconnectNamedPipe(pipe_);
    }
    // Tells the destructor it can stop waking the pipe and join.
    served_ = true;
}

}  // namespace vx::testing
