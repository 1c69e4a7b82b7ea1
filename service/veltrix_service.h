#pragma once
// The Veltrix service: serves the service pipe on its client thread until a
// stop is asked, then lets the request in progress finish (bounded) first.
#include <string>

#include "engine/service_client.h"
#include "service_frame.h"
#include "service_log.h"

namespace vx {

struct VeltrixServiceSettings {
    ServiceEndpoint endpoint;          // the pipe, the event and the polled read's timing
    std::wstring pluginsFolder;        // empty: plugins\ beside the service program
    DWORD requestFinishWaitMs = 120000;  // how long a stop waits for the request in progress
    DWORD stopProgressMs = 1000;       // STOP_PENDING is reported again this often meanwhile
    LogSink logLines;                  // empty: the log pipe
};

class CVeltrixSvc : public CSFService {
public:
    CVeltrixSvc(ServiceIdentity identity, ServiceTiming timing, IEventReporter& events,
                VeltrixServiceSettings settings = {});

    int Install() override;
    void ShowHelp() override;
    int Run() override;

    const VeltrixServiceSettings& Settings() const { return settings_; }

private:
    VeltrixServiceSettings settings_;
    CServiceLog log_;
};

}  // namespace vx
