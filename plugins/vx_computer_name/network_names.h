#pragma once
// The computer, workgroup and domain names the system takes. A name it rules
// out (quotes, paths, names longer than it keeps) is refused before it reaches
// SetComputerNameExW or NetJoinDomain, which might otherwise fail in their own
// way, cut the name or take part of it.
#include <string_view>

namespace vx {

// A computer name (its DNS host name): 1 to 63 characters, each a letter, a
// digit, '-' or '_' (letters outside ASCII included; no blanks, dots or other
// punctuation), and not digits alone. The system takes an underscore, as it
// takes letters outside ASCII, in a name that is not a standard DNS name.
bool IsComputerNameAllowed(std::wstring_view name);
// A workgroup name (a NetBIOS name): 1 to 15 characters, none of them a
// control character or one of \ / : * ? " < > |, and not only dots and blanks.
bool IsWorkgroupNameAllowed(std::wstring_view name);
// A domain name: its NetBIOS name, as a workgroup's, or its DNS name of at
// most 255 characters, labels of 1 to 63 letters, digits, '-' and '_' joined by dots.
bool IsDomainNameAllowed(std::wstring_view name);

}  // namespace vx
