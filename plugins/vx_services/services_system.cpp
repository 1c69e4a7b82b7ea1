/*
 * Wraps the service control manager calls the plug-in uses to list, query, start and stop
 * services. Each operation opens its own service handle from a manager handle the caller passes
 * in, and ServiceHandle closes it on return. Stopping recurses through StopAndWait: running
 * dependents, asked of the DependentServices object, go down before the service itself. Start and
 * stop poll the status every `poll` ms; start gives up on a pending state that stops progressing,
 * and stop gives up after one overall timeout.
 */
#include "services_system.h"

#include <algorithm>
#include <memory>

namespace vx {
namespace {

ServiceHandle OpenNamedService(SC_HANDLE manager, const std::wstring& name, DWORD access) {
    return ServiceHandle(OpenServiceW(manager, name.c_str(), access));
}

bool QueryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) {
    DWORD needed = 0;
    return QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status,
                                &needed) != FALSE;
}

// A buffer for the system's variable-length answers, aligned for the records
// that it receives.
class AnswerBuffer {
public:
    // Whole 8-byte elements, one more than bytes/8, align the storage for the records' pointers
    // and cover at least `bytes`: 20 bytes gives 3 elements, which is 24 bytes. Size reports the
    // requested count, which is what the system may fill.
    explicit AnswerBuffer(DWORD bytes) : bytes_(bytes), data_(new ULONGLONG[bytes / sizeof(ULONGLONG) + 1]) {}
    template <class Record>
    Record* As() const {
        return reinterpret_cast<Record*>(data_.get());
    }
    DWORD Size() const { return bytes_; }

private:
    DWORD bytes_;
    std::unique_ptr<ULONGLONG[]> data_;
};

// Every service of the types in any state, in the manager's order; false
// when the manager cannot be opened or asked (some records may have come).
template <class OnRecord>
bool EnumerateStatuses(SC_HANDLE manager, DWORD types, OnRecord onRecord) {
    if (!manager) return false;
    DWORD resume = 0;
    DWORD needed = 0;
    DWORD count = 0;
    // The first call has no buffer. Success means there are no services of these types, and any
    // error other than a short buffer ends the listing.
    if (EnumServicesStatusW(manager, types, SERVICE_STATE_ALL, nullptr, 0, &needed, &count, &resume)) return true;
    DWORD error = GetLastError();
    if (error != ERROR_INSUFFICIENT_BUFFER && error != ERROR_MORE_DATA) return false;
    for (;;) {
        // The list may grow between two calls: whatever does not fit comes
        // with the next call, which resumes where this one ended.
        AnswerBuffer buffer(needed + sizeof(ENUM_SERVICE_STATUSW));
        auto* records = buffer.As<ENUM_SERVICE_STATUSW>();
        BOOL complete = EnumServicesStatusW(manager, types, SERVICE_STATE_ALL, records, buffer.Size(), &needed, &count,
                                            &resume);
        error = complete ? ERROR_SUCCESS : GetLastError();
        // Records of a partial answer are handed on before deciding whether to go on, since the
        // resumed call returns only those after them.
        for (DWORD i = 0; i < count; ++i) onRecord(records[i]);
        if (complete) return true;
        // A round that delivered no record also ends the listing, so a buffer that never fits one
        // cannot loop forever.
        if (error != ERROR_MORE_DATA || count == 0) return false;
    }
}

}  // namespace

bool SystemDependentServices::EnumerateActiveDependents(SC_HANDLE manager, const std::wstring& name,
                                                        ServiceList& dependents) const {
    // The list is emptied first. A service without active dependents, shown by the bufferless call
    // succeeding, gives true and an empty list.
    dependents.clear();
    ServiceHandle service = OpenNamedService(manager, name, SERVICE_ENUMERATE_DEPENDENTS);
    if (!service) return false;
    DWORD needed = 0;
    DWORD count = 0;
    if (EnumDependentServicesW(service.Get(), SERVICE_ACTIVE, nullptr, 0, &needed, &count)) return true;
    if (GetLastError() != ERROR_MORE_DATA) return false;
    AnswerBuffer buffer(needed);
    auto* records = buffer.As<ENUM_SERVICE_STATUSW>();
    if (!EnumDependentServicesW(service.Get(), SERVICE_ACTIVE, records, buffer.Size(), &needed, &count))
        return false;
    for (DWORD i = 0; i < count; ++i)
        dependents.push_back(SERVICE_CONFIG{records[i].lpServiceName, records[i].lpDisplayName, kActionStop, 1});
    return true;
}

ServiceHandle ServiceControl::OpenManager() const {
    return ServiceHandle(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE));
}

bool ServiceControl::QueryServiceState(SC_HANDLE manager, const std::wstring& name, DWORD& state) const {
    ServiceHandle service = OpenNamedService(manager, name, SERVICE_QUERY_STATUS);
    SERVICE_STATUS_PROCESS status{};
    // The state is written only on success; on failure the caller's variable keeps its value.
    if (!service || !QueryStatus(service.Get(), status)) return false;
    state = status.dwCurrentState;
    return true;
}

bool ServiceControl::WaitWhilePending(SC_HANDLE service, DWORD pending, SERVICE_STATUS_PROCESS& status) const {
    // Each rise in the checkpoint restarts the clock. The wait is given up once the time since the
    // last rise exceeds the service's hint, or minimum_wait_hint when the hint is smaller. With
    // kShortWaits and a hint of 0, that is 300 ms without a new checkpoint. The method returns
    // true as soon as the state is anything but `pending`.
    DWORD checkPoint = status.dwCheckPoint;
    DWORD progressTime = GetTickCount();
    while (status.dwCurrentState == pending) {
        Sleep(waits_.poll);
        if (!QueryStatus(service, status)) return false;
        if (status.dwCurrentState != pending) break;
        if (status.dwCheckPoint > checkPoint) {
            checkPoint = status.dwCheckPoint;
            progressTime = GetTickCount();
        } else if (GetTickCount() - progressTime > std::max(status.dwWaitHint, waits_.minimum_wait_hint)) {
            return false;
        }
    }
    return true;
}

