#pragma once
// Proxy port numbers as the browser plug-ins take them from their pages and
// write them into the browsers' files: 1 to 65535, decimal.
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// The port a text gives: decimal digits, white space around them allowed,
// leading zeros ignored, from 1 to 65535; none for any other text.
std::optional<int> ParsePort(std::wstring_view text);
// The port's plain decimal text, or empty when the text is not a port.
std::wstring PortText(std::wstring_view text);
// What a page stores from a port field: the stored text itself while the
// field still shows it unchanged (a profile's text is kept as it came, even
// one that is no port), else PortText of what was typed.
std::wstring PortTextToStore(std::wstring_view typed, std::wstring_view stored);

}  // namespace vx
