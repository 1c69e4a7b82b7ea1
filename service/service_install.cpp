// Installing and removing the service, and its event source.
#include "VXService.h"
#include "event_source.h"
#include "file/module_path.h"
#include "service_frame.h"
#include "os/reg_key.h"
#include "os/service_handle.h"

namespace vx {

std::wstring CSFService::ProgramPath() const {
    // An empty programPath falls back to the running program's file.
    return identity_.programPath.empty() ? ModuleFileName(nullptr) : identity_.programPath;
}

int CSFService::Install() {
    const std::wstring path = ProgramPath();
    {
        // The block closes both handles before the event source and the description are written.
        vx::win::ServiceHandle manager(OpenSCManagerW(nullptr, SERVICES_ACTIVE_DATABASEW, SC_MANAGER_CREATE_SERVICE));
        if (!manager.Get()) return 0;
        // Quoted, so that a path with spaces cannot be read as a shorter program and its arguments.
        const std::wstring binary = L"\"" + path + L"\"";
        // Access 0: the handle only shows the service was created. It starts at boot, and a start
        // error is ignored there.
        vx::win::ServiceHandle service(CreateServiceW(manager.Get(), identity_.serviceName.c_str(), identity_.displayName.c_str(), 0,
                                        SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START, SERVICE_ERROR_IGNORE,
                                        binary.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
        // An existing service or a denied creation ends Install here, with nothing else written
        // and no event logged.
        if (!service.Get()) return 0;
    }
    // The program file serves as the message file; the result is not checked.
    InstallEventSource(path, identity_.displayName);
    if (!identity_.description.empty()) {
        win::RegKey key;
        // The description goes straight into the service's registry key. When the key cannot be
        // opened it is skipped, and Install still returns 1.
        if (key.Open(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\" + identity_.serviceName,
                     KEY_READ | KEY_WRITE) == ERROR_SUCCESS)
            key.SetString(L"Description", identity_.description);
    }
    LogEvent(EVENTLOG_INFORMATION_TYPE, EVMSG_INSTALLED, identity_.displayName);
    return 1;
}

int CSFService::Uninstall() {
    vx::win::ServiceHandle manager(OpenSCManagerW(nullptr, SERVICES_ACTIVE_DATABASEW, SC_MANAGER_CONNECT));
    if (!manager.Get()) {
        ReportError(EVMSG_CONNECT_SCM_FAILED, GetLastError());
        return 0;
    }
    vx::win::ServiceHandle service(OpenServiceW(manager.Get(), identity_.serviceName.c_str(),
                                  DELETE | SERVICE_STOP | SERVICE_QUERY_STATUS));
    if (!service.Get()) {
        ReportError(EVMSG_OPEN_SERVICE_FAILED, GetLastError());
        return 0;
    }
    // A running service is not stopped first: the manager removes it once it stops.
    if (!DeleteService(service.Get())) {
        ReportError(EVMSG_DELETE_FAILED, GetLastError());
        return 0;
    }
    // The removal event is logged before the event source key goes, while the source still
    // resolves.
    LogEvent(EVENTLOG_INFORMATION_TYPE, EVMSG_REMOVED, identity_.displayName);
    RemoveEventSourceKey(identity_.displayName);
    return 1;
}

int CSFService::InstallEventSource(const std::wstring& messageFile, const std::wstring& sourceName) {
    // Returns 1 whatever the registration did.
    RegisterEventSourceKey(messageFile, sourceName);
    return 1;
}

}  // namespace vx
