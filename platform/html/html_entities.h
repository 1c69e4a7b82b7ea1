#pragma once
// Character references in page text and attribute values: &name; for the
// common named characters, &#decimal; and &#xhex;. An ampersand that starts
// no known reference stays as written.
#include <string>
#include <string_view>

namespace vx::html {

std::wstring DecodeCharacterReferences(std::wstring_view raw);

}  // namespace vx::html
