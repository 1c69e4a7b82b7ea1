/*
 * Turns the preference file's bytes into a model of preamble lines and sections of entries, each
 * keeping its raw bytes and line end, and turns the model back into bytes by concatenating them,
 * so lines nobody set come out unchanged. FromBytes splits the lines and EntryOfLine decodes each
 * one's key and value. SetValue rewrites only the value part of an existing line (LineWithValue),
 * or inserts a new entry before the section's trailing blank lines, adding the section at the end
 * first when it is missing. Added lines take NewLineEnd, the first line end the file already uses.
 */
#include "opera_ini.h"

#include <windows.h>

#include <climits>
#include <iterator>
#include <utility>

#include "file/file_io.h"
#include "text/text_compare.h"
#include "text/text_encoding.h"

namespace vx {
namespace {

// Removed by FromBytes and written again by ToBytes while utf8_bom is set.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Matched through SameSection, so "[proxy]" or "[ Proxy ]" in the file also counts as this
// section.
constexpr wchar_t kProxySection[] = L"[Proxy]";

// Works on raw bytes; tabs are not trimmed here but by TrimBlanks once the line is decoded.
bool IsTrimmed(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// The line without the blanks, CRs and LFs at either end.
std::string_view TrimLine(std::string_view line) {
    while (!line.empty() && IsTrimmed(line.back())) line.remove_suffix(1);
    while (!line.empty() && IsTrimmed(line.front())) line.remove_prefix(1);
    return line;
}

// UTF-8 when the bytes are valid UTF-8, else one character per byte.
std::wstring DecodeLine(std::string_view bytes) {
    std::wstring text;
    // When decoding fails, the partial text is dropped and each byte becomes the character of the
    // same value, so byte 0xE9 becomes U+00E9.
    if (DecodeBytes(CP_UTF8, bytes, text, true)) return text;
    text.clear();
    // Going through unsigned char keeps bytes 0x80-0xFF at 0x80-0xFF instead of sign-extending
    // them to negative values.
    for (char c : bytes) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

bool IsBlankOrTab(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view TrimBlanksView(std::wstring_view text) {
    while (!text.empty() && IsBlankOrTab(text.back())) text.remove_suffix(1);
    while (!text.empty() && IsBlankOrTab(text.front())) text.remove_prefix(1);
    return text;
}

std::wstring TrimBlanks(std::wstring_view text) { return std::wstring(TrimBlanksView(text)); }

// A section's name without its brackets and the blanks inside them: the
// browser reads "[ Proxy ]" as "[Proxy]".
std::wstring_view SectionTitle(std::wstring_view name) {
    // Only one bracket is stripped at each end; "[ Proxy ]" becomes " Proxy ", then "Proxy". A
    // header without a closing bracket still yields its name.
    if (!name.empty() && name.front() == L'[') name.remove_prefix(1);
    if (!name.empty() && name.back() == L']') name.remove_suffix(1);
    return TrimBlanksView(name);
}

bool SameSection(std::wstring_view a, std::wstring_view b) { return EqualsIgnoringCase(SectionTitle(a), SectionTitle(b)); }

// The entry's line with a new value in place of the old one: the bytes before
// it (the key as the file spells it, the '=' and the blanks after it) and the
// blanks after it kept.
std::string LineWithValue(const CIniEntry& entry, std::wstring_view value) {
    // A line without '=' becomes its trimmed self plus "=" and the value: "Use HTTP" set to "1"
    // gives "Use HTTP=1". Any leading blanks of the line are dropped.
    if (!entry.has_separator) return std::string(TrimLine(entry.line)) + "=" + WideToUtf8(value);
    const std::string& line = entry.line;
    // The first '=' byte is the first '=' of the decoded text, because UTF-8 sequences never
    // contain byte 0x3D and byte-wise decoding maps one byte to one character. Example: "Use HTTP
    // = 0  " set to "1": start passes the blank after '=' to index 11, end stops at 12, giving
    // "Use HTTP = 1  ".
    size_t start = line.find('=') + 1;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    size_t end = line.size();
    while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    return line.substr(0, start) + WideToUtf8(value) + line.substr(end);
}

}  // namespace

CIniEntry CIniFile::EntryOfLine(std::string_view line, std::string_view lineEnd) {
    CIniEntry entry;
    entry.line = std::string(line);
    entry.line_end = std::string(lineEnd);
    // Decodes the trimmed line, so leading and trailing blanks, CRs and LFs never reach the key or
    // the value.
    const std::wstring text = DecodeLine(TrimLine(line));
    const size_t separator = text.find(L'=');
    entry.has_separator = separator != std::wstring::npos;
    // With no '=', substr(0, npos) makes the whole text the key and the value stays empty; an
    // empty line gives an empty key without a separator, which IsBlank treats as a blank line.
    entry.key = TrimBlanks(std::wstring_view(text).substr(0, separator));
    if (entry.has_separator) entry.value = TrimBlanks(std::wstring_view(text).substr(separator + 1));
    return entry;
}

bool IsIniValue(std::wstring_view value) {
    for (wchar_t c : value)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

void CIniFile::FromBytes(std::string_view bytes) {
    // The model is cleared first, so an empty input leaves no preamble, no sections and, after the
    // next line, no BOM flag.
    preamble.clear();
    sections.clear();
    utf8_bom = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    if (utf8_bom) bytes.remove_prefix(kUtf8Bom.size());
    while (!bytes.empty()) {
        // A line ends at CR LF, LF or a lone CR.
        const size_t end = bytes.find_first_of("\r\n");
        std::string_view line = bytes.substr(0, end);
        std::string_view lineEnd;
        if (end != std::string_view::npos) {
            // CR LF is taken as one two-byte line end. For "a\r\nb" the first line is "a" with
            // "\r\n", and "b" remains.
            lineEnd = bytes.substr(end, bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
            bytes.remove_prefix(end + lineEnd.size());
        } else {
            // The last line has no line end: its line_end stays empty, which ToBytes and
            // LastLineIsOpen rely on.
            bytes = {};
        }
        const std::string_view trimmed = TrimLine(line);
        // A line is a header whenever its trimmed text starts with '['; the rest of the line is
        // not checked. Lines before the first header go to the preamble, later non-header lines,
        // blank ones included, become entries.
        if (!trimmed.empty() && trimmed.front() == '[') {
            CIniSection section;
            section.name = DecodeLine(trimmed);
            section.line = std::string(line);
            section.line_end = std::string(lineEnd);
            sections.push_back(std::move(section));
        } else if (sections.empty()) {
            preamble.push_back({std::string(line), std::string(lineEnd)});
        } else {
            sections.back().entries.push_back(EntryOfLine(line, lineEnd));
        }
    }
}

std::string CIniFile::ToBytes() const {
    const std::string newLineEnd = NewLineEnd();
    std::string bytes(utf8_bom ? kUtf8Bom : std::string_view());
    // A line that ended the file without a line end gets one when lines follow it now.
    bool lineOpen = false;
    auto add = [&](const std::string& line, const std::string& lineEnd) {
        // A line that had no line end is no longer last once something follows it, so the line end
        // of added lines is put between them; the model itself is left unchanged.
        if (lineOpen) bytes += newLineEnd;
        bytes += line;
        bytes += lineEnd;
        lineOpen = lineEnd.empty();
    };
    for (const CIniLine& line : preamble) add(line.line, line.line_end);
    for (const CIniSection& section : sections) {
        add(section.line, section.line_end);
        for (const CIniEntry& entry : section.entries) add(entry.line, entry.line_end);
    }
    return bytes;
}

std::string CIniFile::NewLineEnd() const {
    // Returns the first non-empty line end in file order; a one-line file without a line end, or
    // an empty file, gets CR LF.
    auto known = [](const std::string& lineEnd) { return !lineEnd.empty(); };
    for (const CIniLine& line : preamble)
        if (known(line.line_end)) return line.line_end;
    for (const CIniSection& section : sections) {
        if (known(section.line_end)) return section.line_end;
        for (const CIniEntry& entry : section.entries)
            if (known(entry.line_end)) return entry.line_end;
    }
    return "\r\n";
}

// The last line of the file: the last entry of the last section, else that
// section's header, else the last preamble line; null for an empty file.
const std::string* CIniFile::LastLineEnd() const {
    if (!sections.empty()) {
        const CIniSection& last = sections.back();
        // A section without entries ends at its header line.
        return last.entries.empty() ? &last.line_end : &last.entries.back().line_end;
    }
    return preamble.empty() ? nullptr : &preamble.back().line_end;
}

bool CIniFile::LastLineIsOpen() const {
    const std::string* lineEnd = LastLineEnd();
    return lineEnd != nullptr && lineEnd->empty();
}

void CIniFile::OpenLastLine() {
    // Clears the line end of the file's last line (LastLineEnd); an empty file has no last line
    // and is left as it is.
    if (const std::string* lineEnd = LastLineEnd()) const_cast<std::string*>(lineEnd)->clear();
}

int CIniFile::Read(const std::wstring& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        // An unreadable file leaves an empty model without BOM.
        FromBytes({});
        return 0;
    }
    FromBytes(bytes);
    return 1;
}

int CIniFile::Write(const std::wstring& path) const { return ReplaceFileSafely(path, ToBytes()) ? 1 : 0; }

const CIniSection* CIniFile::FindSection(std::wstring_view name) const {
    for (const CIniSection& section : sections)
        if (SameSection(section.name, name)) return &section;
    return nullptr;
}

CIniSection* CIniFile::FindSection(std::wstring_view name) {
    return const_cast<CIniSection*>(std::as_const(*this).FindSection(name));
}

const CIniEntry* CIniFile::FindEntry(const CIniSection& section, std::wstring_view key) {
    for (const CIniEntry& entry : section.entries)
        if (!entry.IsBlank() && EqualsIgnoringCase(entry.key, key)) return &entry;
    return nullptr;
}

CIniEntry* CIniFile::FindEntry(CIniSection& section, std::wstring_view key) {
    return const_cast<CIniEntry*>(FindEntry(std::as_const(section), key));
}

// Unlike FindSection, this searches every section of the name in turn, so a key missing from the
// first "[Proxy]" is still found in a later one.
bool CIniFile::GetValue(std::wstring_view section, std::wstring_view key, std::wstring& value) const {
    value.clear();
    for (const CIniSection& candidate : sections) {
        if (!SameSection(candidate.name, section)) continue;
        for (const CIniEntry& entry : candidate.entries) {
            if (entry.IsBlank() || !EqualsIgnoringCase(entry.key, key)) continue;
            value = entry.value;
            return true;
        }
    }
    return false;
}

bool CIniFile::GetProxyInt(std::wstring_view key, int& value) const {
    value = 0;
    std::wstring text;
    if (!GetValue(kProxySection, key, text)) return false;
    size_t pos = text.find_first_not_of(L" \t");
    // A value of blanks only reads as 0 and still counts as present.
    if (pos == std::wstring::npos) return true;
    bool negative = false;
    if (text[pos] == L'-' || text[pos] == L'+') negative = text[pos++] == L'-';
    long long number = 0;
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos)
        if (number <= INT_MAX) number = number * 10 + (text[pos] - L'0');
    if (number > INT_MAX) number = INT_MAX;
    value = static_cast<int>(negative ? -number : number);
    return true;
}

bool CIniFile::SetValue(std::wstring_view sectionName, std::wstring_view key, std::wstring_view value) {
    // Refused before any lookup, so a refused value never adds its section.
    if (!IsIniValue(value)) return false;
    CIniSection* section = FindSection(sectionName);
    if (section == nullptr) section = &AddSection(sectionName);
    if (CIniEntry* entry = FindEntry(*section, key)) {
        // An equal value keeps the line's bytes, spacing and encoding untouched.
        if (entry->value == value) return true;
        entry->line = LineWithValue(*entry, value);
        // The line holds '=' now even when it had none before (LineWithValue appends it).
        entry->has_separator = true;
        entry->value = std::wstring(value);
        return true;
    }
    CIniEntry entry;
    entry.key = std::wstring(key);
    entry.value = std::wstring(value);
    entry.has_separator = true;
    // The added line has no blanks around '=' and spells the key as passed here.
    entry.line = WideToUtf8(key) + "=" + WideToUtf8(value);
    entry.line_end = NewLineEnd();
    AddEntry(*section, std::move(entry));
    return true;
}

void CIniFile::AddEntry(CIniSection& section, CIniEntry entry) {
    // After the section's last entry, before the blank lines that part it from the next.
    auto place = section.entries.end();
    while (place != section.entries.begin() && std::prev(place)->IsBlank()) --place;
    section.entries.insert(place, std::move(entry));
}

CIniSection& CIniFile::AddSection(std::wstring_view name) {
    CIniSection section;
    section.name = std::wstring(name);
    // The header is the name exactly as given, so callers pass it with brackets, as in "[Proxy]".
    section.line = WideToUtf8(name);
    section.line_end = NewLineEnd();
    sections.push_back(std::move(section));
    // The reference stays valid only until sections grows again.
    return sections.back();
}

bool CIniFile::RemoveEmptySection(std::wstring_view name) {
    CIniSection* section = FindSection(name);
    if (section == nullptr) return false;
    for (const CIniEntry& entry : section->entries)
        if (!entry.IsBlank()) return false;
    // FindSection returns a pointer into sections, so the difference from data() is the section's
    // index.
    sections.erase(sections.begin() + (section - sections.data()));
    return true;
}

bool CIniFile::RemoveValue(std::wstring_view sectionName, std::wstring_view key) {
    CIniSection* section = FindSection(sectionName);
    CIniEntry* entry = section ? FindEntry(*section, key) : nullptr;
    if (entry == nullptr) return false;
    // Only the first entry of the key is removed; later duplicates stay.
    section->entries.erase(section->entries.begin() + (entry - section->entries.data()));
    return true;
}

bool CIniFile::SetProxyInt(std::wstring_view key, int value) {
    return SetValue(kProxySection, key, std::to_wstring(value));
}

}  // namespace vx
