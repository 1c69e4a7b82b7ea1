/*
 * Builds the summary as an HTML table with one row: the translated label, then the stored scheme
 * name.
 */
#include "power_settings.h"

#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"

namespace vx {

std::wstring FormatPowerSummary(const CConfigStore& settings) {
    std::wstring html = kHtmlTableStart;
    html += HtmlBoldLabelRow(Translate(L"ACTIVE_POWER_SCHEME"), settings.GetString(kPowerSchemeNamePath));
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
