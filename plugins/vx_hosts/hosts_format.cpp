#include "hosts_format.h"

#include "hosts_address.h"

namespace vx {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsControl(wchar_t c) { return HasControlCharacter(std::wstring_view(&c, 1)); }

// The address ends at the first blank or control character.
bool BeginsWithAddress(std::wstring_view text) {
    size_t end = 0;
    while (end < text.size() && text[end] != L' ' && !IsControl(text[end])) ++end;
    return IsIpAddress(text.substr(0, end));
}

// Calls visit(line, next) for each line of the text, without its line end
// (LF, CR LF as written on Windows, or a CR alone); next is the offset of the
// line after it. The walk stops when visit returns false.
template <class Visit>
void ForEachLine(std::wstring_view text, Visit visit) {
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find_first_of(L"\r\n", start);
        size_t next = text.size();
        if (end == std::wstring_view::npos) end = text.size();
        else if (text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') next = end + 2;
        else next = end + 1;
        if (!visit(text.substr(start, end - start), next)) return;
        start = next;
    }
}

// The entry of an entry line's text (behind the "#" of a disabled one); false
// when the text holds no name. Every control character in it (a TAB, a NUL, a
// stray CR) counts as a blank, so nothing of the line can cut or add a line.
bool ParseEntry(std::wstring_view text, int enabled, HOST_PARAMS& host) {
    std::wstring line(text);
    for (wchar_t& c : line)
        if (IsControl(c)) c = L' ';
    std::wstring_view trimmed = Trim(line);
    size_t blank = trimmed.find(L' ');
    if (blank == std::wstring_view::npos) return false;
    host.ip = Trim(trimmed.substr(0, blank));
    host.name = Trim(trimmed.substr(blank));
    host.enabled = enabled;
    return true;
}

}  // namespace

HostsLineKind ClassifyHostsLine(std::wstring_view line) {
    if (line.empty()) return HostsLineKind::Other;
    if (line.front() == L'#') {
        std::wstring_view rest = line.substr(1);
        bool disabled = !rest.empty() && !IsBlank(rest.front()) && BeginsWithAddress(rest);
        return disabled ? HostsLineKind::DisabledEntry : HostsLineKind::Comment;
    }
    return BeginsWithAddress(line) ? HostsLineKind::Entry : HostsLineKind::Other;
}

HostList ParseHostsEntries(std::wstring_view text) {
    HostList hosts;
    ForEachLine(text, [&](std::wstring_view line, size_t) {
        HOST_PARAMS host;
        switch (ClassifyHostsLine(line)) {
        case HostsLineKind::Entry:
            if (ParseEntry(line, 1, host)) hosts.push_back(std::move(host));
            break;
        case HostsLineKind::DisabledEntry:
            if (ParseEntry(line.substr(1), 0, host)) hosts.push_back(std::move(host));
            break;
        default: break;
        }
        return true;
    });
    return hosts;
}

HostsTextParts SplitHostsText(std::wstring_view text) {
    size_t below = 0;
    ForEachLine(text, [&](std::wstring_view line, size_t next) {
        if (ClassifyHostsLine(line) != HostsLineKind::Comment) return false;
        below = next;
        return true;
    });
    return {text.substr(0, below), text.substr(below)};
}

std::wstring FormatHostsText(std::wstring_view header, const HostList& hosts) {
    constexpr wchar_t kLineEnd[] = L"\r\n";
    std::wstring text(header);
    if (!text.empty()) {
        if (text.back() != L'\n' && text.back() != L'\r') text += kLineEnd;
        text += kLineEnd;
    }
    for (const HOST_PARAMS& host : hosts) {
        if (!IsWritableEntry(host)) continue;
        if (!host.enabled) text += L'#';
        text += host.ip;
        text += L"\t\t";
        text += host.name;
        text += kLineEnd;
    }
    return text;
}

}  // namespace vx
