#pragma once
// The test service (test_service.cpp) installed under a name of its own for
// the lifetime of the object, and the few controls a test applies to it
// directly. The destructor stops the service when it runs and deletes it.
#include <windows.h>

#include <string>

namespace vx::testing {

class InstalledService {
public:
    // `switches` go on the service's command line (see test_service.cpp).
    explicit InstalledService(const std::wstring& switches = {});
    ~InstalledService();
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;

    bool Installed() const { return installed_; }
    const std::wstring& Name() const { return name_; }
    const std::wstring& Display() const { return display_; }

    // The current state (SERVICE_RUNNING, ...); 0 when it cannot be read.
    DWORD State() const;
    // The id of the service's process; 0 when it has none.
    DWORD ProcessId() const;
    // Sends the control and waits up to 10 s for the state; true when reached.
    bool Start() const;
    bool Pause() const;
    bool Stop() const;
    // Sends the stop request without waiting.
    bool RequestStop() const;
    bool WaitForState(DWORD state, DWORD timeoutMs = 10000) const;

private:
    bool Control(DWORD control) const;

    std::wstring name_;
    std::wstring display_;
    bool installed_ = false;
};

}  // namespace vx::testing
