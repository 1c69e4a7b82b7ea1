#pragma once
// Numbers in the program's own files, read and written the same way whatever
// locale the C runtime happens to be in.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Leading white space, an optional sign, then decimal digits up to the first
// other character; no digits give 0. Values beyond the 32-bit range clamp.
long ReadDecimal(std::wstring_view text);
// A text that is one signed 32-bit decimal number and nothing else (white
// space around it allowed); false for anything else, out of range included.
bool ReadExactInt32(std::wstring_view text, int32_t& value);
// The same for unsigned 32-bit values: "4294967294" stays itself, "-1" wraps as strtoul does.
unsigned long ReadUnsignedDecimal(std::wstring_view text);

// A real number with '.' or ',' as the decimal separator, read up to the
// first other character; false when there are no digits.
bool ReadReal(std::wstring_view text, double& value);

// Six decimals with '.' as the separator ("46000.512345").
std::wstring FormatFixed6(double value);

}  // namespace vx
