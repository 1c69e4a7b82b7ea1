/*
 * The template plug-in, built on the config-store plug-in base, with its identity and options
 * fixing how the base describes and drives it. ApplyConfig loads the given XML into the shared
 * store, compares the wanted text with the registry's, writes it and returns a backup
 * configuration holding the old text. DetectCurrentSettings fills a store from the registry,
 * NewPage gives the store to the page, and Summary formats it.
 */
#include "template_plugin.h"

#include <string>

#include "plugin_sdk/apply_result.h"
#include "plugin_sdk/plugin_language.h"
#include "template_page.h"
#include "template_settings.h"
#include "template_system.h"

namespace vx {

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{CED6FBB8-DE22-4449-B207-1C74420F2405}",
    .name = L"Template",
    .runsAsSystem = false,
    .order = 900,
    .configOrder = 100,
    .configName = L"Template",
    .type = kTypeOther,
    .canApply = true,
    .canDetect = true,
};

// The kit's switches (plugin_sdk/page_plugin.h), each at its default here: a
// plug-in names only those it changes, or gives none.
constexpr PluginOptions kPluginOptions{
    .setConfigAnswer = SetConfigAnswer::kExchangeResult,
    .savePageBeforeWrite = false,
    .hasSummary = true,
};

CPluginTemplate::CPluginTemplate() : CConfigStorePlugin(kPluginIdentity, kPluginOptions) {}

std::unique_ptr<CConfigPage> CPluginTemplate::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

const wchar_t* CPluginTemplate::ApplyConfig(const wchar_t* xml) {
    LoadSettings(xml);
    // With the change switched off, nothing is read or written and no result text is returned.
    if (store.GetInt(kTemplateChangePath) == 0) return nullptr;
    std::wstring before;
    ReadTemplateText(before);
    const std::wstring text = store.GetString(kTemplateTextPath);
    // Equal text means no write and no backup, so applying the same target twice returns nothing
    // the second time.
    if (text == before) return nullptr;
    if (!WriteTemplateText(text)) {
        std::wstring errors;
        AddApplyMessage(errors, L"TEXT_NOT_WRITTEN", kTemplateKey);
        // Only the error part of the result is filled: nothing was written, so there is nothing to
        // back up.
        return BuildApplyResult(errors, L"", L"");
    }
    // The backup is a configuration of its own: applied later, it switches the change on and sets
    // the text read before, which is empty when ReadTemplateText found none.
    CConfigStore backup;
    backup.SetInt(kTemplateChangePath, 1);
    backup.SetString(kTemplateTextPath, before);
    return BuildApplyResult(L"", L"", backup.ToXml());
}

bool CPluginTemplate::DetectCurrentSettings(CConfigStore& settings) {
    // Reset comes first, so a failed read leaves the settings empty rather than holding earlier
    // values.
    settings.Reset();
    std::wstring text;
    if (!ReadTemplateText(text)) return false;
    settings.SetInt(kTemplateChangePath, 1);
    settings.SetString(kTemplateTextPath, text);
    return true;
}

std::wstring CPluginTemplate::Summary() { return FormatTemplateSummary(store); }

}  // namespace vx
