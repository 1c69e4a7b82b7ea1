#pragma once
// An element's class attribute as a list of whole, case-sensitive words.
#include <string>
#include <string_view>

namespace vx {

// Appends the class when the list does not hold it as a word; true when the
// list changed. Other words and their letter case stay as they were.
bool AddClassWord(std::wstring& classes, std::wstring_view name);
// Takes every occurrence of the word out of the list; true when it changed.
bool RemoveClassWord(std::wstring& classes, std::wstring_view name);

}  // namespace vx
