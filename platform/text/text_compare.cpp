/*
 * Compares wide texts ordinally with case ignored, using CompareStringOrdinal; the prefix test
 * compares only the text's first prefix-length characters.
 */
#include "text/text_compare.h"

#include <windows.h>

namespace vx {

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() &&
           ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
               CSTR_EQUAL;
}

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace vx
