#pragma once
// The browser's preference file prefs.js: one statement a line, the browser's
// own lines reading
//     user_pref("name", value);
// where the value is a JavaScript string literal, an integer or true/false.
// The browser writes it as UTF-8; a file saved as UTF-16 (with or without its
// byte-order mark) is read and written as UTF-16, in its own byte order.
// Lines end in CR LF, LF or a lone CR, each kept as it is.
//
// Users keep hundreds of preferences there, so the file is handled line by
// line: every line that is not changed is written back byte for byte, lines
// that do not parse as one user_pref call (comments, `pref(` lines, broken
// lines, lines inside a /* */ comment) are kept as they are, and a change
// rewrites only the value's literal in its line. New lines are written in the
// browser's own form. Where a name is set twice, the browser takes the last
// line: lookups and changes take that one too.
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

enum PrefEncoding : int {
    kPrefUtf8 = 0,
    kPrefUtf16Le = 1,
    kPrefUtf16Be = 2,
};

// One line of the file.
struct PREF_ITEM {
    int kind = kPrefLine;
    std::wstring name;   // the preference's name; empty for kPrefLine
    std::wstring value;  // kPrefLine: the whole line; kPrefString: the string with its
                         // escapes resolved; kPrefInteger: the number's text;
                         // kPrefBoolean: "true" or "false" as written
    std::string line;      // the line's bytes in the file's encoding, without its line end
    std::string line_end;  // the line end's bytes (CR LF, LF or CR), empty for a last line without one
    // Where the value's literal stands in the decoded line.
    size_t value_start = 0;
    size_t value_end = 0;
};

// The lines of a file in file order; new preferences go at the end.
struct PrefList {
    std::vector<PREF_ITEM> items;
    int encoding = kPrefUtf8;
    std::string byte_order_mark;  // as the file began with it, or empty
    bool modified = false;        // a preference was set to another value, added or removed
};

// 1 when the file was read (the list then holds its lines), 0 when it could not
// be (the list is then as it was).
int LoadPrefs(PrefList& list, const std::wstring& path);
// The file's bytes as the list holds them.
std::string PrefsToBytes(const PrefList& list);
// Replaces the file safely (a temporary file moved over it) with the lines; 1
// when the whole text was written, else 0 and the file is as it was.
int SavePrefs(const PrefList& list, const std::wstring& path);

// Index of the last preference whose name equals the name exactly (the one the
// browser takes), or -1.
int FindPref(const PrefList& list, std::wstring_view name);
// 1 and the value of that preference; 0 and an empty text when there is none.
int GetPrefString(std::wstring_view name, const PrefList& list, std::wstring& value);
// 1 and the value as a number ("false" 0, "true" 1 in any letter case, else the
// leading decimal integer, 0 without one); 0 and 0 when the preference is missing.
int GetPrefInt(int& value, const PrefList& list, std::wstring_view name);
// Gives that preference the value and kind, rewriting only the value's literal
// in its line (1), or appends a new line (0). A value the kind cannot hold is
// refused (-1, nothing changes): a string holding a carriage return or line
// feed, an integer that is not decimal digits after an optional minus, a
// boolean other than true or false.
int SetPref(PrefList& list, std::wstring_view name, int kind, std::wstring_view value);
// SetPref with the number as text (kPrefInteger) or true/false (kPrefBoolean,
// true for any number but 0).
int SetPrefNumber(int number, int kind, PrefList& list, std::wstring_view name);
// Removes every line of a preference whose name equals the name in any letter
// case (1); 0 when there is none.
int RemovePref(PrefList& list, std::wstring_view name);

// Whether the item is a preference of the name in any letter case.
bool IsPrefNamed(const PREF_ITEM& item, std::wstring_view name);
// The line made from the bytes and line end of another file of the same
// encoding (a line kept in a backup), parsed as a line outside comments.
PREF_ITEM PrefLineFromBytes(const PrefList& list, std::string line, std::string lineEnd);

// The item a line of the file stands for (without its line end, decoded):
// a preference when the line, after leading white space and comments, is one
// user_pref call with a string name and a string, integer or boolean value,
// optionally ended by ';' and followed only by white space and comments; a
// kPrefLine otherwise. `inComment`: the line begins inside a /* */ comment.
PREF_ITEM ParsePrefLine(std::wstring_view text, bool inComment = false);
// Whether a /* */ comment is still open at the end of the line.
bool EndsInsideComment(std::wstring_view text, bool inComment);
// The line the browser writes for a preference: user_pref("name", value);
// strings quoted with their backslashes, quotes and control characters escaped.
std::wstring FormatPrefLine(const PREF_ITEM& item);
// The text as a quoted JavaScript string literal.
std::wstring QuoteJsString(std::wstring_view text);

}  // namespace vx
