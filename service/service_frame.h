#pragma once
// The service frame: control handler, service main, status reporting, the
// stop protocol, installation and removal, and the events of the service.
// The derived class does the work in Run.
#include <windows.h>

#include <mutex>
#include <string>

#include "event_reporter.h"
#include "os/handle.h"
#include "engine/service_client.h"

namespace vx {

struct ServiceIdentity {
    std::wstring serviceName = kServiceName;
    std::wstring displayName = L"Veltrix Service";  // also the event source and every event's insertion
    std::wstring description = L"This service activates Veltrix profiles";
    std::wstring programPath;  // registered as the service's binary; empty: this program
};

struct ServiceTiming {
    DWORD startDelayMs = 1000;    // START_PENDING before RUNNING
    DWORD stopDelayMs = 1000;     // STOP_PENDING after Run has returned
    DWORD stopWaitMs = 10000;     // how long a stop control waits for Run to return
    DWORD stopWaitHintMs = 3000;  // the wait hint of every STOP_PENDING report
};

class CSFService {
public:
    CSFService(ServiceIdentity identity, ServiceTiming timing, IEventReporter& events);
    virtual ~CSFService();
    CSFService(const CSFService&) = delete;
    CSFService& operator=(const CSFService&) = delete;

    virtual DWORD Handler(DWORD control);
    virtual void ServiceMain(DWORD argumentCount, wchar_t** arguments);
    virtual void OnStop();
    virtual void OnPause();
    virtual void OnContinue();
    virtual void OnInterrogate();
    virtual void OnShutdown();
    // Hands the process to the service control manager; 1 when the dispatcher returned TRUE.
    virtual int Start();
    virtual int Install();
    virtual void OnOptions() {}
    virtual int Uninstall();
    virtual void Debug();
    virtual void ShowHelp() {}
    // The service's work; returns once the stop event is set.
    virtual int Run() = 0;

    int LogEvent(WORD type, DWORD eventId, const std::wstring& insertion);
    void ReportError(DWORD eventId, DWORD errorCode);
    BOOL ReportStatus();
    // Another STOP_PENDING report with the next check point, while a stop takes its time.
    BOOL ReportStopProgress();
    int InstallEventSource(const std::wstring& messageFile, const std::wstring& sourceName);

    const ServiceIdentity& Identity() const { return identity_; }
    DWORD CurrentState();
    HANDLE StopEvent() const { return stopEvent_.Get(); }

protected:
    // The status to the service control manager; tests record it instead.
    virtual BOOL SetStatus(const SERVICE_STATUS& status);

private:
    void SetState(DWORD state, DWORD waitHint);
    BOOL ReportStatusLocked();
    std::wstring ProgramPath() const;

    ServiceIdentity identity_;
    ServiceTiming timing_;
    IEventReporter& events_;
    SERVICE_STATUS_HANDLE statusHandle_ = nullptr;
    DWORD controlsAccepted_ = SERVICE_ACCEPT_STOP;
    DWORD currentState_ = SERVICE_STOPPED;
    DWORD checkPoint_ = 0;
    DWORD waitHint_ = 0;
    std::mutex lock_;
    // Held while a control is handled, and by service main while it ends: the
    // handler's last report never comes after the final STOPPED.
    std::mutex controlLock_;
    win::Handle stopEvent_ = win::MakeEvent(true);
    win::Handle stoppedEvent_ = win::MakeEvent(true);
};

}  // namespace vx
