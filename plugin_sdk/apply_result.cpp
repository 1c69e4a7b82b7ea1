#include "apply_result.h"

#include "xml/xml_node.h"
#include "xml/xml_writer.h"

namespace vx {
namespace {

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsNameChar(wchar_t c) { return c != L'>' && c != L'/' && !IsSpace(c); }

// The position just after the '>' that closes the start tag at the front of
// the text (quoted attribute values may hold '>'); npos when it is not closed.
size_t StartTagEnd(std::wstring_view text) {
    wchar_t quote = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == L'"' || c == L'\'') {
            quote = c;
        } else if (c == L'>') {
            return i + 1;
        }
    }
    return std::wstring_view::npos;
}

// The content of the root element: what lies between its start tag and its end
// tag. A text that does not start with an element is taken whole.
std::wstring_view RootContent(std::wstring_view backup) {
    if (backup.size() < 2 || backup[0] != L'<' || !IsNameChar(backup[1]) || backup[1] == L'?' || backup[1] == L'!')
        return backup;
    size_t nameEnd = 1;
    while (nameEnd < backup.size() && IsNameChar(backup[nameEnd])) ++nameEnd;
    std::wstring_view rootName = backup.substr(1, nameEnd - 1);

    size_t contentStart = StartTagEnd(backup);
    if (contentStart == std::wstring_view::npos) return backup;
    if (backup[contentStart - 2] == L'/') return {};

    std::wstring_view content = backup.substr(contentStart);
    size_t endTag = content.rfind(L"</");
    if (endTag != std::wstring_view::npos && content.back() == L'>') {
        std::wstring_view endName = Trim(content.substr(endTag + 2, content.size() - endTag - 3));
        if (xml::NamesEqual(endName, rootName)) content = content.substr(0, endTag);
    }
    return content;
}

}  // namespace

void AddApplyMessage(std::wstring& messages, std::wstring_view key, std::wstring_view subject) {
    if (!messages.empty()) messages += L"\r\n";
    messages += key;
    if (subject.empty()) return;
    messages += L'\t';
    for (wchar_t c : subject) messages += (c < 0x20 || (c >= 0x7F && c <= 0x9F)) ? L' ' : c;
}

std::wstring WrapApplyResult(std::wstring_view errors, std::wstring_view warnings, std::wstring_view backup) {
    std::wstring result = L"<plugin>\r\n<errors>";
    result += xml::EscapeText(errors);
    result += L"</errors>\r\n<warnings>";
    result += xml::EscapeText(warnings);
    result += L"</warnings>\r\n<backup>";
    result += RootContent(Trim(backup));
    result += L"</backup></plugin>";
    return result;
}

}  // namespace vx
