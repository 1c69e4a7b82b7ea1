/*
 * Splits a proxy exception list into its entries.
 */
#include "exception_list.h"

namespace vx {

std::vector<std::wstring> SplitEntries(std::wstring_view list, std::wstring_view separators) {
    std::vector<std::wstring> entries;
    std::wstring entry;
    for (wchar_t c : list) {
        if (separators.find(c) == std::wstring_view::npos) {
            entry += c;
        } else if (!entry.empty()) {
            entries.push_back(std::move(entry));
            entry.clear();
        }
    }
    if (!entry.empty()) entries.push_back(std::move(entry));
    return entries;
}

}  // namespace vx
