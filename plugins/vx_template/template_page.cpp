/*
 * Builds the template plug-in's page over a store it holds by reference, so the store must outlive
 * the page. ExchangeControls moves the check box and the edit text to or from the store's two
 * paths, in the direction that save gives.
 */
#include "template_page.h"

#include "plugin_sdk/plugin_language.h"
#include "template_resources.h"
#include "template_settings.h"

namespace vx {

CPluginConfigPage::CPluginConfigPage(CConfigStore& store)
    : CFormPage(IDD_TEMPLATE_PAGE, {{IDC_TEMPLATE_GROUP, vx::win::kSizeX}, {IDC_TEMPLATE_TEXT, vx::win::kSizeX}},
                {{IDC_TEMPLATE_GROUP, IDC_CHANGE_TEMPLATE_TEXT}}),
      store_(store) {}

void CPluginConfigPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {{IDC_TEMPLATE_GROUP, L"TEXT"}, {IDC_CHANGE_TEMPLATE_TEXT, L"CHANGE_TEXT"}});
}

int CPluginConfigPage::ExchangeControls(int save) {
    ExchangeCheckBox(Handle(), IDC_CHANGE_TEMPLATE_TEXT, store_, kTemplateChangePath, save);
    ExchangeEditText(Handle(), IDC_TEMPLATE_TEXT, store_, kTemplateTextPath, save);
    return 1;
}

}  // namespace vx
