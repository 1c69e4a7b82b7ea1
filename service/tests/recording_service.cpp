/*
 * Test doubles for the service. A mutex-guarded journal collects status reports and events in
 * arrival order, written by an event reporter and by a service subclass. A line recorder keeps the
 * debug lines. InProcessService runs ServiceMain on its own thread with short timings and a
 * per-test pipe, and ends it through the stop control.
 */
#include "recording_service.h"

#include <algorithm>
#include <atomic>

namespace vx::testing {

void Journal::Add(JournalEntry entry) {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_.push_back(std::move(entry));
}

// Returns a copy taken under the lock, so readers can walk it while the service thread keeps
// adding.
std::vector<JournalEntry> Journal::Entries() {
    std::lock_guard<std::mutex> guard(mutex_);
    return entries_;
}

std::vector<JournalEntry> Journal::Events() {
    std::vector<JournalEntry> events;
    for (const JournalEntry& entry : Entries())
        if (entry.isEvent) events.push_back(entry);
    return events;
}

void RecordingEvents::Report(WORD type, DWORD eventId, const std::wstring& insertion) {
    JournalEntry entry;
    entry.isEvent = true;
    entry.value = eventId;
    entry.eventType = type;
    entry.insertion = insertion;
    journal_.Add(std::move(entry));
}

// Records the state, check point and wait hint and reports success; the status goes no further
// here.
BOOL RecordedService::SetStatus(const SERVICE_STATUS& status) {
    JournalEntry entry;
    entry.value = status.dwCurrentState;
    entry.checkPoint = status.dwCheckPoint;
    entry.waitHint = status.dwWaitHint;
    journal_.Add(std::move(entry));
    return TRUE;
}

LogSink LineRecorder::Sink() {
    // The lambda captures this, so the recorder must outlive every use of the sink.
    return [this](const std::wstring& line) {
        std::lock_guard<std::mutex> guard(mutex_);
        lines_.push_back(line);
    };
}

std::vector<std::wstring> LineRecorder::Lines() {
    std::lock_guard<std::mutex> guard(mutex_);
    return lines_;
}

ServiceTiming QuickTiming() {
    ServiceTiming timing;
    timing.startDelayMs = 0;
    timing.stopDelayMs = 0;
    // Start and stop delays are zero; the stop wait stays at 5000 ms.
    timing.stopWaitMs = 5000;
    return timing;
}

ServiceEndpoint UniqueEndpoint() {
    // The process id and a rising counter give each call its own names, e.g. ...-1234-1 and then
    // ...-1234-2.
    static std::atomic<int> counter{0};
    const std::wstring suffix = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    ServiceEndpoint endpoint;
    endpoint.pipeName = L"\\\\.\\pipe\\vxtest-service-" + suffix;
    endpoint.eventName = L"Global\\vxtest-service-" + suffix;
    endpoint.timing.silenceMs = 200;  // 200 ms of silence: a half-sent request is given up soon
    return endpoint;
}

LogSink QuietLog() {
    return [](const std::wstring&) {};
}

namespace {

VeltrixServiceSettings WithDefaults(VeltrixServiceSettings settings, const std::wstring& pluginsFolder,
                                    LineRecorder& lines) {
    // Only settings still holding the default pipe name get a unique endpoint; an endpoint a test
    // set itself is kept.
    if (settings.endpoint.pipeName == kServicePipeName) settings.endpoint = UniqueEndpoint();
    settings.logLines = lines.Sink();
    settings.pluginsFolder = pluginsFolder;
    return settings;
}

ServiceIdentity TestIdentity() {
    ServiceIdentity identity;
    identity.serviceName = L"VXSvcTest";
    identity.displayName = L"Veltrix Test Service";
    return identity;
}

}  // namespace

InProcessService::InProcessService(const std::wstring& pluginsFolder, VeltrixServiceSettings settings)
    : service(journal, TestIdentity(), QuickTiming(), events, WithDefaults(std::move(settings), pluginsFolder, lines)) {
    // ServiceMain is called as the dispatcher would call it, with no arguments, and runs until the
    // stop control ends it.
    main_ = std::thread([this] { service.ServiceMain(0, nullptr); });
    // Ready once the pipe waits for its first client and every instance of it
    // is made (the client thread starts after the last one).
    const std::wstring pipe = Endpoint().pipeName;
    // Polls at most 500 times, each a wait of up to 10 ms plus a 5 ms sleep, so it gives up after
    // several seconds instead of hanging.
    for (int i = 0; i < 500 && !WaitNamedPipeW(pipe.c_str(), 10); ++i) Sleep(5);
    auto started = [this] {
        const std::vector<std::wstring> seen = lines.Lines();
        return std::find(seen.begin(), seen.end(), L"VSVC: Client thread started...") != seen.end();
    };
    // Then waits for the client-thread line in the recorded log, so that tests send nothing before
    // the service can serve it.
    for (int i = 0; i < 500 && !started(); ++i) Sleep(5);
}

InProcessService::~InProcessService() { Stop(); }

ServiceEndpoint InProcessService::Endpoint() const {
    ServiceEndpoint endpoint = service.Settings().endpoint;
    // Clients in the tests wait up to 10000 ms for a reply.
    endpoint.replyWaitMs = 10000;
    return endpoint;
}

DWORD InProcessService::Stop() {
    // Only the first call sends the stop and joins; later calls, including the destructor's,
    // return NO_ERROR.
    if (stopped_) return NO_ERROR;
    stopped_ = true;
    DWORD result = service.Handler(SERVICE_CONTROL_STOP);
    main_.join();
    return result;
}

}  // namespace vx::testing
