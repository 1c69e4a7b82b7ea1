/*
 * Edits a class attribute as a list of words split on the five HTML space characters, with runs of
 * spaces skipped. Both edits match names exactly, letter case included.
 */
#include "class_list.h"

#include <vector>

namespace vx {
namespace {

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f'; }

std::vector<std::wstring_view> Words(std::wstring_view text) {
    std::vector<std::wstring_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

bool AddClassWord(std::wstring& classes, std::wstring_view name) {
    // An empty name would add nothing, so it is refused as no change.
    if (name.empty()) return false;
    for (std::wstring_view word : Words(classes))
        if (word == name) return false;
    // A space goes in only when the list does not end in one: "a " plus "b" gives "a b".
    if (!classes.empty() && !IsSpace(classes.back())) classes.push_back(L' ');
    classes += name;
    return true;
}

bool RemoveClassWord(std::wstring& classes, std::wstring_view name) {
    std::wstring kept;
    bool removed = false;
    for (std::wstring_view word : Words(classes)) {
        if (word == name) {
            removed = true;
            continue;
        }
        if (!kept.empty()) kept.push_back(L' ');
        kept += word;
    }
    // Kept words are joined by single spaces, so a removal also collapses other spacing; with no
    // match the text stays as it was.
    if (removed) classes = kept;
    return removed;
}

}  // namespace vx
