#pragma once
// Conversions between UTF-16 and byte encodings, wrapped once over
// MultiByteToWideChar / WideCharToMultiByte.
#include <string>
#include <string_view>

namespace vx {

// Decodes bytes of the given code page. With strict set, bytes that are not
// valid in the code page make the call fail; otherwise they are replaced.
bool DecodeBytes(unsigned codePage, std::string_view bytes, std::wstring& out, bool strict);
std::string EncodeText(unsigned codePage, std::wstring_view text);
// Encodes in a code page of the system (not UTF-8) only when every character
// has its own byte or bytes there; false when one would be replaced or
// changed into a look-alike.
bool EncodeTextExactly(unsigned codePage, std::wstring_view text, std::string& out);

std::wstring Utf8ToWide(std::string_view utf8);

// Appends a Unicode code point as UTF-16; false (nothing appended) for 0, a
// surrogate or a value beyond U+10FFFF.
bool AppendCodePoint(unsigned long codePoint, std::wstring& out);
std::string WideToUtf8(std::wstring_view text);

}  // namespace vx
