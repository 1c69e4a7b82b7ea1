/*
 * Checks whether text is a literal IPv4 or IPv6 address, and whether a host name holds a control
 * character, so IsWritableEntry can decide if an entry may be written. IsIpv6Address splits the
 * text at one "::" and counts the hex groups on each side with CountHexGroups. That function uses
 * IsIpv4Address for a dotted last group, which counts as two groups.
 */
#include "hosts_address.h"

namespace vx {
namespace {

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsHexDigit(wchar_t c) { return IsDecimalDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

// Splits the text at ':' into groups of one to four hex digits; the last group
// may be an IPv4 address, counted as two groups. -1 when a group is malformed.
int CountHexGroups(std::wstring_view text) {
    if (text.empty()) return 0;
    int groups = 0;
    while (true) {
        size_t colon = text.find(L':');
        std::wstring_view group = text.substr(0, colon);
        if (colon == std::wstring_view::npos && group.find(L'.') != std::wstring_view::npos)
            return IsIpv4Address(group) ? groups + 2 : -1;
        if (group.empty() || group.size() > 4) return -1;
        for (wchar_t c : group)
            if (!IsHexDigit(c)) return -1;
        ++groups;
        if (colon == std::wstring_view::npos) return groups;
        text.remove_prefix(colon + 1);
    }
}

}  // namespace

bool IsIpv4Address(std::wstring_view text) {
    // Each of the four parts needs one to three digits worth at most 255. Every part after the
    // first must follow a '.', and nothing may be left over: "1.2.3.4.5" fails on its remaining
    // ".5".
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (text.empty() || text.front() != L'.') return false;
            text.remove_prefix(1);
        }
        size_t digits = 0;
        int value = 0;
        while (digits < text.size() && IsDecimalDigit(text[digits])) value = value * 10 + (text[digits++] - L'0');
        if (digits == 0 || digits > 3 || value > 255) return false;
        text.remove_prefix(digits);
    }
    return text.empty();
}

bool IsIpv6Address(std::wstring_view text) {
    size_t gap = text.find(L"::");
    // Without "::", all eight groups must be written. With it, at most seven groups may be
    // written, since "::" stands for at least one: "::1" gives 0 + 1 and passes, while
    // "1:2:3:4:5:6:7::8" gives 8 and fails.
    if (gap == std::wstring_view::npos) return CountHexGroups(text) == 8;
    std::wstring_view before = text.substr(0, gap);
    std::wstring_view after = text.substr(gap + 2);
    if (after.find(L"::") != std::wstring_view::npos) return false;
    // An IPv4 tail belongs only at the very end.
    if (before.find(L'.') != std::wstring_view::npos) return false;
    int head = CountHexGroups(before);
    int tail = CountHexGroups(after);
    return head >= 0 && tail >= 0 && head + tail <= 7;
}

bool IsIpAddress(std::wstring_view text) { return IsIpv4Address(text) || IsIpv6Address(text); }

bool HasControlCharacter(std::wstring_view text) {
    for (wchar_t c : text)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    return false;
}

bool IsWritableEntry(const HOST_PARAMS& host) {
    // The name must hold some character other than a space.
    return IsIpAddress(host.ip) && !HasControlCharacter(host.name) &&
           host.name.find_first_not_of(L' ') != std::wstring::npos;
}

}  // namespace vx
