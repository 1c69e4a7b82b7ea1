#include "power_settings.h"

#include "plugin_language.h"
#include "summary_html.h"

namespace vx {

std::wstring FormatPowerSummary(const CConfigStore& settings) {
    std::wstring html = kHtmlTableStart;
    html += HtmlCaptionRow(Translate(L"CONFIG_NAME"));
    html += L"<tr><td><b>" + HtmlEscape(Translate(L"POWER_SCHEME")) + L"</b></td><td>" +
            HtmlEscape(settings.GetString(kPowerSchemeNamePath)) + L"</td></tr>";
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
