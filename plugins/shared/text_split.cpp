/*
 * Cuts a text at a separator and skips empty pieces, except for the final remainder.
 */
#include "text_split.h"

namespace vx {

size_t Split(std::wstring_view text, wchar_t separator, std::vector<std::wstring>& pieces) {
    pieces.clear();
    if (text.empty()) return 0;
    size_t start = 0;
    for (size_t end = text.find(separator); end != std::wstring_view::npos; end = text.find(separator, start)) {
        // A piece between two adjacent separators, or before a leading one, is empty and skipped.
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    pieces.emplace_back(text.substr(start));
    return pieces.size();
}

}  // namespace vx
