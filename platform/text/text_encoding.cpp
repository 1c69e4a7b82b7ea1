/*
 * Converts between UTF-16 and code-page bytes in two passes: a first call with no buffer measures
 * the result, and a second fills a buffer of that size. The UTF-8 helpers are shorthands over the
 * general decode and encode, while AppendCodePoint builds UTF-16 by hand.
 */
#include "text/text_encoding.h"

#include <windows.h>

namespace vx {

bool DecodeBytes(unsigned codePage, std::string_view bytes, std::wstring& out, bool strict) {
    out.clear();
    if (bytes.empty()) return true;
    const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
    const int size = static_cast<int>(bytes.size());
    int needed = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    // A zero count means the conversion failed (with strict set, an invalid byte), and out stays
    // empty.
    if (needed <= 0) return false;
    out.resize(static_cast<size_t>(needed));
    return MultiByteToWideChar(codePage, flags, bytes.data(), size, out.data(), needed) == needed;
}

std::string EncodeText(unsigned codePage, std::wstring_view text) {
    std::string out;
    if (text.empty()) return out;
    const int size = static_cast<int>(text.size());
    int needed = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    // EncodeText cannot report failure: a failed conversion gives an empty string, the same as
    // empty input.
    if (needed <= 0) return out;
    out.resize(static_cast<size_t>(needed));
    WideCharToMultiByte(codePage, 0, text.data(), size, out.data(), needed, nullptr, nullptr);
    return out;
}

bool EncodeTextExactly(unsigned codePage, std::wstring_view text, std::string& out) {
    out.clear();
    if (text.empty()) return true;
    const int size = static_cast<int>(text.size());
    BOOL replaced = FALSE;
    int needed = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, nullptr, &replaced);
    // replaced is set when some character has no exact byte form, so the second pass is never made
    // for such text.
    if (needed <= 0 || replaced) return false;
    out.resize(static_cast<size_t>(needed));
    return WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), size, out.data(), needed, nullptr,
                               &replaced) == needed &&
           !replaced;
}

std::wstring Utf8ToWide(std::string_view utf8) {
    std::wstring out;
    // Decoding is lenient and the result is ignored, so invalid bytes are replaced rather than
    // making the call fail.
    DecodeBytes(CP_UTF8, utf8, out, false);
    return out;
}

std::string WideToUtf8(std::wstring_view text) { return EncodeText(CP_UTF8, text); }

bool AppendCodePoint(unsigned long codePoint, std::wstring& out) {
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
    if (codePoint >= 0x10000) {
        // For example, U+1F600 minus 0x10000 is 0xF600, which gives the high unit 0xD800+0x3D
        // (0xD83D) and the low unit 0xDC00+0x200 (0xDE00).
        codePoint -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(codePoint));
    }
    return true;
}

}  // namespace vx
