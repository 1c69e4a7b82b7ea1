/*
 * Turns character references in text into the characters they name and copies everything else as
 * it stands. DecodeCharacterReferences copies the runs between ampersands and hands each ampersand
 * to DecodeOne. DecodeOne reads a numeric reference, or looks a name up in a fixed table. When
 * DecodeOne reads nothing, the ampersand is kept and the scan goes on just after it.
 */
#include "html/html_entities.h"

#include "html/html_text.h"

namespace vx::html {
namespace {

struct NamedCharacter {
    std::wstring_view name;
    wchar_t character;
};

// The table is searched in order from the start, so its order decides nothing. Names match
// case-sensitively, so "dagger" and "Dagger" are two entries.
constexpr NamedCharacter kNamedCharacters[] = {
    {L"amp", L'&'},       {L"lt", L'<'},         {L"gt", L'>'},        {L"quot", L'"'},      {L"apos", L'\''},
    {L"nbsp", 0x00A0},    {L"iexcl", 0x00A1},    {L"cent", 0x00A2},    {L"pound", 0x00A3},   {L"curren", 0x00A4},
    {L"yen", 0x00A5},     {L"brvbar", 0x00A6},   {L"sect", 0x00A7},    {L"uml", 0x00A8},     {L"copy", 0x00A9},
    {L"ordf", 0x00AA},    {L"laquo", 0x00AB},    {L"not", 0x00AC},     {L"shy", 0x00AD},     {L"reg", 0x00AE},
    {L"macr", 0x00AF},    {L"deg", 0x00B0},      {L"plusmn", 0x00B1},  {L"sup2", 0x00B2},    {L"sup3", 0x00B3},
    {L"acute", 0x00B4},   {L"micro", 0x00B5},    {L"para", 0x00B6},    {L"middot", 0x00B7},  {L"cedil", 0x00B8},
    {L"sup1", 0x00B9},    {L"ordm", 0x00BA},     {L"raquo", 0x00BB},   {L"frac14", 0x00BC},  {L"frac12", 0x00BD},
    {L"frac34", 0x00BE},  {L"iquest", 0x00BF},   {L"times", 0x00D7},   {L"divide", 0x00F7},  {L"ndash", 0x2013},
    {L"mdash", 0x2014},   {L"lsquo", 0x2018},    {L"rsquo", 0x2019},   {L"sbquo", 0x201A},   {L"ldquo", 0x201C},
    {L"rdquo", 0x201D},   {L"bdquo", 0x201E},    {L"dagger", 0x2020},  {L"Dagger", 0x2021},  {L"bull", 0x2022},
    {L"hellip", 0x2026},  {L"permil", 0x2030},   {L"prime", 0x2032},   {L"lsaquo", 0x2039},  {L"rsaquo", 0x203A},
    {L"euro", 0x20AC},    {L"trade", 0x2122},    {L"larr", 0x2190},    {L"uarr", 0x2191},    {L"rarr", 0x2192},
    {L"darr", 0x2193},    {L"harr", 0x2194},     {L"minus", 0x2212},   {L"le", 0x2264},      {L"ge", 0x2265},
    {L"ne", 0x2260},      {L"infin", 0x221E},    {L"ensp", 0x2002},    {L"emsp", 0x2003},    {L"thinsp", 0x2009},
};

// This bounds the scan of a name, so a long run of letters is not read to its end. A longer run
// stops on a letter rather than ';' and yields 0.
constexpr size_t kLongestName = 8;

bool IsAlnum(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'); }

// A reference at raw[pos] (the ampersand): appends its character and answers
// its length, or 0 when none starts there.
size_t DecodeOne(std::wstring_view raw, size_t pos, std::wstring& out) {
    size_t i = pos + 1;
    if (i < raw.size() && raw[i] == L'#') {
        ++i;
        bool hex = i < raw.size() && (raw[i] == L'x' || raw[i] == L'X');
        if (hex) ++i;
        size_t digitsStart = i;
        unsigned long cp = 0;
        while (i < raw.size()) {
            int digit = hex ? HexDigitValue(raw[i]) : (raw[i] >= L'0' && raw[i] <= L'9' ? raw[i] - L'0' : -1);
            if (digit < 0) break;
            // Digits are folded in only while the value is at most 0x10FFFF, so a long run of
            // digits can't wrap the unsigned long. A value already past the limit is passed on as
            // it is.
            if (cp <= 0x10FFFF) cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
            ++i;
        }
        // "&#;" and "&#x;" have no digits and are not references. A missing ';' after the digits
        // is accepted, so "&#65b" gives "Ab".
        if (i == digitsStart) return 0;
        if (i < raw.size() && raw[i] == L';') ++i;
        AppendCodePointOrReplacement(cp, out);
        return i - pos;
    }
    size_t nameStart = i;
    while (i < raw.size() && i - nameStart <= kLongestName && IsAlnum(raw[i])) ++i;
    // Named references need the ';', so "&amp" at the end of the text, or "&amp x", stays literal.
    if (i >= raw.size() || raw[i] != L';') return 0;
    std::wstring_view name = raw.substr(nameStart, i - nameStart);
    for (const NamedCharacter& named : kNamedCharacters) {
        if (named.name == name) {
            out.push_back(named.character);
            return i + 1 - pos;
        }
    }
    return 0;
}

}  // namespace

std::wstring DecodeCharacterReferences(std::wstring_view raw) {
    std::wstring out;
    out.reserve(raw.size());
    size_t pos = 0;
    while (pos < raw.size()) {
        size_t amp = raw.find(L'&', pos);
        if (amp == std::wstring_view::npos) {
            out.append(raw.substr(pos));
            break;
        }
        out.append(raw.substr(pos, amp - pos));
        size_t length = DecodeOne(raw, amp, out);
        // Traced: "a &b &amp;" keeps the first ampersand, since no ';' follows b, and moves on one
        // character. The result is "a &b &".
        if (length == 0) {
            out.push_back(L'&');
            length = 1;
        }
        pos = amp + length;
    }
    return out;
}

}  // namespace vx::html
