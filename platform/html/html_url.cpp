/*
 * Resolves the addresses a page names against its base, and turns file: addresses back into
 * Windows paths. ResolveUrl returns an address that is already absolute (a scheme, a drive or a
 * leading separator) as written. Any other address is joined to the base's folder, and a joined
 * drive or UNC path becomes a file: address with forward slashes. FilePathFromUrl reads that form
 * back into a path.
 */
#include "html/html_url.h"

#include "html/html_text.h"

namespace vx::html {
namespace {

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// "C:" followed by a separator or nothing.
bool StartsWithDrive(std::wstring_view text) {
    return text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == L':' && (text.size() == 2 || IsSeparator(text[2]));
}

bool IsUncPath(std::wstring_view text) { return text.size() >= 2 && text[0] == L'\\' && text[1] == L'\\'; }

// A scheme is at least two letters (one letter before a colon is a drive).
size_t SchemeLength(std::wstring_view url) {
    size_t i = 0;
    while (i < url.size() && (IsAsciiLetter(url[i]) || (i > 0 && (url[i] == L'+' || url[i] == L'-' || url[i] == L'.' ||
                                                                   (url[i] >= L'0' && url[i] <= L'9')))))
        ++i;
    return (i >= 2 && i < url.size() && url[i] == L':') ? i + 1 : 0;
}

std::wstring FileUrlFromPath(std::wstring_view path) {
    std::wstring url = IsUncPath(path) ? L"file:" : L"file:///";
    for (wchar_t c : path) url.push_back(c == L'\\' ? L'/' : c);
    return url;
}

}  // namespace

std::wstring ResolveUrl(std::wstring_view base, std::wstring_view url) {
    url = TrimSpace(url);
    if (url.empty() || base.empty() || SchemeLength(url) > 0 || StartsWithDrive(url) || IsSeparator(url[0]))
        return std::wstring(url);
    // The folder is the base up to and including its last separator. A base with no separator
    // keeps only its scheme ("res:page.htm" gives "res:"), and a base with neither gives an empty
    // folder, so the address stays as written.
    size_t cut = base.find_last_of(L"/\\");
    std::wstring_view folder;
    if (cut != std::wstring_view::npos) folder = base.substr(0, cut + 1);
    else folder = base.substr(0, SchemeLength(base));
    std::wstring joined(folder);
    joined.append(url);
    if (StartsWithDrive(joined) || IsUncPath(joined)) return FileUrlFromPath(joined);
    return joined;
}

bool FilePathFromUrl(std::wstring_view url, std::wstring& path) {
    path.clear();
    if (StartsWithDrive(url) || IsUncPath(url)) {
        path.assign(url);
        return true;
    }
    if (url.size() < 5 || !EqualsIgnoreCase(url.substr(0, 5), L"file:")) return false;
    std::wstring_view rest = url.substr(5);
    bool hasHost = rest.size() >= 2 && rest[0] == L'/' && rest[1] == L'/';
    if (hasHost) rest.remove_prefix(2);
    if (!rest.empty() && rest[0] == L'/' && StartsWithDrive(rest.substr(1))) {
        rest.remove_prefix(1);
        hasHost = false;
    }
    if (StartsWithDrive(rest)) hasHost = false;
    // A prefix with nothing after it names no file.
    if (rest.empty()) return false;
    if (hasHost) path = L"\\\\";
    for (size_t i = 0; i < rest.size(); ++i) {
        wchar_t c = rest[i];
        // Only %XX escapes of ASCII characters other than NUL are decoded, e.g. "%20" to a space.
        // Other escapes and incomplete ones stay as written.
        if (c == L'%' && i + 2 < rest.size() && HexDigitValue(rest[i + 1]) >= 0 && HexDigitValue(rest[i + 2]) >= 0) {
            int byte = HexDigitValue(rest[i + 1]) * 16 + HexDigitValue(rest[i + 2]);
            if (byte > 0 && byte < 0x80) {
                path.push_back(static_cast<wchar_t>(byte));
                i += 2;
                continue;
            }
        }
        path.push_back(c == L'/' ? L'\\' : c);
    }
    return true;
}

}  // namespace vx::html
