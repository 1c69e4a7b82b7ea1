#pragma once
// Character helpers shared by the HTML and CSS readers, and the step by which
// layout and painting walk text. Tag, attribute and property names and CSS
// keywords are ASCII and compared without regard to case.
#include <string>
#include <string_view>

#include "text/text_encoding.h"

namespace vx::html {

inline bool IsHtmlSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f'; }

inline wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

inline std::wstring AsciiLowerCopy(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = AsciiLower(c);
    return out;
}

inline bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

inline std::wstring_view TrimSpace(std::wstring_view text) {
    while (!text.empty() && IsHtmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsHtmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Appends a Unicode code point as UTF-16; invalid ones become U+FFFD.
inline void AppendCodePointOrReplacement(unsigned long cp, std::wstring& out) {
    if (!AppendCodePoint(cp, out)) out.push_back(0xFFFD);
}

inline bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The UTF-16 units of the character that begins at `at`: two for a surrogate
// pair, one for anything else (a lone surrogate too). Text is measured, cut
// and drawn by these steps, so a pair is never split.
inline size_t CharLength(std::wstring_view text, size_t at) {
    return at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]) ? 2 : 1;
}

// The code point of a surrogate pair.
inline char32_t PairCodePoint(wchar_t high, wchar_t low) {
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}

inline int HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace vx::html
