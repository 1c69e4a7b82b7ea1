/*
 * Holds the text helpers for pages: HTML escaping, filling $ placeholders, quoting for CSS
 * selectors, reading page files and HTML resources, and a media type that follows the system's
 * high-contrast setting.
 */
#include "page_text.h"

#include <windows.h>

#include "file/file_io.h"
#include "text/text_encoding.h"
#include "wtl/module.h"

namespace vx {

std::string EscapeHtml(std::wstring_view text) { return EscapeHtml(std::string_view(WideToUtf8(text))); }

std::string EscapeHtml(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Works byte by byte; UTF-8 continuation bytes never equal these characters, so multi-byte
    // text passes unchanged.
    for (char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // Both quote kinds are escaped, so the result can stand inside an attribute value
            // quoted either way.
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::string FillPlaceholders(std::string_view page, const std::vector<Placeholder>& placeholders) {
    std::string out;
    out.reserve(page.size());
    size_t pos = 0;
    while (pos < page.size()) {
        const size_t dollar = page.find('$', pos);
        if (dollar == std::string_view::npos) break;
        out.append(page.substr(pos, dollar - pos));
        const Placeholder* best = nullptr;
        for (const Placeholder& each : placeholders)
            if (page.compare(dollar, each.first.size(), each.first) == 0 &&
                (!best || each.first.size() > best->first.size()))
                best = &each;
        if (best) {
            // The inserted value is not scanned again, so a "$" inside it stays as written.
            out += best->second;
            pos = dollar + best->first.size();
        } else {
            // A dollar with no matching placeholder is kept, and scanning goes on after it.
            out.push_back('$');
            pos = dollar + 1;
        }
    }
    // Appends the rest after the last dollar; min keeps the offset in range when the loop stopped
    // at the end.
    out.append(page.substr(std::min(pos, page.size())));
    return out;
}

std::wstring CssString(std::wstring_view text) {
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            out.push_back(L'\\');
            out.push_back(c);
        } else if (c == L'\n' || c == L'\r' || c == L'\f') {
            // Line breaks become CSS hex escapes whose trailing space ends the escape; e.g. a
            // newline becomes \a followed by a space.
            out += c == L'\n' ? L"\\a " : (c == L'\r' ? L"\\d " : L"\\c ");
        } else {
            out.push_back(c);
        }
    }
    out.push_back(L'"');
    return out;
}

// e.g. ("option", "value", "12") gives option[value="12"], the value quoted and escaped by
// CssString.
std::wstring AttributeSelector(std::wstring_view tag, std::wstring_view attribute, std::wstring_view value) {
    std::wstring selector(tag);
    selector += L"[";
    selector += attribute;
    selector += L"=";
    selector += CssString(value);
    selector += L"]";
    return selector;
}

bool ReadPageFile(const std::wstring& folder, const wchar_t* fileName, std::string& bytes) {
    return ReadFileBytes(folder + fileName, bytes);
}

std::string ReadHtmlResource(unsigned int resourceId) {
    HMODULE module = win::ThisModule();
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(23));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // An empty string stands for every failure: no resource, no load or no data.
    return data ? std::string(static_cast<const char*>(data), SizeofResource(module, found)) : std::string();
}

const wchar_t* CurrentMediaType() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    const bool on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                    (contrast.dwFlags & HCF_HIGHCONTRASTON);
    // The page's style sheets can tell high contrast from normal display by this media type.
    return on ? L"contrast-screen" : L"screen";
}

}  // namespace vx
