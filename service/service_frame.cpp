/*
 * Binds one CSFService object to the service control manager. Start records it in g_service and
 * gives the thread to the dispatcher, which calls ServiceMain through StaticServiceMain. There the
 * control handler is registered with this as its context, and each control then reaches Handler.
 * ServiceMain reports START_PENDING, then RUNNING, runs Run, then reports STOP_PENDING and
 * STOPPED. State, check point and wait hint change only under lock_. A stop control sets the stop
 * event and waits for stoppedEvent_, which ServiceMain sets once Run returns.
 */
#include "service_frame.h"

#include "VXService.h"

namespace vx {
namespace {

// The one service object of the process, for the dispatcher's service main.
CSFService* g_service = nullptr;

void WINAPI StaticServiceMain(DWORD argumentCount, wchar_t** arguments) {
    // g_service is null once this object is destroyed, and the call then does nothing.
    if (g_service) g_service->ServiceMain(argumentCount, arguments);
}

DWORD WINAPI StaticHandler(DWORD control, DWORD, void*, void* context) {
    // The context is the this given at registration; the event type and event data are unused.
    return static_cast<CSFService*>(context)->Handler(control);
}

}  // namespace

CSFService::CSFService(ServiceIdentity identity, ServiceTiming timing, IEventReporter& events)
    : identity_(std::move(identity)),
      timing_(timing),
      events_(events) {}

CSFService::~CSFService() {
    if (g_service == this) g_service = nullptr;
}

DWORD CSFService::Handler(DWORD control) {
    std::lock_guard<std::mutex> handling(controlLock_);
    DWORD result = NO_ERROR;
    switch (control) {
        case SERVICE_CONTROL_STOP: OnStop(); break;
        case SERVICE_CONTROL_PAUSE: OnPause(); break;
        case SERVICE_CONTROL_CONTINUE: OnContinue(); break;
        case SERVICE_CONTROL_INTERROGATE: OnInterrogate(); break;
        case SERVICE_CONTROL_SHUTDOWN: OnShutdown(); break;
        default: result = ERROR_CALL_NOT_IMPLEMENTED; break;
    }
    // A report follows every control, unknown ones included, so the manager always gets the
    // current state back.
    ReportStatus();
    return result;
}

void CSFService::ServiceMain(DWORD, wchar_t**) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // When registration fails, statusHandle_ stays null: SetStatus then sends nothing, while
        // the service still goes on to Run.
        statusHandle_ = RegisterServiceCtrlHandlerExW(identity_.serviceName.c_str(), StaticHandler, this);
        SetState(SERVICE_START_PENDING, 0);
        ReportStatusLocked();
    }
    // lock_ is free during the delay, so an interrogate can report meanwhile. No stop is accepted
    // while START_PENDING.
    Sleep(timing_.startDelayMs);
    {
        std::lock_guard<std::mutex> guard(lock_);
        SetState(SERVICE_RUNNING, 0);
        ReportStatusLocked();
    }
    LogEvent(EVENTLOG_INFORMATION_TYPE, EVMSG_STARTED, identity_.displayName);

    Run();
    // Setting this ends the wait of an OnStop still in progress as soon as the work is done,
    // before the stop delay.
    SetEvent(stoppedEvent_.Get());

    {
        std::lock_guard<std::mutex> guard(lock_);
        // With the default timing the hint is 1000 + 3000 = 4000 ms. After OnStop's STOP_PENDING
        // the check point rises by one instead of starting again.
        SetState(SERVICE_STOP_PENDING, timing_.stopDelayMs + timing_.stopWaitHintMs);
        ReportStatusLocked();
    }
    Sleep(timing_.stopDelayMs);
    // Once STOPPED is reported the process may end at any moment: a stop
    // control still being handled logs its event and reports first, and the
    // last event is logged before the last status.
    std::lock_guard<std::mutex> handling(controlLock_);
    LogEvent(EVENTLOG_INFORMATION_TYPE, EVMSG_STOPPED, identity_.displayName);
    std::lock_guard<std::mutex> guard(lock_);
    SetState(SERVICE_STOPPED, 0);
    ReportStatusLocked();
}

