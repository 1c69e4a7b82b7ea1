#pragma once
// VXService.exe as the service control manager runs it: the handles, its
// states, and a copy installed and started for a test.
#include <windows.h>

#include <string>
#include <vector>

#include "os/service_handle.h"

namespace vx::testing {

using vx::win::ServiceHandle;

// Runs the program with the arguments; its exit code, or -1 when it did not end in time.
int RunProgram(const std::wstring& program, const std::wstring& arguments, DWORD timeoutMs = 20000);

// Polls the service until it reaches the state; every state seen on the way is collected.
bool WaitForState(SC_HANDLE service, DWORD state, std::vector<SERVICE_STATUS>* seen = nullptr);

// Polls until the manager no longer knows the service: a deleted service goes
// once the manager has let go of every handle to it, the ended program's too.
bool WaitUntilServiceGone(SC_HANDLE manager, const wchar_t* name);

// A service left behind by an interrupted run is stopped and removed; returns
// once the manager no longer knows it.
void RemoveServiceLeftover();

// The program installed (-install) and started through the service control
// manager, its pipe answering; stopped and uninstalled with the object.
class InstalledService {
public:
    explicit InstalledService(std::wstring program);
    ~InstalledService();
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;

    // True once the service runs and its pipe waits for clients.
    bool Serving() const { return serving_; }

private:
    std::wstring program_;
    bool serving_ = false;
};

}  // namespace vx::testing
