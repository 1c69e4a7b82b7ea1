#pragma once
// Files of the build, as the tests under Wine see them.
#include <string>
#include <string_view>
#include <vector>

namespace vx::testing {

// A file of the build (a Linux path) as a Windows path: Wine shows the root as Z:.
std::wstring WindowsPathOfBuilt(std::string_view unixPath);
// Files of the build listed with "|" between them, as Windows paths.
std::vector<std::wstring> WindowsPathsOfBuilt(std::string_view unixPaths);

#ifdef VX_SHIPPED_PLUGIN_FILES
// Every shipped plug-in library as built (vx_use_shipped_plugins).
inline std::vector<std::wstring> ShippedPluginPaths() { return WindowsPathsOfBuilt(VX_SHIPPED_PLUGIN_FILES); }
#endif

}  // namespace vx::testing
