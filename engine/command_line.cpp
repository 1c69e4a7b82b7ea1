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

// Where the piece that begins at `start` may next be cut: past the closing
// quote when its value (after the first space) begins with a double quote.
size_t CutSearchStart(const std::wstring& text, size_t start) {
    size_t space = text.find(L' ', start);
    if (space == std::wstring::npos || space + 1 >= text.size() || text[space + 1] != L'"') return start;
    size_t close = ClosingQuote(text, space + 1);
    return close == std::wstring::npos ? text.size() : close;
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
    if (open == std::wstring::npos || value[open] != L'"') return TrimSwitchValue(value);
    const size_t close = ClosingQuote(value, open);
    if (close == std::wstring::npos || value.find_first_not_of(L' ', close + 1) != std::wstring::npos)
        return TrimSwitchValue(value);
    std::wstring text;
    size_t slashes = 0;
    for (size_t at = open + 1; at < close; ++at) {
        if (value[at] == L'\\') {
            ++slashes;
            continue;
        }
        // Before a quote, each pair of backslashes stands for one and the odd one for the quote.
        text.append(value[at] == L'"' ? slashes / 2 : slashes, L'\\');
        text += value[at];
        slashes = 0;
    }
    return text.append(slashes / 2, L'\\');
}

}  // namespace vx
