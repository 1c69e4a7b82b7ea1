#pragma once
// The lexical layer of CSS shared by selectors, style sheets and property
// values: identifiers and strings with their escapes, comments, value tokens.
#include <string>
#include <string_view>
#include <vector>

namespace vx::html {

// Reads identifiers and strings from a text, unescaping them.
class CssScanner {
public:
    explicit CssScanner(std::wstring_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    wchar_t Peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : L'\0'; }
    void Advance(size_t count = 1) { pos_ = pos_ + count < text_.size() ? pos_ + count : text_.size(); }
    size_t Position() const { return pos_; }
    // Skips white space; true when there was any.
    bool SkipSpace();
    bool AtIdentStart() const;
    // An identifier (or the name part of a number's unit); false when none starts here.
    bool ReadIdent(std::wstring& out);
    // A run of name characters, as after '#'; false when empty.
    bool ReadName(std::wstring& out);
    // A quoted string starting at the quote; an unclosed one runs to the end.
    void ReadString(std::wstring& out);

private:
    bool AtEscape() const { return Peek() == L'\\' && pos_ + 1 < text_.size() && Peek(1) != L'\n'; }
    void ReadEscape(std::wstring& out);

    std::wstring_view text_;
    size_t pos_ = 0;
};

// The text without its /* comments */; quoted strings are kept whole.
std::wstring StripCssComments(std::wstring_view text);

// Finds the first of the given characters outside strings, parentheses and
// brackets, from pos; npos when there is none.
size_t FindCssDelimiter(std::wstring_view text, size_t pos, std::wstring_view delimiters);

// The block that starts after an opening brace at pos: the position of its
// closing brace, or the end of the text when it is never closed.
size_t FindBlockEnd(std::wstring_view text, size_t pos);

struct ValueToken {
    enum class Kind { Ident, Number, Hash, String, Url, Function, Comma, Slash, Delim };
    Kind kind = Kind::Delim;
    std::wstring text;  // identifier, string, hash name, URL, function name (lower case) or the character
    double number = 0;
    std::wstring unit;  // of a number, lower case; "%" for a percentage
    std::wstring args;  // of a function
};

std::vector<ValueToken> TokenizeCssValue(std::wstring_view text);

}  // namespace vx::html
