/*
 * Reads and writes the hosts file as text while keeping its encoding. Decode picks the encoding
 * from a leading mark, then from a UTF-16 guess, and otherwise uses the ANSI code page; it records
 * that encoding in HostsFileText. Writers pass the encoding back, so Encode reproduces the same
 * mark and byte order before ReplaceFileSafely stores the bytes. ReadHostsFile parses the decoded
 * text into entries. WriteHostsFile formats a header and entries, and RestoreHostsFile writes a
 * header followed by text kept from earlier.
 */
#include "hosts_file.h"

#include <windows.h>

#include "file/file_io.h"
#include "hosts_format.h"
#include "text/text_encoding.h"

namespace vx {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::wstring& text) {
    // An odd byte count cannot form whole 16-bit units, so the text is refused instead of losing
    // its last byte.
    if (bytes.size() % 2 != 0) return false;
    text.resize(bytes.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        auto first = static_cast<unsigned char>(bytes[2 * i]);
        auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        // The bytes 0x41 0x00 give U+0041 when little-endian and U+4100 when big-endian.
        text[i] = static_cast<wchar_t>(bigEndian ? (first << 8) | second : first | (second << 8));
    }
    return true;
}

std::string EncodeUtf16(std::wstring_view text, bool bigEndian) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (wchar_t c : text) {
        char low = static_cast<char>(c & 0xFF), high = static_cast<char>((c >> 8) & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Whether bytes without a mark are UTF-16 in that byte order: an even count,
// no NUL character, and the high byte of at least half of the characters 0.
bool LooksLikeUtf16(std::string_view bytes, bool bigEndian) {
    // "a\0b\0" read little-endian has a zero high byte in both of its characters and passes; read
    // big-endian it has none and fails. A character whose two bytes are both zero rules UTF-16
    // out.
    if (bytes.empty() || bytes.size() % 2 != 0) return false;
    size_t ascii = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const char high = bytes[bigEndian ? i : i + 1], low = bytes[bigEndian ? i + 1 : i];
        if (high == 0 && low == 0) return false;
        if (high == 0) ++ascii;
    }
    return ascii * 2 >= bytes.size() / 2;
}

bool Decode(std::string_view bytes, HostsFileText& file) {
    if (bytes.starts_with(kUtf16LeMark)) {
        file.encoding = HostsEncoding::kUtf16Le;
        return DecodeUtf16(bytes.substr(kUtf16LeMark.size()), false, file.text);
    }
    if (bytes.starts_with(kUtf16BeMark)) {
        file.encoding = HostsEncoding::kUtf16Be;
        return DecodeUtf16(bytes.substr(kUtf16BeMark.size()), true, file.text);
    }
    if (bytes.starts_with(kUtf8Mark)) {
        file.encoding = HostsEncoding::kUtf8;
        return DecodeBytes(CP_UTF8, bytes.substr(kUtf8Mark.size()), file.text, true);
    }
    // Little-endian is tried first, so bytes that pass both guesses, such as "a\0\0b", count as
    // little-endian. Bytes that pass neither fall through to the ANSI code page.
    for (bool bigEndian : {false, true}) {
        if (!LooksLikeUtf16(bytes, bigEndian)) continue;
        file.encoding = bigEndian ? HostsEncoding::kUtf16BeUnmarked : HostsEncoding::kUtf16LeUnmarked;
        return DecodeUtf16(bytes, bigEndian, file.text);
    }
    file.encoding = HostsEncoding::kAnsi;
    return DecodeBytes(CP_ACP, bytes, file.text, false);
}

// False when the text does not go into the encoding at all.
bool Encode(std::wstring_view text, HostsEncoding encoding, std::string& bytes) {
    switch (encoding) {
    case HostsEncoding::kUtf16Le: bytes = std::string(kUtf16LeMark) + EncodeUtf16(text, false); return true;
    case HostsEncoding::kUtf16Be: bytes = std::string(kUtf16BeMark) + EncodeUtf16(text, true); return true;
    case HostsEncoding::kUtf16LeUnmarked: bytes = EncodeUtf16(text, false); return true;
    case HostsEncoding::kUtf16BeUnmarked: bytes = EncodeUtf16(text, true); return true;
    case HostsEncoding::kUtf8: bytes = std::string(kUtf8Mark) + EncodeText(CP_UTF8, text); break;
    case HostsEncoding::kAnsi: bytes = EncodeText(CP_ACP, text); break;
    }
    // For UTF-8 and ANSI, non-empty text that produces no bytes beyond the mark counts as a failed
    // conversion. Empty text always succeeds, and the UTF-16 cases have already returned true.
    return bytes.size() > (encoding == HostsEncoding::kUtf8 ? kUtf8Mark.size() : 0) || text.empty();
}

bool WriteText(const std::wstring& path, std::wstring_view text, HostsEncoding encoding) {
    std::string bytes;
    // Nothing is written when encoding fails.
    return Encode(text, encoding, bytes) && ReplaceFileSafely(path, bytes);
}

}  // namespace

bool ReadHostsText(const std::wstring& path, HostsFileText& file) {
    std::string bytes;
    return ReadFileBytes(path, bytes) && Decode(bytes, file);
}

bool ReadHostsFile(const std::wstring& path, HostList& hosts) {
    // The list is cleared first, so a failed read leaves it empty. A file that parses to no
    // entries also returns false.
    hosts.clear();
    HostsFileText file;
    if (!ReadHostsText(path, file)) return false;
    hosts = ParseHostsEntries(file.text);
    return !hosts.empty();
}

bool WriteHostsFile(const std::wstring& path, std::wstring_view header, const HostList& hosts,
                    HostsEncoding encoding) {
    return WriteText(path, FormatHostsText(header, hosts), encoding);
}

bool RestoreHostsFile(const std::wstring& path, std::wstring_view header, std::wstring_view replacedText,
                      HostsEncoding encoding) {
    // The header and the kept text are joined as they are, with no line end added between them.
    return WriteText(path, std::wstring(header) + std::wstring(replacedText), encoding);
}

}  // namespace vx
