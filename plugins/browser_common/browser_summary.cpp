/*
 * Builds the HTML pieces that the browser plug-ins' summaries share: a GENERAL table and a row of
 * proxy exceptions.
 */
#include "browser_summary.h"

#include "browser_paths.h"
#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"

namespace vx {

std::wstring GeneralSummaryTable(const CConfigStore& settings) {
    const std::wstring homePage = settings.GetString(kGeneralHomePage);
    // An empty home page gives no table at all, not an empty one.
    if (homePage.empty()) return {};
    std::wstring html = kHtmlTableStart;
    html += HtmlCaptionRow(Translate(L"GENERAL"));
    html += HtmlDataRow(Translate(L"HOME_PAGE"), homePage);
    html += kHtmlTableEndBeforeNext;
    return html;
}

std::wstring ProxyExceptionsRow(const std::vector<std::wstring>& entries) {
    if (entries.empty()) return {};
    std::wstring lines;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) lines += L"<br/>";
        lines += EscapeHtmlText(entries[i]);
    }
    // The caption and the entries are escaped, while the <br/> joins are added after escaping so
    // that they stay markup.
    return L"<tr><td>" + EscapeHtmlText(Translate(L"PROXY_EXCEPTIONS")) + L"</td><td>" + lines + L"</td></tr>";
}

}  // namespace vx
