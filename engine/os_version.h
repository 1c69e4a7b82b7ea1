#pragma once

namespace vx {

// Windows 95, 98 or Me.
bool IsWindows9x();

}  // namespace vx
