/*
 * Turns the records a backup keeps into blank-separated lines of escaped fields under numbered
 * store paths, and reads them back in number order. Escaping keeps blanks out of every field and
 * leaves no field empty, so a line splits back into exactly the fields stored.
 */
#include "original_lines.h"

#include "text/text_encoding.h"

namespace vx {
namespace {

constexpr wchar_t kRecordPath[] = L"original/line";
// An empty field, so that no field is blank (and a record never begins or ends with a blank).
constexpr char kEmptyField[] = "-";

// Numbering starts at 1: original/line1, original/line2, and so on.
std::wstring RecordPath(size_t number) { return kRecordPath + std::to_wstring(number); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EscapeRecordField(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // An empty field is written as "-", which is why a literal '-' is always escaped.
    if (bytes.empty()) return kEmptyField;
    std::string out;
    for (char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Blanks, control bytes, bytes from 0x7F up, '%' and '-' become %XX in uppercase hex; for
        // example "a b" gives "a%20b".
        if (byte > ' ' && byte < 0x7F && c != '%' && c != '-') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string UnescapeRecordField(std::string_view text) {
    // Only a field that is exactly "-" decodes to empty; "%2D" decodes to a literal dash.
    if (text == kEmptyField) return {};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' decodes only when two hex digits follow it; otherwise it is copied as written, so
        // "%4" stays "%4" and "%G1" stays "%G1", while "%41" gives "A".
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

void StoreOriginalRecords(CConfigStore& store, const std::vector<OriginalRecord>& records) {
    size_t number = 1;
    while (store.Values().count(RecordPath(number))) ++number;
    for (const OriginalRecord& record : records) {
        std::string text;
        for (size_t i = 0; i < record.size(); ++i) {
            if (i > 0) text += ' ';
            text += EscapeRecordField(record[i]);
        }
        store.SetString(RecordPath(number++), Utf8ToWide(text));
    }
}

std::vector<OriginalRecord> OriginalRecords(const CConfigStore& store) {
    std::vector<OriginalRecord> records;
    // Reading stops at the first missing number, so records after a gap are not returned.
    for (size_t number = 1;; ++number) {
        auto found = store.Values().find(RecordPath(number));
        if (found == store.Values().end()) break;
        const std::string text = WideToUtf8(found->second);
        OriginalRecord record;
        size_t start = 0;
        // Splits at every blank; the text after the last blank is always one more field, so each
        // record has at least one field.
        for (size_t blank; (blank = text.find(' ', start)) != std::string::npos; start = blank + 1)
            record.push_back(UnescapeRecordField(std::string_view(text).substr(start, blank - start)));
        record.push_back(UnescapeRecordField(std::string_view(text).substr(start)));
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace vx
