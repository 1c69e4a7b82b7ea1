#pragma once
// A service registered with the service control manager under a name of its
// own and never started (no pipe serves it); removed with the object.
#include <windows.h>

#include <string>

namespace vx::testing {

class RegisteredService {
public:
    RegisteredService();
    ~RegisteredService();
    RegisteredService(const RegisteredService&) = delete;
    RegisteredService& operator=(const RegisteredService&) = delete;
    bool Registered() const { return registered_; }
    const std::wstring& Name() const { return name_; }

private:
    std::wstring name_;
    bool registered_ = false;
};

}  // namespace vx::testing
