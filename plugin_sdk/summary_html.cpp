/*
 * Builds the rows of the configuration summary as HTML strings. Every label, value and cell passes
 * through EscapeHtmlText, except the text given to the two caption halves. The caption, data and
 * list rows all come from the Row template or from literal markup, and an empty value makes a data
 * row vanish.
 */
#include "summary_html.h"

namespace vx {
namespace {

// Cells is any range whose elements convert to wstring_view, so the initializer list of views and
// the vector of owned strings share this loop; an empty range gives "<tr></tr>".
template <class Cells>
std::wstring Row(const wchar_t* cellTag, const Cells& cells) {
    std::wstring row = L"<tr>";
    for (std::wstring_view cell : cells) {
        row += L'<';
        row += cellTag;
        row += L'>';
        row += EscapeHtmlText(cell);
        row += L"</";
        row += cellTag;
        row += L'>';
    }
    row += L"</tr>";
    return row;
}

}  // namespace

std::wstring EscapeHtmlText(std::wstring_view text) {
    std::wstring out;
    // Reserves the input's length, because the output is at least that long and grows by each
    // entity.
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        // Single quotes pass through unchanged.
        case L'"': out += L"&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::wstring HtmlBeginCaptionRow(std::wstring_view text) { return L"<tr><th colspan='2'>" + std::wstring(text); }

std::wstring HtmlEndCaptionRow(std::wstring_view text) { return std::wstring(text) + L"</th></tr>"; }

std::wstring HtmlCaptionRow(std::wstring_view caption) {
    // The caption is escaped once here, because the halves insert their text as it is; callers
    // that build a caption from the halves must escape it themselves.
    return HtmlEndCaptionRow(HtmlBeginCaptionRow(EscapeHtmlText(caption)));
}

std::wstring HtmlDataRow(std::wstring_view label, std::wstring_view value) {
    // Only the value is tested for emptiness, so an empty label with a value still makes a row.
    return value.empty() ? std::wstring() : HtmlEntryRow({label, value});
}

std::wstring HtmlBoldLabelRow(std::wstring_view label, std::wstring_view value) {
    if (value.empty()) return {};
    return L"<tr><td><b>" + EscapeHtmlText(label) + L"</b></td><td>" + EscapeHtmlText(value) + L"</td></tr>";
}

std::wstring HtmlHeadingRow(std::initializer_list<std::wstring_view> cells) { return Row(L"th", cells); }

std::wstring HtmlHeadingRow(const std::vector<std::wstring>& cells) { return Row(L"th", cells); }

std::wstring HtmlEntryRow(std::initializer_list<std::wstring_view> cells) { return Row(L"td", cells); }

std::wstring HtmlNoEntries(std::wstring_view text) { return L"<div>" + EscapeHtmlText(text) + L"</div>"; }

}  // namespace vx
