#pragma once
// Texts compared without regard to case, as the system compares names (file
// names, registry keys, protocols): ordinal, by the system's upper-case table.
#include <string_view>

namespace vx {

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b);
bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix);

}  // namespace vx
