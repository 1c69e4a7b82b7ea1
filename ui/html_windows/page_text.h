#pragma once
// Texts that go into the skin's pages: HTML escaping, placeholder filling,
// CSS strings for url() and selectors, and reading a page file.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

// The text as UTF-8 with &, <, >, " and ' written as character references,
// so that it shows literally in element text and in quoted attribute values.
std::string EscapeHtml(std::wstring_view text);
std::string EscapeHtml(std::string_view utf8);

// A placeholder ("$NAME") and the UTF-8 text that replaces it.
using Placeholder = std::pair<std::string, std::string>;

// Replaces every placeholder of the list in one pass over the page: where two
// placeholders start at the same place the longer one wins ($APPLY_PROFILE_TIP
// before $APPLY_PROFILE), and inserted texts are never searched again.
std::string FillPlaceholders(std::string_view page, const std::vector<Placeholder>& placeholders);

// The text as a double-quoted CSS string: quotes, backslashes and line breaks
// escaped, so that a Windows path or a name with quotes stays one value.
std::wstring CssString(std::wstring_view text);

// "tag[attribute="value"]" with the value as a CSS string.
std::wstring AttributeSelector(std::wstring_view tag, std::wstring_view attribute, std::wstring_view value);

// The whole file, read from the folder (which ends with a backslash).
bool ReadPageFile(const std::wstring& folder, const wchar_t* fileName, std::string& bytes);

// The bytes of an HTML resource (type 23) of the program; empty when it is missing.
std::string ReadHtmlResource(unsigned int resourceId);

// "contrast-screen" while the system's high-contrast mode is on, else "screen".
const wchar_t* CurrentMediaType();

}  // namespace vx
