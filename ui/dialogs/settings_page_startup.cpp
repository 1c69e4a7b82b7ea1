/*
 * Binds the start-up page's three check boxes to integer settings through one table of control id
 * and settings key, so loading and saving walk the same pairs in the same order. OnInitDialog
 * fills the boxes from the store before setting their captions, and ExchangeSettings(true) writes
 * each box back.
 */
#include <windows.h>

#include "dialogs/dialog_text.h"
#include "dialogs/settings_pages.h"
#include "resources/ui_resources.h"
#include "engine/settings_store.h"

namespace vx {
namespace {

struct StartupCheck {
    int controlId;
    const wchar_t* key;
};

constexpr StartupCheck kStartupChecks[] = {
    {IDC_SETTINGS_START_WITH_WINDOWS, L"general/start/with_windows"},
    {IDC_SETTINGS_START_MINIMIZED, L"general/start/minimized"},
    {IDC_SETTINGS_PROFILE_SELECTION, L"general/start/profile_selection"},
};

}  // namespace

CSettingsPageStartup::CSettingsPageStartup(SettingsStores& stores) : CSettingsPage(IDD_SETTINGS_STARTUP, stores) {}

bool CSettingsPageStartup::OnInitDialog() {
    resize_.Init(Handle(), {{IDC_SETTINGS_START_GROUP, win::kSizeX}}, false);
    ExchangeSettings(false);
    SetCaptions(stores_.language, Handle(),
                {{IDC_SETTINGS_START_GROUP, L"APP_START"},
                 {IDC_SETTINGS_START_WITH_WINDOWS, L"START_WITH_WINDOWS"},
                 {IDC_SETTINGS_START_MINIMIZED, L"START_MINIMIZED"},
                 {IDC_SETTINGS_PROFILE_SELECTION, L"SHOW_PROFILE_SELECTION"}});
    return true;
}

bool CSettingsPageStartup::ExchangeSettings(bool save) {
    for (const StartupCheck& check : kStartupChecks) {
        // Loading reads a missing key as 0, which leaves that box unchecked; saving stores the
        // button's state value as IsDlgButtonChecked returns it.
        if (save) stores_.settings.SetInt(check.key, IsDlgButtonChecked(Handle(), check.controlId));
        else CheckDlgButton(Handle(), check.controlId, stores_.settings.GetInt(check.key, 0));
    }
    return true;
}

}  // namespace vx
