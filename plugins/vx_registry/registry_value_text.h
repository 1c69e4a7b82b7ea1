#pragma once
// Value texts of registry entries, in the syntax of registry export files:
//   "hex:", "hex(2):", "hex(7):", "hex(b):", "hex(0):"  a list of bytes in hex,
//                       separated by "," ("hex:" alone is an empty list)
//   "dword:"            a hexadecimal number, stored in 4 bytes
// Prefixes count only in small letters. Any other text is taken by the value
// type: a string (REG_SZ, REG_EXPAND_SZ), a one-string list (REG_MULTI_SZ),
// the low byte of each character (REG_BINARY) or a decimal number (REG_DWORD).
// The entry's own type is the type written, whatever the prefix.
#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

namespace vx {

// The bytes to write for the text under the type; none when the text means
// nothing for that type.
std::optional<std::vector<BYTE>> ParseRegistryValueText(std::wstring_view text, DWORD type);

}  // namespace vx
