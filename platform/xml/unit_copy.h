#pragma once
// Copies of the many short texts of a tree: done in place rather than by a
// call into the C runtime each, which the compiler would otherwise make of
// these loops (and which costs more than a short copy or comparison itself).
#include <cstring>
#include <string_view>

namespace vx::xml {

__attribute__((optimize("no-tree-loop-distribute-patterns"))) inline wchar_t* CopyUnits(wchar_t* to,
                                                                                       std::wstring_view text) {
    constexpr size_t kShortText = 24;
    if (text.size() > kShortText) {
        std::memcpy(to, text.data(), text.size() * sizeof(wchar_t));
        return to + text.size();
    }
    for (wchar_t c : text) *to++ = c;
    return to;
}

__attribute__((optimize("no-tree-loop-distribute-patterns"))) inline bool SameUnits(std::wstring_view a,
                                                                                   std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace vx::xml
