/*
 * Runs the service's work: Run creates a request server on the configured endpoint and serves it
 * on a separate thread. It then waits for the stop event and shuts the server down within a time
 * limit. The server is held by a shared_ptr that both the stopping code and the serving thread
 * own.
 */
#include "veltrix_service.h"

#include <memory>

#include "os/handle.h"
#include "request_server.h"
#include "service_plugin_table.h"

namespace vx {
namespace {

// The parameter is a heap copy of the shared_ptr made by Run; taking it into a unique_ptr frees
// that copy when Serve returns.
DWORD WINAPI ServiceClientThread(void* parameter) {
    // The thread shares the server: it stays whole even if a stop stops waiting for it.
    std::unique_ptr<std::shared_ptr<CRequestServer>> server(static_cast<std::shared_ptr<CRequestServer>*>(parameter));
    (*server)->Serve();
    return 0;
}

}  // namespace

CVeltrixSvc::CVeltrixSvc(ServiceIdentity identity, ServiceTiming timing, IEventReporter& events,
                         VeltrixServiceSettings settings)
    : CSFService(std::move(identity), timing, events), settings_(std::move(settings)), log_(settings_.logLines) {
    // An empty plugins folder in the settings falls back to GetPluginsFolder.
    if (settings_.pluginsFolder.empty()) settings_.pluginsFolder = GetPluginsFolder();
    log_.LogLine(L"VSVC: Loading settings...");
}

int CVeltrixSvc::Install() {
    if (CSFService::Install()) return 1;
    // GetLastError is read right after the failed base Install, before any other call can
    // overwrite it.
    log_.LogLine(L"VSVC: Error ocurred while installing service! GLE: %lu", GetLastError());
    return 0;
}

void CVeltrixSvc::ShowHelp() {
    MessageBoxW(nullptr,
                L"Command line parameters:\n\n-install\n  install service\n\n-uninstall\n  uninstall service",
                Identity().serviceName.c_str(), MB_ICONINFORMATION);
}

int CVeltrixSvc::Run() {
    log_.LogLine(L"VSVC: Worker thread started...");
    CEndpointSecurity security;
    if (!security.IsValid()) return 0;
    auto server = std::make_shared<CRequestServer>(settings_.endpoint, settings_.pluginsFolder, log_);
    if (!server->Create(security)) {
        log_.LogLine(L"VSVC: Create named pipe failed!");
        return 0;
    }
    // The thread receives its own heap-allocated owner. If the thread cannot start, nothing else
    // will free that owner, so Run deletes it here.
    auto* shared = new std::shared_ptr<CRequestServer>(server);
    const win::Handle thread = win::StartThread(ServiceClientThread, shared);
    if (!thread) {
        delete shared;
        return 0;
    }
    WaitForSingleObject(StopEvent(), INFINITE);

    // A request in progress may be writing system files: it is answered before the service ends.
    server->RequestStop();
    const ULONGLONG start = GetTickCount64();
    ULONGLONG lastProgress = start;
    // The server is polled every 20 ms and woken each round. After requestFinishWaitMs, Run stops
    // waiting and returns, leaving the thread to finish alone. Every stopProgressMs it reports
    // stop progress; for example, with a 1000 ms setting a 3500 ms wait would give 3 reports.
    while (WaitForSingleObject(thread.Get(), 20) == WAIT_TIMEOUT) {
        const ULONGLONG now = GetTickCount64();
        if (now - start >= settings_.requestFinishWaitMs) {
            log_.LogLine(L"VSVC: Request still running at stop.");
            break;
        }
        if (now - lastProgress >= settings_.stopProgressMs) {
            ReportStopProgress();
            lastProgress = now;
        }
        server->WakeUp();
    }
    return 0;
}

}  // namespace vx
