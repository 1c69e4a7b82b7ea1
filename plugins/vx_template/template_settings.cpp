/*
 * Builds the plug-in's HTML summary: a table whose caption is the translated configuration name
 * and whose one bold-labelled row holds the configured text.
 */
#include "template_settings.h"

#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"

namespace vx {

std::wstring FormatTemplateSummary(const CConfigStore& settings) {
    std::wstring html = kHtmlTableStart;
    html += HtmlCaptionRow(Translate(L"CONFIG_NAME"));
    html += HtmlBoldLabelRow(Translate(L"TEXT"), settings.GetString(kTemplateTextPath));
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
