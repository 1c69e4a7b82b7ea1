#pragma once
// The security of the service's pipe and event. SYSTEM and the administrators
// have full access; interactive users may read, write and wait, but not
// create pipe instances; network and anonymous logons are denied.
#include <windows.h>

namespace vx {

class CEndpointSecurity {
public:
    CEndpointSecurity();
    ~CEndpointSecurity();
    CEndpointSecurity(const CEndpointSecurity&) = delete;
    CEndpointSecurity& operator=(const CEndpointSecurity&) = delete;

    bool IsValid() const { return descriptor_ != nullptr; }
    // Not inheritable: no child of the service gets the handles.
    SECURITY_ATTRIBUTES* Attributes() { return descriptor_ ? &attributes_ : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace vx
