#pragma once
// The calling thread acts as the client of a server pipe for the object's lifetime.
#include <windows.h>

#include <cstdlib>

namespace vx {

class ClientImpersonation {
public:
    explicit ClientImpersonation(HANDLE pipe) : active_(pipe && ImpersonateNamedPipeClient(pipe)) {}
    ~ClientImpersonation() {
        // Going on as the client after a failed revert would run plug-ins with the wrong rights.
        if (active_ && !RevertToSelf()) std::abort();
    }
    ClientImpersonation(const ClientImpersonation&) = delete;
    ClientImpersonation& operator=(const ClientImpersonation&) = delete;
    bool IsActive() const { return active_; }

private:
    bool active_;
};

}  // namespace vx
