#pragma once
// What may go into a line of the hosts file. The plug-in writes the file with
// the service's rights, so a profile's entry is written only when its address
// is an IPv4 or IPv6 address and its name holds no control character: neither
// can then add a line of its own. An entry without a name would be a line of
// an address alone, which names no host: it is not written either.
#include <string_view>

#include "hosts_settings.h"

namespace vx {

// Dotted decimal: four numbers 0-255 of one to three digits.
bool IsIpv4Address(std::wstring_view text);
// Up to eight groups of one to four hex digits separated by ':', one "::"
// standing for the groups left out, the last two groups possibly written as an
// IPv4 address. No zone suffix.
bool IsIpv6Address(std::wstring_view text);
bool IsIpAddress(std::wstring_view text);

// C0 controls (TAB, CR and LF among them), DEL and C1 controls.
bool HasControlCharacter(std::wstring_view text);

bool IsWritableEntry(const HOST_PARAMS& host);

}  // namespace vx
