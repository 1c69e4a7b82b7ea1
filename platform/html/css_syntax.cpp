/*
 * The lexical helpers shared by the CSS readers. CssScanner walks a text view by position, reading
 * identifiers, names and quoted strings with their escapes resolved. The free functions work on
 * positions in a whole text. StripCssComments runs first over a sheet; FindCssDelimiter and
 * FindBlockEnd then skip strings and escaped characters so that braces, semicolons and parentheses
 * inside them never count. TokenizeCssValue turns a value into tokens, mixing the scanner with
 * ReadNumber and ReadUrl, which take positions in that same text.
 */
#include "html/css_syntax.h"

#include "html/html_text.h"

namespace vx::html {
namespace {

// Every character at 0x80 or above counts as a name character.
bool IsNameChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
           c == L'-' || c >= 0x80;
}

// A name may not start with a digit or '-'; AtIdentStart deals with a leading '-' itself.
bool IsNameStart(wchar_t c) { return IsNameChar(c) && !(c >= L'0' && c <= L'9') && c != L'-'; }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Largest magnitude a number in a style keeps; more is nonsense for a page.
constexpr double kNumberLimit = 1e6;

}  // namespace

bool CssScanner::SkipSpace() {
    size_t start = pos_;
    while (!AtEnd() && IsHtmlSpace(text_[pos_])) ++pos_;
    return pos_ != start;
}

bool CssScanner::AtIdentStart() const {
    wchar_t c = Peek();
    if (IsNameStart(c) || AtEscape()) return true;
    if (c == L'-') {
        wchar_t next = Peek(1);
        // A leading '-' starts an identifier when followed by a name start, a second '-', or a
        // backslash with at least one character after it.
        return IsNameStart(next) || next == L'-' || (next == L'\\' && pos_ + 2 < text_.size());
    }
    return false;
}

void CssScanner::ReadEscape(std::wstring& out) {
    ++pos_;  // the backslash
    unsigned long cp = 0;
    size_t digits = 0;
    // Up to six hex digits form a code point; e.g. "\41 b" gives "A" then "b", the one space after
    // the digits being consumed as the escape's end.
    while (digits < 6 && !AtEnd() && HexDigitValue(text_[pos_]) >= 0) {
        cp = cp * 16 + static_cast<unsigned long>(HexDigitValue(text_[pos_]));
        ++pos_;
        ++digits;
    }
    if (digits > 0) {
        AppendCodePointOrReplacement(cp, out);
        if (!AtEnd() && IsHtmlSpace(text_[pos_])) ++pos_;
        return;
    }
    // Without hex digits the next character stands for itself; a backslash at the very end yields
    // nothing.
    if (!AtEnd()) out.push_back(text_[pos_++]);
}

bool CssScanner::ReadName(std::wstring& out) {
    out.clear();
    while (!AtEnd()) {
        if (AtEscape()) ReadEscape(out);
        else if (IsNameChar(text_[pos_])) out.push_back(text_[pos_++]);
        else break;
    }
    return !out.empty();
}

bool CssScanner::ReadIdent(std::wstring& out) {
    out.clear();
    if (!AtIdentStart()) return false;
    return ReadName(out);
}

void CssScanner::ReadString(std::wstring& out) {
    out.clear();
    // Precondition: pos_ is on the opening quote, which is also the character that closes the
    // string.
    wchar_t quote = text_[pos_++];
    while (!AtEnd()) {
        wchar_t c = text_[pos_];
        if (c == quote) {
            ++pos_;
            return;
        }
        if (c == L'\\') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == L'\n') {
                pos_ += 2;  // a line continuation
                continue;
            }
            ReadEscape(out);
            continue;
        }
        out.push_back(c);
        ++pos_;
    }
}

std::wstring StripCssComments(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        wchar_t c = text[i];
        if (c == L'/' && i + 1 < text.size() && text[i + 1] == L'*') {
            size_t end = text.find(L"*/", i + 2);
            i = end == std::wstring_view::npos ? text.size() : end + 2;
            // The comment becomes one space so the text on either side does not run together; an
            // unclosed comment swallows the rest.
            out.push_back(L' ');
            continue;
        }
        if (c == L'"' || c == L'\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c) j += text[j] == L'\\' ? 2 : 1;
            j = j < text.size() ? j + 1 : text.size();
            out.append(text.substr(i, j - i));
            i = j;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

size_t FindCssDelimiter(std::wstring_view text, size_t pos, std::wstring_view delimiters) {
    size_t nesting = 0;
    for (size_t i = pos; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\\') {
            ++i;
            continue;
        }
        if (c == L'"' || c == L'\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c) j += text[j] == L'\\' ? 2 : 1;
            i = j;
            continue;
        }
        // The delimiter test comes before the nesting update, so '(' or '[' can be found as
        // delimiters at the top level; ')' and ']' never take nesting below zero.
        if (nesting == 0 && delimiters.find(c) != std::wstring_view::npos) return i;
        if (c == L'(' || c == L'[') ++nesting;
        else if ((c == L')' || c == L']') && nesting > 0) --nesting;
    }
    return std::wstring_view::npos;
}

size_t FindBlockEnd(std::wstring_view text, size_t pos) {
    // Depth starts at one because pos is already past the opening brace.
    size_t depth = 1;
    for (size_t i = pos; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\\') {
            ++i;
        } else if (c == L'"' || c == L'\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c) j += text[j] == L'\\' ? 2 : 1;
            i = j;
        } else if (c == L'{') {
            ++depth;
        } else if (c == L'}' && --depth == 0) {
            return i;
        }
    }
    // ParseStyleSheet adds one to this result, which puts pos past the end and ends its loop.
    return text.size();
}

