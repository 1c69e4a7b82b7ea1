#include "command_line.h"

namespace vx {
namespace {

std::wstring Trim(const std::wstring& text, wchar_t c) {
    size_t begin = text.find_first_not_of(c);
    if (begin == std::wstring::npos) return {};
    return text.substr(begin, text.find_last_not_of(c) - begin + 1);
}

// The quote that closes the quoted text opened at `open`: the next one not
// preceded by an odd number of backslashes; npos when none does.
size_t ClosingQuote(const std::wstring& text, size_t open) {
    size_t slashes = 0;
    for (size_t at = open + 1; at < text.size(); ++at) {
        if (text[at] == L'"' && slashes % 2 == 0) return at;
        slashes = text[at] == L'\\' ? slashes + 1 : 0;
    }
    return std::wstring::npos;
}

// Where the piece that begins at `start` may next be cut: past every quoted
// stretch of its value (after the first space), as a quote opens and closes
// one anywhere in an argument; the end of the text when one is left open.
size_t CutSearchStart(const std::wstring& text, size_t start) {
    size_t space = text.find(L' ', start);
    if (space == std::wstring::npos) return start;
    size_t searchFrom = start;
    size_t slashes = 0;
    for (size_t at = space; at < text.size(); ++at) {
        if (text[at] == L' ' && at + 1 < text.size() && text[at + 1] == L'-') break;
        if (text[at] == L'"' && slashes % 2 == 0) {
            const size_t close = ClosingQuote(text, at);
            if (close == std::wstring::npos) return text.size();
            at = close;
            searchFrom = close;
            slashes = 0;
            continue;
        }
        slashes = text[at] == L'\\' ? slashes + 1 : 0;
    }
    return searchFrom;
}

// An argument as Windows programs read it: a quote opens or closes a quoted
// stretch and is dropped; before a quote each pair of backslashes stands for
// one and an odd one makes the quote part of the text; other backslashes stay.
std::wstring UnquoteArgument(const std::wstring& text) {
    std::wstring read;
    size_t slashes = 0;
    for (wchar_t c : text) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        if (c == L'"') {
            read.append(slashes / 2, L'\\');
            if (slashes % 2) read += c;
        } else {
            read.append(slashes, L'\\');
            read += c;
        }
        slashes = 0;
    }
    return read.append(slashes, L'\\');
}

}  // namespace

size_t SplitString(const std::wstring& text, const std::wstring& delimiter, std::vector<std::wstring>& pieces) {
    pieces.clear();
    size_t at = text.find(delimiter, CutSearchStart(text, 0));
    if (at == std::wstring::npos) return 0;
    if (at > 0) pieces.push_back(text.substr(0, at));
    for (;;) {
        size_t start = at + delimiter.size();
        size_t next = text.find(delimiter, CutSearchStart(text, start));
        if (next == std::wstring::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        if (next > start) pieces.push_back(text.substr(start, next - start));
        at = next;
    }
    return pieces.size();
}

int CCommandLine::Parse(const std::wstring& text) {
    switches_.clear();
    if (text.empty()) return 0;
    std::wstring line = text[0] == L'-' ? L" " + text : text;
    std::vector<std::wstring> pieces;
    if (!SplitString(line, L" -", pieces)) return 0;
    for (const std::wstring& piece : pieces) {
        size_t space = piece.find(L' ');
        if (space == std::wstring::npos) switches_[piece] = L"";
        else switches_[piece.substr(0, space)] = piece.substr(space + 1);
    }
    return switches_.empty() ? 0 : 1;
}

int CCommandLine::GetValue(const std::wstring& name, std::wstring& value) const {
    auto it = switches_.find(name);
    if (it == switches_.end()) return 0;
    value = it->second;
    return 1;
}

std::wstring TrimSwitchValue(const std::wstring& value) { return Trim(Trim(Trim(value, L' '), L'"'), L' '); }

std::wstring QuoteSwitchValue(const std::wstring& value) {
    std::wstring quoted = L"\"";
    size_t slashes = 0;
    for (wchar_t c : value) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        quoted += c;
        slashes = 0;
    }
    quoted.append(2 * slashes, L'\\');
    return quoted + L'"';
}

std::wstring ReadSwitchValue(const std::wstring& value) {
    const size_t open = value.find_first_not_of(L' ');
    if (open == std::wstring::npos) return {};
    if (value[open] != L'"') return UnquoteArgument(Trim(value, L' '));
    const size_t close = ClosingQuote(value, open);
    if (close == std::wstring::npos || value.find_first_not_of(L' ', close + 1) != std::wstring::npos)
        return TrimSwitchValue(value);
    return UnquoteArgument(value.substr(open, close + 1 - open));
}

bool HasUnclosedQuote(const std::wstring& value) {
    bool quoted = false;
    size_t slashes = 0;
    for (wchar_t c : value) {
        if (c == L'"' && slashes % 2 == 0) quoted = !quoted;
        slashes = c == L'\\' ? slashes + 1 : 0;
    }
    return quoted;
}

}  // namespace vx
