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

}  // namespace vx