namespace {

// url( ... ): an unquoted address is taken as written, backslashes included,
// so that a Windows path can stand in it.
void ReadUrl(std::wstring_view text, size_t& pos, std::wstring& out) {
    CssScanner probe(text.substr(pos));
    probe.SkipSpace();
    // start is a position in the whole text: pos plus the white space the probe skipped.
    size_t start = pos + probe.Position();
    if (start < text.size() && (text[start] == L'"' || text[start] == L'\'')) {
        CssScanner quoted(text.substr(start));
        quoted.ReadString(out);
        pos = start + quoted.Position();
        // Anything between the closing quote and ')' is dropped.
        size_t close = text.find(L')', pos);
        pos = close == std::wstring_view::npos ? text.size() : close + 1;
        return;
    }
    size_t close = text.find(L')', start);
    size_t end = close == std::wstring_view::npos ? text.size() : close;
    out.assign(TrimSpace(text.substr(start, end - start)));
    pos = close == std::wstring_view::npos ? text.size() : close + 1;
}

bool ReadNumber(std::wstring_view text, size_t& pos, double& number) {
    size_t i = pos;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    double value = 0;
    bool any = false;
    while (i < text.size() && IsDigit(text[i])) {
        // Once the value reaches kNumberLimit, further digits are still consumed but not added;
        // e.g. "12345678" stops at 1234567 and is clamped to 1e6 below.
        if (value < kNumberLimit) value = value * 10 + (text[i] - L'0');
        ++i;
        any = true;
    }
    // A fraction needs a digit after the point, so "1." reads as 1 and leaves the '.' unread.
    if (i + 1 < text.size() && text[i] == L'.' && IsDigit(text[i + 1])) {
        ++i;
        double scale = 0.1;
        while (i < text.size() && IsDigit(text[i])) {
            value += (text[i] - L'0') * scale;
            scale /= 10;
            ++i;
            any = true;
        }
    }
    // With no digit at all, as for a lone sign, pos is left unchanged.
    if (!any) return false;
    if (value > kNumberLimit) value = kNumberLimit;
    number = negative ? -value : value;
    pos = i;
    return true;
}

}  // namespace

std::vector<ValueToken> TokenizeCssValue(std::wstring_view text) {
    std::vector<ValueToken> tokens;
    CssScanner scanner(text);
    while (true) {
        scanner.SkipSpace();
        if (scanner.AtEnd()) break;
        ValueToken token;
        wchar_t c = scanner.Peek();
        // The scanner indexes the same text, so ReadNumber can advance this copy of its position
        // and the scanner then moves by the difference.
        size_t numberEnd = scanner.Position();
        if (c == L'"' || c == L'\'') {
            token.kind = ValueToken::Kind::String;
            scanner.ReadString(token.text);
        } else if (c == L'#') {
            scanner.Advance();
            token.kind = ValueToken::Kind::Hash;
            if (!scanner.ReadName(token.text)) {
                token.kind = ValueToken::Kind::Delim;
                token.text = L"#";
            }
        } else if ((IsDigit(c) || c == L'.' || c == L'+' || c == L'-') && ReadNumber(text, numberEnd, token.number)) {
            scanner.Advance(numberEnd - scanner.Position());
            token.kind = ValueToken::Kind::Number;
            // E.g. "10PX" gives number 10 with unit "px". A sign or '.' that starts no number
            // falls through, so "-moz-box" becomes an identifier.
            if (scanner.Peek() == L'%') {
                token.unit = L"%";
                scanner.Advance();
            } else if (scanner.AtIdentStart()) {
                scanner.ReadIdent(token.unit);
                token.unit = AsciiLowerCopy(token.unit);
            }
        } else if (scanner.AtIdentStart()) {
            scanner.ReadIdent(token.text);
            token.kind = ValueToken::Kind::Ident;
            if (scanner.Peek() == L'(') {
                scanner.Advance();
                size_t argsPos = scanner.Position();
                // Function names are matched and stored in lower case; plain identifiers keep
                // their case.
                std::wstring name = AsciiLowerCopy(token.text);
                if (name == L"url") {
                    token.kind = ValueToken::Kind::Url;
                    ReadUrl(text, argsPos, token.text);
                } else {
                    token.kind = ValueToken::Kind::Function;
                    token.text = name;
                    // Arguments run to the first ')' outside nested parentheses and strings and
                    // are kept as raw text; an unclosed call takes the rest.
                    size_t close = FindCssDelimiter(text, argsPos, L")");
                    size_t end = close == std::wstring_view::npos ? text.size() : close;
                    token.args.assign(text.substr(argsPos, end - argsPos));
                    argsPos = close == std::wstring_view::npos ? text.size() : close + 1;
                }
                scanner.Advance(argsPos - scanner.Position());
            }
        } else {
            // Any other character becomes a one-character token, with its own kind only for ','
            // and '/'.
            token.kind = c == L',' ? ValueToken::Kind::Comma : c == L'/' ? ValueToken::Kind::Slash : ValueToken::Kind::Delim;
            token.text.assign(1, c);
            scanner.Advance();
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace vx::html
