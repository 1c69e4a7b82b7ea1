#include "registry_value_text.h"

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

// Leading white space skipped; reading stops at the first character that is
// not a digit of the base; a number above FFFFFFFF reads as FFFFFFFF.
uint32_t ReadNumber(std::wstring_view text, unsigned base) {
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == L' ' || text[pos] == L'\t' || text[pos] == L'\r' || text[pos] == L'\n'))
        ++pos;
    uint64_t number = 0;
    for (int digit; pos < text.size() && (digit = DigitValue(text[pos], base)) >= 0; ++pos) {
        number = number * base + static_cast<unsigned>(digit);
        if (number > UINT32_MAX) return UINT32_MAX;
    }
    return static_cast<uint32_t>(number);
}

std::vector<BYTE> DwordBytes(uint32_t number) {
    return {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
            static_cast<BYTE>(number >> 24)};
}

// Each piece between "," makes one byte: the low 8 bits of its hex number.
std::vector<BYTE> HexListBytes(std::wstring_view list) {
    std::vector<BYTE> bytes;
    if (list.empty()) return bytes;
    for (size_t start = 0;;) {
        size_t comma = list.find(L',', start);
        bytes.push_back(static_cast<BYTE>(ReadNumber(list.substr(start, comma - start), 16)));
        if (comma == std::wstring_view::npos) return bytes;
        start = comma + 1;
    }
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

}  // namespace

std::optional<std::vector<BYTE>> ParseRegistryValueText(std::wstring_view text, DWORD type) {
    for (std::wstring_view prefix : kHexListPrefixes)
        if (text.substr(0, prefix.size()) == prefix) return HexListBytes(text.substr(prefix.size()));
    if (text.substr(0, kDwordPrefix.size()) == kDwordPrefix)
        return DwordBytes(ReadNumber(text.substr(kDwordPrefix.size()), 16));

    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return StringBytes(text, 1);
    case REG_MULTI_SZ:
        // A list of one string ends with two terminators; the empty list with one.
        return StringBytes(text, text.empty() ? 1 : 2);
    case REG_BINARY: {
        std::vector<BYTE> bytes;
        for (wchar_t unit : text) bytes.push_back(static_cast<BYTE>(unit));
        return bytes;
    }
    case REG_DWORD:
        return DwordBytes(ReadNumber(text, 10));
    default:
        return std::nullopt;
    }
}

}  // namespace vx
