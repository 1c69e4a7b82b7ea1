/*
 * Builds one HTML table row: the escaped label in bold, then the escaped value.
 */
#include "bold_label_row.h"

#include "summary_html.h"

namespace vx {

std::wstring HtmlBoldLabelRow(std::wstring_view label, std::wstring_view value) {
    return L"<tr><td><b>" + HtmlEscape(label) + L"</b></td><td>" + HtmlEscape(value) + L"</td></tr>";
}

}  // namespace vx
