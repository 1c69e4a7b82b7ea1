/*
 * Encodes and decodes one line of the plug-in's call log. FormatLogLine escapes backslash, tab, CR
 * and LF in each field, joins the fields with tabs, adds a closing LF and converts to UTF-8.
 * ParseLogLine reverses this for a line given without its LF.
 */
#include "test_plugin_log.h"

#include "text/text_encoding.h"

namespace vx::testing {

std::string FormatLogLine(const std::vector<std::wstring>& fields) {
    std::wstring line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += L'\t';
        for (wchar_t c : fields[i]) {
            switch (c) {
            case L'\\': line += L"\\\\"; break;
            case L'\t': line += L"\\t"; break;
            case L'\r': line += L"\\r"; break;
            case L'\n': line += L"\\n"; break;
            default: line += c;
            }
        }
    }
    line += L'\n';
    return WideToUtf8(line);
}

std::vector<std::wstring> ParseLogLine(std::string_view line) {
    std::wstring text = Utf8ToWide(line);
    // Starts with one field, so an empty line gives one empty field and "a\tb" gives two.
    std::vector<std::wstring> fields(1);
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\t') {
            fields.emplace_back();
        } else if (c == L'\\' && i + 1 < text.size()) {
            wchar_t escaped = text[++i];
            fields.back() += escaped == L't' ? L'\t' : escaped == L'r' ? L'\r' : escaped == L'n' ? L'\n' : escaped;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace vx::testing
