#pragma once
// The browser's preference file (operaprefs.ini, or opera6.ini of older
// installs): an ini text of "[Section]" headers and "Key=Value" lines. The
// file holds far more than the proxy and the home page, so it is kept whole:
// the lines before the first header (the preamble), then every section with
// its lines in file order. Every line keeps its bytes and its line end, and
// only the lines whose value is set to another text are written anew, so a
// rewrite leaves everything else byte for byte, lines of any length, blank
// lines, comments and bytes of any encoding included.
//
// Lines end in CR LF, LF or a lone CR. Keys and values are read around the
// first '=' of the line, each without the blanks and tabs around it:
// "Use HTTP = 1" is the key "Use HTTP" with the value "1", and a new value
// takes the old one's place between those blanks. A line without '=' is a key
// with an empty value. A line is decoded as UTF-8 when it is valid UTF-8 and
// byte by byte otherwise; new values are written as UTF-8. Section names and
// keys are compared without regard to case, section names also without the
// blanks inside their brackets ("[ Proxy ]" is "[Proxy]").
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// One line of a section: an entry, or a blank line (empty key, no '=').
struct CIniEntry {
    std::wstring key;
    std::wstring value;
    bool has_separator = false;  // the line holds '='
    std::string line;            // the line's bytes as read, without its line end
    std::string line_end;        // "\r\n", "\n", "\r", or empty for a last line without one

    bool IsBlank() const { return key.empty() && !has_separator; }
};

struct CIniSection {
    std::wstring name;  // the whole header line, trimmed, brackets included ("[Proxy]")
    std::string line;
    std::string line_end;
    std::vector<CIniEntry> entries;
};

// A preamble line.
struct CIniLine {
    std::string line;
    std::string line_end;
};

class CIniFile {
public:
    // 1 when the file was read (the model then holds it), 0 when it could not
    // be (the model is then empty).
    int Read(const std::wstring& path);
    // Replaces the file safely (a temporary file moved over it): 1 when the
    // whole text was written, else 0 and the file is as it was.
    int Write(const std::wstring& path) const;
    // The file's bytes as the model holds them.
    std::string ToBytes() const;
    // Takes the model from a file's bytes.
    void FromBytes(std::string_view bytes);

    // The value of the first entry of the key in the sections of that name,
    // searched in file order; false and an empty value when there is none.
    bool GetValue(std::wstring_view section, std::wstring_view key, std::wstring& value) const;
    // GetValue in "[Proxy]", the value read as a decimal integer (leading
    // blanks and a sign allowed, the digits up to the first other character,
    // 0 without digits); false and 0 when the key is missing.
    bool GetProxyInt(std::wstring_view key, int& value) const;
    // Changes the value of the key in the first section of that name, or adds
    // the entry (the key as written here) after the section's last entry; a
    // missing section is added at the end of the file first (AddSection). A
    // value holding a control character (a line break would start a line of
    // its own) is refused: false, and nothing changes.
    bool SetValue(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    // SetValue in "[Proxy]" of the number's decimal text.
    bool SetProxyInt(std::wstring_view key, int value);
    // Removes the entry SetValue would change; false when there is none.
    bool RemoveValue(std::wstring_view section, std::wstring_view key);
    // Adds a section of that name (its header as written here) at the end of the file.
    CIniSection& AddSection(std::wstring_view name);
    // Removes the first section of that name when it holds no entry but blank
    // lines; false when it holds entries or there is none.
    bool RemoveEmptySection(std::wstring_view name);
    // Adds the entry after the section's last entry.
    void AddEntry(CIniSection& section, CIniEntry entry);
    // Whether the file's last line has no line end, and taking it away.
    bool LastLineIsOpen() const;
    void OpenLastLine();
    // The entry a line of a section stands for.
    static CIniEntry EntryOfLine(std::string_view line, std::string_view lineEnd);

    // The first section of the name; its first entry of the key.
    const CIniSection* FindSection(std::wstring_view name) const;
    CIniSection* FindSection(std::wstring_view name);
    static const CIniEntry* FindEntry(const CIniSection& section, std::wstring_view key);
    static CIniEntry* FindEntry(CIniSection& section, std::wstring_view key);

    std::vector<CIniLine> preamble;
    std::vector<CIniSection> sections;
    bool utf8_bom = false;  // the file began with the UTF-8 byte-order mark

private:
    const std::string* LastLineEnd() const;
    // The line end of lines the model adds: that of the file's first line, or CR LF.
    std::string NewLineEnd() const;
};

// Whether the value can stand in a line of the file: no control characters.
bool IsIniValue(std::wstring_view value);

}  // namespace vx
