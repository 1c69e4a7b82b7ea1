#pragma once
// The summary row of the single-form plug-ins (default applications, display,
// power, ...): a bold label beside its value.
#include <string>
#include <string_view>

namespace vx {

// "<tr><td><b>label</b></td><td>value</td></tr>", both escaped.
std::wstring HtmlBoldLabelRow(std::wstring_view label, std::wstring_view value);

}  // namespace vx
