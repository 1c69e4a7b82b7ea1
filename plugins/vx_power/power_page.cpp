/*
 * Builds the power plug-in's configuration page over the plug-in's shared store. InitControls
 * binds the scheme drop-down and fills it with the installed schemes' names. ExchangeControls then
 * copies the drop-down's text and the check box between the controls and the store.
 */
#include "power_page.h"

#include <string>
#include <vector>

#include "plugin_sdk/plugin_language.h"
#include "power_resources.h"
#include "power_settings.h"
#include "power_system.h"

namespace vx {

CPluginConfigPage::CPluginConfigPage(CConfigStore& store)
    : CFormPage(IDD_POWER_PAGE,
                {{IDC_POWER_SCHEME_GROUP, vx::win::kSizeX}, {IDC_POWER_SCHEME_LIST, vx::win::kSizeX}},
                {{IDC_POWER_SCHEME_GROUP, IDC_CHANGE_POWER_SCHEME}}),
      store_(store) {}

// The values arrive through SetConfig right after the page is made.
void CPluginConfigPage::InitControls() {
    // The wrapper is bound here, before the fill below uses it.
    schemes_ = vx::win::ComboBox(Item(IDC_POWER_SCHEME_LIST));
    FillPowerSchemeList();
}

void CPluginConfigPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_POWER_SCHEME_GROUP, L"POWER_SCHEME"},
        {IDC_CHANGE_POWER_SCHEME, L"CHANGE_POWER_SCHEME"},
    });
}

// Both branches run the same two exchanges, with a last argument of 1 when save is nonzero and 0
// otherwise; the result is 1 either way.
int CPluginConfigPage::ExchangeControls(int save) {
    if (save) {
        ExchangeComboText(Handle(), IDC_POWER_SCHEME_LIST, store_, kPowerSchemeNamePath, 1);
        ExchangeCheckBox(Handle(), IDC_CHANGE_POWER_SCHEME, store_, kPowerSchemeChangePath, 1);
        return 1;
    }
    ExchangeComboText(Handle(), IDC_POWER_SCHEME_LIST, store_, kPowerSchemeNamePath, 0);
    ExchangeCheckBox(Handle(), IDC_CHANGE_POWER_SCHEME, store_, kPowerSchemeChangePath, 0);
    return 1;
}

void CPluginConfigPage::FillPowerSchemeList() {
    // Clearing first keeps a second fill from listing each scheme twice.
    schemes_.ResetContent();
    PowrProfModule module;
    std::vector<std::wstring> names;
    // When both listings fail, names stays empty and the drop-down offers no choice.
    ListPowerSchemeNames(module, names);
    for (const std::wstring& name : names) schemes_.AddString(name);
}

}  // namespace vx
