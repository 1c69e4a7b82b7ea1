#include "template_plugin.h"

#include <string>

#include "plugin_sdk/apply_result.h"
#include "plugin_sdk/plugin_language.h"
#include "template_page.h"
#include "template_settings.h"
#include "template_system.h"

namespace vx {

CPluginTemplate::CPluginTemplate() {
    pid = L"{CED6FBB8-DE22-4449-B207-1C74420F2405}";
    name = L"Template";
    run_as = 0;
    order = 900;
    config_order = 100;
    config_name = L"Template";
    type = kTypeOther;
    can_apply = 1;
    can_detect = 1;
}

std::unique_ptr<CConfigPage> CPluginTemplate::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

const wchar_t* CPluginTemplate::ApplyConfig(const wchar_t* xml) {
    LoadSettings(xml);
    if (store.GetInt(kTemplateChangePath) == 0) return nullptr;
    std::wstring before;
    ReadTemplateText(before);
    const std::wstring text = store.GetString(kTemplateTextPath);
    if (text == before) return nullptr;
    if (!WriteTemplateText(text)) {
        std::wstring errors;
        AddApplyMessage(errors, L"TEXT_NOT_WRITTEN", kTemplateKey);
        return BuildApplyResult(errors, L"", L"");
    }
    CConfigStore backup;
    backup.SetInt(kTemplateChangePath, 1);
    backup.SetString(kTemplateTextPath, before);
    return BuildApplyResult(L"", L"", backup.ToXml());
}

const wchar_t* CPluginTemplate::DetectConfig() {
    store.Reset();
    std::wstring text;
    if (!ReadTemplateText(text)) return SetDetectResult(L"", L"", L"");
    store.SetInt(kTemplateChangePath, 1);
    store.SetString(kTemplateTextPath, text);
    return SetDetectResult(L"", L"", store.ToXml());
}

const wchar_t* CPluginTemplate::GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) {
    InitLanguage(module, languageId);
    LoadSettings(xml);
    return SetInfoHtml(FormatTemplateSummary(store));
}

}  // namespace vx
