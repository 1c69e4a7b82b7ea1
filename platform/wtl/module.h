#pragma once
// The module (program or plug-in library) that this code is linked into: its
// window classes are registered under it and its resources are loaded from it.
#include <windows.h>

namespace vx::win {

HINSTANCE ThisModule();

}  // namespace vx::win
