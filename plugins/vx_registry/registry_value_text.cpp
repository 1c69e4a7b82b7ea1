#include "registry_value_text.h"

#include <algorithm>
#include <cstdint>

namespace vx {
namespace {

constexpr std::wstring_view kHexListPrefixes[] = {L"hex:", L"hex(2):", L"hex(7):", L"hex(b):", L"hex(0):"};
constexpr std::wstring_view kDwordPrefix = L"dword:";

int DigitValue(wchar_t c, unsigned base) {
    int value = -1;
    if (c >= L'0' && c <= L'9') value = c - L'0';
    else if (c >= L'a' && c <= L'f') value = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F') value = c - L'A' + 10;
    return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring_view TrimBlanks(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text (blanks around it aside) as a number of the base; an empty
// text reads as 0, a number above FFFFFFFF as FFFFFFFF. None for any
// character that is no digit.
std::optional<uint32_t> ReadNumber(std::wstring_view text, unsigned base) {
    uint64_t number = 0;
    for (wchar_t c : TrimBlanks(text)) {
        int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        number = std::min<uint64_t>(number * base + static_cast<unsigned>(digit), UINT32_MAX);
    }
    return static_cast<uint32_t>(number);
}

std::vector<BYTE> DwordBytes(uint32_t number) {
    return {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
            static_cast<BYTE>(number >> 24)};
}

// A list with at least one ",": each piece between them is a hex number whose
// low 8 bits make one byte.
std::optional<std::vector<BYTE>> HexListBytes(std::wstring_view list) {
    std::vector<BYTE> bytes;
    for (size_t start = 0;;) {
        size_t comma = list.find(L',', start);
        std::optional<uint32_t> number = ReadNumber(list.substr(start, comma - start), 16);
        if (!number) return std::nullopt;
        bytes.push_back(static_cast<BYTE>(*number));
        if (comma == std::wstring_view::npos) return bytes;
        start = comma + 1;
    }
}

std::optional<std::vector<BYTE>> DwordBytesOf(std::optional<uint32_t> number) {
    if (!number) return std::nullopt;
    return DwordBytes(*number);
}

// The UTF-16 code units, least significant byte first, then the terminators.
std::vector<BYTE> StringBytes(std::wstring_view text, size_t terminators) {
    std::vector<BYTE> bytes;
    bytes.reserve((text.size() + terminators) * 2);
    for (wchar_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    bytes.insert(bytes.end(), terminators * 2, 0);
    return bytes;
}

// The low byte of each UTF-16 code unit, without a terminator.
std::vector<BYTE> LowBytes(std::wstring_view text) {
    std::vector<BYTE> bytes;
    bytes.reserve(text.size());
    for (wchar_t unit : text) bytes.push_back(static_cast<BYTE>(unit));
    return bytes;
}

// The rest after a hex prefix when it is a list (it holds a ","); none when
// the text has no such prefix or its rest is no list.
std::optional<std::wstring_view> HexListOf(std::wstring_view text) {
    for (std::wstring_view prefix : kHexListPrefixes) {
        if (text.substr(0, prefix.size()) != prefix) continue;
        std::wstring_view rest = text.substr(prefix.size());
        if (rest.find(L',') == std::wstring_view::npos) return std::nullopt;
        return rest;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<BYTE>> ParseRegistryValueText(std::wstring_view text, DWORD type) {
    if (std::optional<std::wstring_view> list = HexListOf(text)) return HexListBytes(*list);
    if (text.substr(0, kDwordPrefix.size()) == kDwordPrefix)
        return DwordBytesOf(ReadNumber(text.substr(kDwordPrefix.size()), 16));

    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return StringBytes(text, 1);
    case REG_MULTI_SZ:
        // A list of one string ends with two terminators; the empty list with one.
        return StringBytes(text, text.empty() ? 1 : 2);
    case REG_BINARY:
        return LowBytes(text);
    case REG_DWORD:
        return DwordBytesOf(ReadNumber(text, 10));
    default:
        return std::nullopt;
    }
}

}  // namespace vx
