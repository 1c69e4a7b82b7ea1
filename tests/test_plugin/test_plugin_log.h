#pragma once
// The call log of the test plug-in: one UTF-8 line per call, its fields
// separated by tabs, with backslash, tab, CR and LF inside a field written as
// \\, \t, \r and \n.
#include <string>
#include <string_view>
#include <vector>

namespace vx::testing {

std::string FormatLogLine(const std::vector<std::wstring>& fields);
std::vector<std::wstring> ParseLogLine(std::string_view line);

}  // namespace vx::testing
