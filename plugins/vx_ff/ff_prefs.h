#pragma once
// The browser's preference file prefs.js: UTF-8 text, one statement a line,
// the browser's own lines reading
//     user_pref("name", value);
// where the value is a JavaScript string literal, an integer or true/false.
// Users keep hundreds of preferences there, so the file is handled line by
// line: every line that is not changed is written back byte for byte, lines
// that do not parse as one user_pref call (comments, `pref(` lines, broken
// lines) are kept as they are, and only the lines of the preferences that are
// set or removed are written anew, in the browser's own form.
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum PrefKind : int {
    kPrefLine = 0,     // a line kept as it is
    kPrefString = 1,
    kPrefInteger = 2,
    kPrefBoolean = 3,
};

// One line of the file.
struct PREF_ITEM {
    int kind = kPrefLine;
    std::wstring name;   // the preference's name; empty for kPrefLine
    std::wstring value;  // kPrefLine: the whole line; kPrefString: the string with its
                         // escapes resolved; kPrefInteger: the number's text;
                         // kPrefBoolean: "true" or "false" as written
    std::string line;    // the line's bytes as read, without its line end; written back
                         // as long as `keep_line` is set
    bool keep_line = false;
    std::string line_end;  // "\r\n", "\n", or empty for a last line without one
};

// The lines of a file in file order; new preferences go at the end.
struct PrefList {
    std::vector<PREF_ITEM> items;
    bool utf8_bom = false;  // the file began with the UTF-8 byte-order mark
    bool modified = false;  // a preference was set to another value, added or removed
};

// 1 when the file was read (the list then holds its lines), 0 when it could not
// be; the list is emptied first.
int LoadPrefs(PrefList& list, const std::wstring& path);
// Replaces the file safely (a temporary file moved over it) with the lines; 1
// when the whole text was written, else 0 and the file is as it was.
int SavePrefs(const PrefList& list, const std::wstring& path);

// Index of the first preference whose name equals the name exactly, or -1.
int FindPref(const PrefList& list, std::wstring_view name);
// 1 and the value of the first such preference; 0 and an empty text when none.
int GetPrefString(std::wstring_view name, const PrefList& list, std::wstring& value);
// 1 and the value as a number ("false" 0, "true" 1 in any letter case, else the
// leading decimal integer, 0 without one); 0 and 0 when the preference is missing.
int GetPrefInt(int& value, const PrefList& list, std::wstring_view name);
// Gives the first preference of the name the value and kind (1), or appends a
// new one (0). A value the kind cannot hold is refused (-1, nothing changes):
// a string holding a carriage return or line feed, an integer that is not
// decimal digits after an optional minus, a boolean other than true or false.
int SetPref(PrefList& list, std::wstring_view name, int kind, std::wstring_view value);
// SetPref with the number as text (kPrefInteger) or true/false (kPrefBoolean,
// true for any number but 0).
int SetPrefNumber(int number, int kind, PrefList& list, std::wstring_view name);
// Removes the first preference whose name equals the name in any letter case (1);
// 0 when there is none.
int RemovePref(PrefList& list, std::wstring_view name);

// The item a line of the file stands for (without its line end, decoded):
// a preference when the line, after leading white space, is one user_pref call
// with a string name and a string, integer or boolean value, optionally ended by
// ';' and followed only by white space or a // comment; a kPrefLine otherwise.
PREF_ITEM ParsePrefLine(std::wstring_view text);
// The line the browser writes for a preference: user_pref("name", value);
// strings quoted with their backslashes, quotes and control characters escaped.
std::wstring FormatPrefLine(const PREF_ITEM& item);
// The text as a quoted JavaScript string literal.
std::wstring QuoteJsString(std::wstring_view text);

}  // namespace vx
