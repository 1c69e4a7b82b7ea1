/*
 * Reaches the three test exports of the PowrProf.dll the test loads, and keeps that library loaded
 * until this object is destroyed.
 */
#include "fake_power.h"

namespace vx::testing {
namespace {

template <class Function>
Function Find(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

FakePower::FakePower() : module_(LoadLibraryW(L"powrprof.dll")) {
    activeIndex_ = Find<decltype(activeIndex_)>(module_, "FakePowerActiveIndex");
    olderCalls_ = Find<decltype(olderCalls_)>(module_, "FakePowerOlderCalls");
    // setUp_ is looked up only when both readers were found, so Loaded() being true means all
    // three functions are there.
    if (activeIndex_ && olderCalls_) setUp_ = Find<decltype(setUp_)>(module_, "FakePowerSetUp");
}

FakePower::~FakePower() {
    if (module_) FreeLibrary(module_);
}

}  // namespace vx::testing
