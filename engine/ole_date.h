#pragma once
// The last-applied time as stored in configs.xml: an OLE Automation date
// (days since 30 December 1899, the time of day as the fraction).
#include <windows.h>

#include <string>
#include <string_view>

namespace vx {

// "0.000000" for a time whose year is 0; '.' as the separator in any locale.
std::wstring FormatAppliedTime(const SYSTEMTIME& time);
// Accepts '.' or ','; 0, or a text that does not convert, gives the all-zero time.
SYSTEMTIME ReadAppliedTime(std::wstring_view text);

}  // namespace vx
