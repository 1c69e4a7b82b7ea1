#pragma once
#include <objbase.h>

namespace vx {

// COM for the current thread for the object's lifetime.
class CComInitializer {
public:
    CComInitializer() : result_(CoInitialize(nullptr)) {}
    ~CComInitializer() {
        if (SUCCEEDED(result_)) CoUninitialize();
        result_ = E_FAIL;
    }
    CComInitializer(const CComInitializer&) = delete;
    CComInitializer& operator=(const CComInitializer&) = delete;

private:
    HRESULT result_;
};

}  // namespace vx
