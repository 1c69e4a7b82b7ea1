#pragma once
// Value texts of registry entries, in the syntax of registry export files:
//   "hex:", "hex(2):", "hex(7):", "hex(b):", "hex(0):"  a list of bytes split
//                       at every ",": each piece a hex number whose low 8 bits
//                       make one byte, an empty piece 0 ("hex:01,02," is
//                       01 02 00)
//   "dword:"            a hexadecimal number, stored in 4 bytes
// Prefixes count only in small letters, and a hex prefix only with a "," in
// its rest: "hex:01" is no list but a text like any other. Such a text is
// taken by the value type: a string (REG_SZ, REG_EXPAND_SZ), a one-string list
// (REG_MULTI_SZ), the low byte of each character, without a terminator
// (REG_BINARY: "Ab" is 41 62), or a decimal number (REG_DWORD); the other
// types take only the prefixed forms. Numbers may have blanks around them,
// an empty one is 0, and one above FFFFFFFF is stored as FFFFFFFF. A number
// holding a character that is not a digit of its base (a letter in a decimal,
// "0x", a sign) gives no bytes, never the bytes of some other reading. The
// entry's own type is the type written, whatever the prefix.
#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

namespace vx {

// The bytes to write for the text under the type; none when the text does
// not read as a value of that type.
std::optional<std::vector<BYTE>> ParseRegistryValueText(std::wstring_view text, DWORD type);

}  // namespace vx
