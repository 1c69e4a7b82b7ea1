#include "profile_shortcut_file.h"

#include <windows.h>

#include "command_line.h"
#include "text/text_encoding.h"

namespace vx {
namespace {

enum class TextForm { Unmarked, Utf8, Utf16Le, Utf16Be };

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

// The form of the bytes, their mark taken off; false when they are no text
// of any form a shortcut is saved in.
bool TakeForm(std::string_view& bytes, TextForm& form) {
    const struct {
        std::string_view mark;
        TextForm form;
    } marks[] = {{"\xEF\xBB\xBF", TextForm::Utf8}, {"\xFF\xFE", TextForm::Utf16Le}, {"\xFE\xFF", TextForm::Utf16Be}};
    for (const auto& [mark, marked] : marks) {
        if (!StartsWith(bytes, mark)) continue;
        bytes.remove_prefix(mark.size());
        form = marked;
        return true;
    }
    form = TextForm::Unmarked;
    if (bytes.find('\0') == std::string_view::npos) return true;
    // UTF-16 without its mark: the line begins with a character of the
    // common ones, whose other byte is 0.
    if (bytes.size() < 2 || (bytes[0] == 0) == (bytes[1] == 0)) return false;
    form = bytes[1] == 0 ? TextForm::Utf16Le : TextForm::Utf16Be;
    return true;
}

wchar_t Utf16Unit(std::string_view bytes, size_t at, TextForm form) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<wchar_t>(form == TextForm::Utf16Le ? first | second << 8 : first << 8 | second);
}

// The bytes of the first line, without its line end.
std::string_view FirstLine(std::string_view bytes, TextForm form) {
    if (form != TextForm::Utf16Le && form != TextForm::Utf16Be)
        return bytes.substr(0, std::min(bytes.find_first_of("\r\n"), bytes.size()));
    size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const wchar_t unit = Utf16Unit(bytes, at, form);
        if (unit == L'\r' || unit == L'\n') break;
    }
    return bytes.substr(0, at);
}

bool Decode(std::string_view bytes, TextForm form, std::wstring& text) {
    switch (form) {
    case TextForm::Utf8: return DecodeBytes(CP_UTF8, bytes, text, true);
    case TextForm::Unmarked:
        // Editors save UTF-8 without a mark too; what is no valid UTF-8 is the ANSI code page.
        return DecodeBytes(CP_UTF8, bytes, text, true) || DecodeBytes(CP_ACP, bytes, text, false);
    case TextForm::Utf16Le:
    case TextForm::Utf16Be: break;
    }
    text.clear();
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) text += Utf16Unit(bytes, at, form);
    return true;
}

}  // namespace

std::string ProfileShortcutText(const std::wstring& profileName) {
    const std::wstring line = L"-apply " + QuoteSwitchValue(profileName);
    std::string text;
    // A name that the ANSI code page cannot hold goes in UTF-8 after a
    // byte-order mark, so that it is read back whole.
    if (!EncodeTextExactly(CP_ACP, line, text)) text = "\xEF\xBB\xBF" + WideToUtf8(line);
    if (text.size() > kMaxShortcutBytes) text.clear();
    return text;
}

bool ReadShortcutLine(std::string_view bytes, std::wstring& line) {
    TextForm form;
    if (!TakeForm(bytes, form)) return false;
    const std::string_view first = FirstLine(bytes, form);
    // A line that runs on past the longest one written was not written whole.
    if (first.empty() || first.size() > kMaxShortcutBytes) return false;
    if (!Decode(first, form, line) || line.find(L'\0') != std::wstring::npos) return false;
    CCommandLine parsed;
    std::wstring apply;
    return parsed.Parse(line) && parsed.GetValue(L"apply", apply) && !HasUnclosedQuote(line);
}

}  // namespace vx
