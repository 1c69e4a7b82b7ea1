#pragma once
// The main program's command line: switches " -name value", later ones
// winning. A double quote anywhere in a value opens a stretch that runs to
// its closing quote, " -" included (a quote after an odd number of
// backslashes is part of the value, as Windows programs read their
// arguments); values keep their quotes.
#include <map>
#include <string>
#include <vector>

namespace vx {

class CCommandLine {
public:
    // 1 when at least one switch was found.
    int Parse(const std::wstring& text);
    int GetValue(const std::wstring& name, std::wstring& value) const;
    size_t GetCount() const { return switches_.size(); }

private:
    std::map<std::wstring, std::wstring> switches_;
};

// Pieces between occurrences of the delimiter (empty ones between two
// neighbouring occurrences dropped, the rest after the last always kept);
// 0 when the delimiter does not occur. An occurrence inside a quoted stretch
// of a piece's value (after the piece's first space) does not count.
size_t SplitString(const std::wstring& text, const std::wstring& delimiter, std::vector<std::wstring>& pieces);

// Spaces, then double quotes, then spaces trimmed from both ends.
std::wstring TrimSwitchValue(const std::wstring& value);

// A value between double quotes that the command line reads back exactly
// (ReadSwitchValue): a quote becomes \" and the backslashes before a quote,
// or before the closing one, are doubled. A text without quotes and without
// a backslash at its end is only put between quotes.
std::wstring QuoteSwitchValue(const std::wstring& value);
// The text of a value as Windows programs read an argument: a quoted value
// exactly as QuoteSwitchValue wrote it, spaces inside the quotes kept; an
// unquoted one (Q\" for Q") trimmed of spaces, its quotes and backslashes
// read by the same rules. A value that begins with a quote but is not one
// quoted text (unclosed, or with more after its closing quote, as older
// writers could leave it) is trimmed with TrimSwitchValue.
std::wstring ReadSwitchValue(const std::wstring& value);

// Whether a quote is left open at the end of the text (a value cut short).
bool HasUnclosedQuote(const std::wstring& value);

}  // namespace vx
