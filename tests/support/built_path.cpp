#include "built_path.h"

namespace vx::testing {

std::wstring WindowsPathOfBuilt(std::string_view unixPath) {
    std::wstring path(unixPath.begin(), unixPath.end());
    if (!path.empty() && path[0] == L'/') path = L"Z:" + path;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

}  // namespace vx::testing
