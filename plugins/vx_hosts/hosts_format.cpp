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

bool BeginsWithAddress(std::wstring_view text) {
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return IsIpAddress(text.substr(0, end));
}

// Calls visit(line) for each line of the text, without its line end (LF, or
// CR LF as written on Windows).
template <class Visit>
void ForEachLine(std::wstring_view text, Visit visit) {
    while (!text.empty()) {
        size_t end = text.find(L'\n');
        std::wstring_view line = text.substr(0, end);
        if (!line.empty() && line.back() == L'\r' && end != std::wstring_view::npos) line.remove_suffix(1);
        if (!visit(line)) return;
        if (end == std::wstring_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

// The entry of an entry line's text (behind the "#" of a disabled one); false
// when the text holds no name.
bool ParseEntry(std::wstring_view text, int enabled, HOST_PARAMS& host) {
    std::wstring line(Trim(text));
    for (wchar_t& c : line)
        if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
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
    ForEachLine(text, [&](std::wstring_view line) {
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

std::wstring ParseHostsHeader(std::wstring_view text) {
    std::wstring header;
    ForEachLine(text, [&](std::wstring_view line) {
        if (ClassifyHostsLine(line) != HostsLineKind::Comment) return false;
        header += line;
        header += L'\n';
        return true;
    });
    return header;
}

std::wstring FormatHostsText(std::wstring_view header, const HostList& hosts) {
    std::wstring text(header);
    if (!text.empty()) text += L'\n';
    for (const HOST_PARAMS& host : hosts) {
        if (!IsWritableEntry(host)) continue;
        if (!host.enabled) text += L'#';
        text += host.ip;
        text += L"\t\t";
        text += host.name;
        text += L'\n';
    }
    return text;
}

}  // namespace vx
