/*
 * Checks names before they reach the system: single labels for computer names, dotted DNS names,
 * and NetBIOS names for workgroups. A domain passes in either form. The checks only read the text
 * and keep no state.
 */
#include "network_names.h"

namespace vx {
namespace {

constexpr size_t kMaxLabel = 63;
constexpr size_t kMaxNetBiosName = 15;
constexpr size_t kMaxDnsName = 255;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsLabelCharacter(wchar_t c) {
    // Any code unit from 0x80 up passes, so letters outside ASCII such as Cyrillic are taken.
    return IsDigit(c) || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'-' || c == L'_' || c >= 0x80;
}

bool IsLabel(std::wstring_view label) {
    if (label.empty() || label.size() > kMaxLabel) return false;
    for (wchar_t c : label)
        if (!IsLabelCharacter(c)) return false;
    return true;
}

bool IsDnsName(std::wstring_view name) {
    if (name.empty() || name.size() > kMaxDnsName) return false;
    // Walks the labels between dots. An empty label from a leading, trailing or doubled dot fails:
    // "corp..example.com" fails at its second label.
    for (size_t start = 0;;) {
        size_t dot = name.find(L'.', start);
        if (!IsLabel(name.substr(start, dot == std::wstring_view::npos ? std::wstring_view::npos : dot - start)))
            return false;
        if (dot == std::wstring_view::npos) return true;
        start = dot + 1;
    }
}

}  // namespace

bool IsComputerNameAllowed(std::wstring_view name) {
    // It must be one label and hold at least one non-digit: "12345" is refused, "PC1" allowed.
    if (!IsLabel(name)) return false;
    for (wchar_t c : name)
        if (!IsDigit(c)) return true;
    return false;
}

bool IsWorkgroupNameAllowed(std::wstring_view name) {
    if (name.empty() || name.size() > kMaxNetBiosName) return false;
    bool onlyDotsAndBlanks = true;
    for (wchar_t c : name) {
        if (c < 0x20 || c == 0x7F || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos)
            return false;
        if (c != L'.' && c != L' ') onlyDotsAndBlanks = false;
    }
    // A name of only dots and blanks, such as ". .", is refused.
    return !onlyDotsAndBlanks;
}

// The NetBIOS form is tried first. "corp.example.com" has 16 characters, so it fails that form but
// passes as a DNS name.
bool IsDomainNameAllowed(std::wstring_view name) { return IsWorkgroupNameAllowed(name) || IsDnsName(name); }

}  // namespace vx
