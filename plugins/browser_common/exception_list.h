#pragma once
// The proxy exception lists the browser plug-ins keep in their settings and
// write into the browsers' files: entries between separators.
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The pieces of a list between any of the separators, empty pieces left out.
std::vector<std::wstring> SplitEntries(std::wstring_view list, std::wstring_view separators);

}  // namespace vx
