#pragma once
// Value texts of registry entries, in the syntax of registry export files:
//   "hex:", "hex(2):", "hex(7):", "hex(b):", "hex(0):"  a list of bytes, each
//                       one or two hex digits, separated by "," ("hex:" alone
//                       is an empty list)
//   "dword:"            a hexadecimal number, stored in 4 bytes
// Prefixes count only in small letters. Any other text is taken by the value
// type: a string (REG_SZ, REG_EXPAND_SZ), a one-string list (REG_MULTI_SZ) or
// a decimal number (REG_DWORD); REG_BINARY and the other types take only the
// prefixed forms. Numbers may have blanks around them; a number above
// FFFFFFFF is stored as FFFFFFFF. A text that does not read as a value of its
// type (letters in a number, a sign, a byte of more than two digits, a
// binary value without its list) gives no bytes, never bytes of some other
// reading. The entry's own type is the type written, whatever the prefix.
#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

namespace vx {

// The bytes to write for the text under the type; none when the text does
// not read as a value of that type.
std::optional<std::vector<BYTE>> ParseRegistryValueText(std::wstring_view text, DWORD type);

}  // namespace vx
