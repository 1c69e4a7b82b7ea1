#pragma once
// Pieces of the configuration summary, the HTML fragment that GetConfigInfo
// returns for the main program's current-configuration view. Labels and values
// are escaped where they are inserted.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr wchar_t kHtmlTableStart[] = L"<table cellspacing=\"0\" cellspacing=\"0\">";
inline constexpr wchar_t kHtmlTableEnd[] = L"</table>";
// Closes one table of a summary that has another after it.
inline constexpr wchar_t kHtmlTableEndBeforeNext[] = L"</table><br/><br/>";

// The text with &, <, > and " written as HTML entities.
std::wstring EscapeHtmlText(std::wstring_view text);

// "<tr><th colspan='2'>" followed by the text, and the text followed by
// "</th></tr>": the two halves of a caption row, the text taken as it is.
std::wstring HtmlBeginCaptionRow(std::wstring_view text);
std::wstring HtmlEndCaptionRow(std::wstring_view text);
// A caption row showing the caption (the view heads each summary with the
// plug-in's name already: a caption names a part of it).
std::wstring HtmlCaptionRow(std::wstring_view caption);
// A two-column row: label, value; nothing when the value is empty (nothing
// was detected), so that no label stands without a value.
std::wstring HtmlDataRow(std::wstring_view label, std::wstring_view value);
// The same with the label in bold (the single-form plug-ins' summaries).
std::wstring HtmlBoldLabelRow(std::wstring_view label, std::wstring_view value);
// The heading row of a list (<th> cells) and one row per entry (<td> cells).
std::wstring HtmlHeadingRow(std::initializer_list<std::wstring_view> cells);
std::wstring HtmlEntryRow(std::initializer_list<std::wstring_view> cells);
// The heading row of a list whose headings are known only at run time.
std::wstring HtmlHeadingRow(const std::vector<std::wstring>& cells);
// Shown in place of a list's table when the list has no entry, aligned as
// the rest of the view.
std::wstring HtmlNoEntries(std::wstring_view text);

}  // namespace vx