bool ServiceControl::StartServiceAndWait(SC_HANDLE manager, const std::wstring& name) const {
    ServiceHandle service = OpenNamedService(manager, name, SERVICE_START | SERVICE_QUERY_STATUS);
    SERVICE_STATUS_PROCESS status{};
    if (!service || !QueryStatus(service.Get(), status)) return false;
    // Any state but stopped or stop pending, including paused and start pending, counts as started
    // and is left alone.
    if (status.dwCurrentState != SERVICE_STOPPED && status.dwCurrentState != SERVICE_STOP_PENDING) return true;
    if (!WaitWhilePending(service.Get(), SERVICE_STOP_PENDING, status)) return false;

    if (!StartServiceW(service.Get(), 0, nullptr)) return false;
    if (!QueryStatus(service.Get(), status)) return false;
    // The wait's own result is not used. Success depends only on reaching running, so a given-up
    // wait and a start ending in another state both give false.
    WaitWhilePending(service.Get(), SERVICE_START_PENDING, status);
    return status.dwCurrentState == SERVICE_RUNNING;
}

bool ServiceControl::StopServiceAndWait(SC_HANDLE manager, const std::wstring& name,
                                        ServiceList& stoppedDependents) const {
    return StopAndWait(manager, name, stoppedDependents) != StopOutcome::kFailed;
}

ServiceControl::StopOutcome ServiceControl::StopAndWait(SC_HANDLE manager, const std::wstring& name,
                                                        ServiceList& stoppedDependents) const {
    // The clock starts before the dependents are stopped, so stop_timeout bounds the whole
    // operation including their stops; each nested stop of a dependent keeps its own clock.
    DWORD startTime = GetTickCount();
    ServiceHandle service = OpenNamedService(manager, name, SERVICE_STOP | SERVICE_QUERY_STATUS);
    SERVICE_STATUS_PROCESS status{};
    if (!service || !QueryStatus(service.Get(), status)) return StopOutcome::kFailed;
    if (status.dwCurrentState != SERVICE_RUNNING) return StopOutcome::kWasNotRunning;

    // Dependents stopped here stay in the list even when the steps below fail, so the caller can
    // start them again.
    StopDependentServices(manager, name, stoppedDependents);

    SERVICE_STATUS controlStatus{};
    if (!ControlService(service.Get(), SERVICE_CONTROL_STOP, &controlStatus)) return StopOutcome::kFailed;
    for (;;) {
        Sleep(waits_.poll);
        // A service still pending after stop_timeout is given up on, whatever its wait hint; with
        // kShortWaits that is 400 ms from the call's start.
        if (!QueryStatus(service.Get(), status)) return StopOutcome::kFailed;
        if (status.dwCurrentState == SERVICE_STOPPED) return StopOutcome::kStopped;
        if (GetTickCount() - startTime > waits_.stop_timeout) return StopOutcome::kFailed;
    }
}

bool ServiceControl::StopDependentServices(SC_HANDLE manager, const std::wstring& name,
                                           ServiceList& stoppedDependents) const {
    ServiceList active;
    if (!dependents_.EnumerateActiveDependents(manager, name, active)) return false;
    // The nested StopAndWait first appends the dependents it stopped in turn. The dependent itself
    // follows them, and only when it went from running to stopped. With top depending on middle
    // and middle on base, stopping base lists top, then middle.
    for (const SERVICE_CONFIG& dependent : active)
        if (StopAndWait(manager, dependent.name, stoppedDependents) == StopOutcome::kStopped)
            stoppedDependents.push_back(dependent);
    return true;
}

bool ServiceControl::EnumerateServices(SC_HANDLE manager, ServiceList& services) const {
    services.clear();
    // Only Win32 services are listed. The state is 1 for running or start pending, else 0, so
    // detect records which services run.
    const bool listed = EnumerateStatuses(manager, SERVICE_WIN32, [&](const ENUM_SERVICE_STATUSW& record) {
        DWORD state = record.ServiceStatus.dwCurrentState;
        int running = state == SERVICE_START_PENDING || state == SERVICE_RUNNING ? 1 : 0;
        services.push_back(SERVICE_CONFIG{record.lpServiceName, record.lpDisplayName, running, 1});
    });
    if (!listed) services.clear();
    return listed;
}

std::wstring FoldedServiceName(const std::wstring& name) {
    std::wstring folded = name;
    if (!folded.empty()) CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    return folded;
}

InstalledServiceNames::InstalledServiceNames(SC_HANDLE manager) {
    // Drivers are listed too, so an entry naming a driver is not taken as missing; a failed
    // listing leaves listed_ false.
    listed_ = EnumerateStatuses(manager, SERVICE_WIN32 | SERVICE_DRIVER,
                                [&](const ENUM_SERVICE_STATUSW& record) { names_.insert(FoldedServiceName(record.lpServiceName)); });
}

bool InstalledServiceNames::MayBeInstalled(const std::wstring& name) const {
    // Without a listing this is true for any name; with one, 'spooler' and 'Spooler' fold to the
    // same key.
    return !listed_ || names_.count(FoldedServiceName(name)) != 0;
}


}  // namespace vx
