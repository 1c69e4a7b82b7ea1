#pragma once
// The system's application-association registration class, which Wine does
// not implement, stood in for by an object of the test: while this object
// lives, COM hands it out to every in-process creation of the class on this
// thread's apartment (which the caller has initialised). It records the
// names SetAppAsDefaultAll is given and succeeds; its other methods answer
// E_NOTIMPL.
#include <objbase.h>
#include <windows.h>

#include <string>
#include <vector>

namespace vx::testing {

class AssociationFake {
public:
    AssociationFake();
    ~AssociationFake();
    AssociationFake(const AssociationFake&) = delete;
    AssociationFake& operator=(const AssociationFake&) = delete;

    bool Registered() const { return cookie_ != 0; }
    const std::vector<std::wstring>& Calls() const { return calls_; }

private:
    std::vector<std::wstring> calls_;
    IUnknown* factory_ = nullptr;
    DWORD cookie_ = 0;
};

}  // namespace vx::testing
