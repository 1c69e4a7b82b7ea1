#pragma once
// What the reader and the writer know about particular tags (lower case).
#include <string_view>

namespace vx::html {

// Elements that never have content and are written without an end tag.
inline bool IsVoidElement(std::wstring_view tag) {
    static constexpr std::wstring_view kVoid[] = {L"area", L"base", L"br",   L"col",   L"embed",  L"hr",    L"img",
                                                  L"input", L"link", L"meta", L"param", L"source", L"track", L"wbr"};
    for (std::wstring_view name : kVoid)
        if (tag == name) return true;
    return false;
}

// Elements whose content is plain text up to their end tag: raw (no
// character references) or escapable (with them).
inline bool IsRawTextElement(std::wstring_view tag) { return tag == L"style" || tag == L"script"; }
inline bool IsEscapableTextElement(std::wstring_view tag) { return tag == L"textarea" || tag == L"title"; }

}  // namespace vx::html
