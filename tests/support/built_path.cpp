/*
 * Converts Linux build paths into the Windows paths that Wine shows, either one at a time or from
 * a list split at '|'.
 */
#include "built_path.h"

namespace vx::testing {

std::wstring WindowsPathOfBuilt(std::string_view unixPath) {
    std::wstring path(unixPath.begin(), unixPath.end());
    // An absolute path such as /tmp/a.dll becomes Z:\tmp\a.dll; a relative path gets no drive.
    if (!path.empty() && path[0] == L'/') path = L"Z:" + path;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

std::vector<std::wstring> WindowsPathsOfBuilt(std::string_view unixPaths) {
    std::vector<std::wstring> paths;
    while (!unixPaths.empty()) {
        const size_t bar = unixPaths.find('|');
        paths.push_back(WindowsPathOfBuilt(unixPaths.substr(0, bar)));
        // "a||b" gives an empty middle path, while a trailing bar adds nothing.
        unixPaths = bar == std::string_view::npos ? std::string_view() : unixPaths.substr(bar + 1);
    }
    return paths;
}

}  // namespace vx::testing
