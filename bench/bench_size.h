#pragma once
// The size a bench runs at. With VX_BENCH_SMALL set in the environment every
// bench runs once at a small size, so that ./vx test catches a bench that can
// no longer run; its figures then mean nothing.
#include <windows.h>

namespace vx::bench {

inline bool SmallRun() { return GetEnvironmentVariableW(L"VX_BENCH_SMALL", nullptr, 0) > 0; }

// `full` for a real run, `small` for the small one.
inline int Sized(int full, int small) { return SmallRun() ? small : full; }

}  // namespace vx::bench
