#pragma once
// Files of the build, as the tests under Wine see them.
#include <string>
#include <string_view>

namespace vx::testing {

// A file of the build (a Linux path) as a Windows path: Wine shows the root as Z:.
std::wstring WindowsPathOfBuilt(std::string_view unixPath);

}  // namespace vx::testing