void CSFService::OnStop() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // This runs inside Handler, which holds controlLock_.
        SetState(SERVICE_STOP_PENDING, timing_.stopWaitHintMs);
        ReportStatusLocked();
    }
    // The lock is not held while waiting: Run reports its progress while it lets a request finish.
    SetEvent(stopEvent_.Get());
    // The wait is at most stopWaitMs (default 10 s). On a time-out the stop is logged all the
    // same, and Handler reports the state as it stands.
    WaitForSingleObject(stoppedEvent_.Get(), timing_.stopWaitMs);
    LogEvent(EVENTLOG_INFORMATION_TYPE, EVMSG_STOPPED, identity_.displayName);
}

void CSFService::OnPause() { LogEvent(EVENTLOG_INFORMATION_TYPE, EVMSG_PAUSED, identity_.displayName); }

void CSFService::OnContinue() { LogEvent(EVENTLOG_INFORMATION_TYPE, EVMSG_CONTINUED, identity_.displayName); }

void CSFService::OnInterrogate() { ReportStatus(); }

void CSFService::OnShutdown() { LogEvent(EVENTLOG_INFORMATION_TYPE, EVMSG_SHUTDOWN, identity_.displayName); }

int CSFService::Start() {
    g_service = this;
    // Service names are cut to 255 characters. The table needs a writable pointer, hence a local
    // copy.
    std::wstring name = identity_.serviceName.substr(0, 255);
    SERVICE_TABLE_ENTRYW table[] = {{name.data(), StaticServiceMain}, {nullptr, nullptr}};
    // The dispatcher returns only once the service has stopped.
    return StartServiceCtrlDispatcherW(table) ? 1 : 0;
}

// Run works on the calling thread without the manager; with no status handle, reports go nowhere.
void CSFService::Debug() { Run(); }

int CSFService::LogEvent(WORD type, DWORD eventId, const std::wstring& insertion) {
    events_.Report(type, eventId, insertion);
    return 1;
}

void CSFService::ReportError(DWORD eventId, DWORD errorCode) {
    // The code prints as a signed decimal, so codes above INT_MAX come out negative.
    LogEvent(EVENTLOG_ERROR_TYPE, eventId, std::to_wstring(static_cast<int>(errorCode)));
}

BOOL CSFService::ReportStatus() {
    std::lock_guard<std::mutex> guard(lock_);
    return ReportStatusLocked();
}

BOOL CSFService::ReportStopProgress() {
    std::lock_guard<std::mutex> guard(lock_);
    // Outside a stop nothing changes and FALSE is returned.
    if (currentState_ != SERVICE_STOP_PENDING) return FALSE;
    ++checkPoint_;
    return ReportStatusLocked();
}

DWORD CSFService::CurrentState() {
    std::lock_guard<std::mutex> guard(lock_);
    return currentState_;
}

void CSFService::SetState(DWORD state, DWORD waitHint) {
    // A pending state counts its check points up; the others carry none.
    const bool pending = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING;
    // Example: STOPPED to START_PENDING gives 1, STOP_PENDING again after OnStop's gives 2, and
    // RUNNING gives 0.
    checkPoint_ = pending ? (state == currentState_ ? checkPoint_ + 1 : 1) : 0;
    currentState_ = state;
    waitHint_ = pending ? waitHint : 0;
}

BOOL CSFService::ReportStatusLocked() {
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = currentState_;
    // During START_PENDING no control is accepted, stop included.
    status.dwControlsAccepted = currentState_ == SERVICE_START_PENDING ? 0 : controlsAccepted_;
    status.dwCheckPoint = checkPoint_;
    status.dwWaitHint = waitHint_;
    return SetStatus(status);
}

BOOL CSFService::SetStatus(const SERVICE_STATUS& status) {
    if (!statusHandle_) return FALSE;
    // SetServiceStatus takes a non-const pointer, hence the local copy.
    SERVICE_STATUS copy = status;
    return SetServiceStatus(statusHandle_, &copy);
}

}  // namespace vx
