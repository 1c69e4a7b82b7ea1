#pragma once
// The stand-in PowrProf.dll beside the test program (fake_powrprof.cpp), as
// the test sets it up and reads it back. The test holds the library loaded, so
// the schemes it sets up live while the plug-in loads and frees it.
#include <windows.h>

#include <string>

namespace vx::testing {

class FakePower {
public:
    FakePower();
    ~FakePower();
    FakePower(const FakePower&) = delete;
    FakePower& operator=(const FakePower&) = delete;

    // True when the library loaded is the stand-in.
    bool Loaded() const { return setUp_ != nullptr; }
    // The schemes, one name per line, and the index of the active one.
    void SetUp(const std::wstring& names, UINT active) const { setUp_(names.c_str(), active); }
    UINT ActiveIndex() const { return activeIndex_(); }
    // The calls to the older, index-based functions since SetUp.
    LONG OlderCalls() const { return olderCalls_(); }

private:
    HMODULE module_;
    void(WINAPI* setUp_)(const wchar_t*, UINT) = nullptr;
    UINT(WINAPI* activeIndex_)() = nullptr;
    LONG(WINAPI* olderCalls_)() = nullptr;
};

}  // namespace vx::testing
