#pragma once
// The service control manager as the services plug-in uses it: query, start
// and stop one service and wait for it, and list the installed services. One
// manager handle serves a whole apply or detect (OpenManager); each operation
// opens the service it works on with only the rights its steps use, and closes
// it before it returns.
#include <windows.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "services_settings.h"
#include "os/service_handle.h"

namespace vx {

using vx::win::ServiceHandle;

// The running dependents of a service: the one question Wine does not answer
// (it reports none), so it comes through this interface.
class DependentServices {
public:
    virtual ~DependentServices() = default;
    // Fills the list (name, display name) with the active services that depend
    // on the named one, in the order the system gives them; false on failure.
    virtual bool EnumerateActiveDependents(SC_HANDLE manager, const std::wstring& service,
                                           ServiceList& dependents) const = 0;
};

// EnumDependentServicesW.
class SystemDependentServices : public DependentServices {
public:
    bool EnumerateActiveDependents(SC_HANDLE manager, const std::wstring& service,
                                   ServiceList& dependents) const override;
};

// How long the waits last, in milliseconds.
struct ServiceWaits {
    DWORD poll = 200;               // between two status queries
    DWORD stop_timeout = 30000;     // a whole stop, its dependents included
    DWORD minimum_wait_hint = 1000; // used when a service hints at less (or at 0)
};

class ServiceControl {
public:
    explicit ServiceControl(const DependentServices& dependents, ServiceWaits waits = {})
        : dependents_(dependents), waits_(waits) {}
    virtual ~ServiceControl() = default;

    // The service control manager, open for connecting, enumerating and
    // opening services; empty when it cannot be opened. Every operation below
    // takes it, so that a whole apply or detect opens it once. Virtual, so
    // that a manager opened with fewer rights shows what the system refuses.
    virtual ServiceHandle OpenManager() const;

    // The service's current state (SERVICE_RUNNING, ...); false when the
    // service cannot be opened or the query fails.
    bool QueryServiceState(SC_HANDLE manager, const std::wstring& name, DWORD& state) const;

    // Starts a stopped service, waiting first for a pending stop to end, and
    // waits until it runs; true when it runs then. A service in any other state
    // (running, pending, paused) counts as started and is left alone.
    bool StartServiceAndWait(SC_HANDLE manager, const std::wstring& name) const;

    // Stops a running service after its running dependents (and theirs), and
    // waits until it has stopped; true when it has, or when it was not running.
    // Every dependent this call stopped is appended to `stoppedDependents` in
    // the order they stopped (name and display name, as the dependents'
    // enumeration gave them), also when the service itself then fails to stop.
    bool StopServiceAndWait(SC_HANDLE manager, const std::wstring& name, ServiceList& stoppedDependents) const;

    // Every Win32 service in any state: name, display name, state 1 when it is
    // running or starting (else 0), enabled 1, in the manager's order. False,
    // with the list empty, when the manager cannot be opened or asked.
    bool EnumerateServices(SC_HANDLE manager, ServiceList& services) const;

private:
    enum class StopOutcome { kStopped, kWasNotRunning, kFailed };
    StopOutcome StopAndWait(SC_HANDLE manager, const std::wstring& name, ServiceList& stoppedDependents) const;
    bool StopDependentServices(SC_HANDLE manager, const std::wstring& name, ServiceList& stoppedDependents) const;
    // Waits while the service reports `pending`, as long as it makes progress
    // within its wait hint; false when a query fails or the wait is given up.
    bool WaitWhilePending(SC_HANDLE service, DWORD pending, SERVICE_STATUS_PROCESS& status) const;

    const DependentServices& dependents_;
    ServiceWaits waits_;
};

// A service's name in one letter case, for comparing names as the manager does.
std::wstring FoldedServiceName(const std::wstring& name);

// The names of every installed service and driver, asked of the manager
// once: an entry that names none of them is known to be missing without
// asking the system about it again (which costs a call to the manager each).
class InstalledServiceNames {
public:
    // When the manager cannot list them, every name may be installed.
    explicit InstalledServiceNames(SC_HANDLE manager);
    // Ignoring letter case, as the manager does.
    bool MayBeInstalled(const std::wstring& name) const;

private:
    bool listed_ = false;
    std::unordered_set<std::wstring> names_;
};

}  // namespace vx
