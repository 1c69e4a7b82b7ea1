#pragma once
// Split: the plug-ins' one way of cutting a list held in one text (name
// servers, the pieces of a persistent route's name, ...).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The pieces of the text between the separators: an empty text gives none, an
// empty piece between two separators (or before the first) is left out, the
// rest after the last separator is always added, even when empty. The number
// of pieces.
size_t Split(std::wstring_view text, wchar_t separator, std::vector<std::wstring>& pieces);

}  // namespace vx
