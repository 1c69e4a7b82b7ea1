/*
 * Binds the general page's controls to the plug-in's store: the profile folder, the home page, and
 * the tick that decides whether the home page is written. Loading and saving both go through
 * ExchangeControls. Commands from the browse button, the Use blank button and the tick edit the
 * controls or the store directly.
 */
#include "browser_general_page.h"

#include <string>

#include "browser_paths.h"
#include "browser_resources.h"
#include "plugin_sdk/dialog_functions.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {

// The group boxes and edits stretch with the page's width, while the browse and Use blank buttons
// move to stay at its right edge.
CFFConfigGeneralPage::CFFConfigGeneralPage(CConfigStore& store)
    : CFormPage(IDD_BROWSER_GENERAL_PAGE,
                {{IDC_GENERAL_FOLDER_GROUP, vx::win::kSizeX},
                 {IDC_GENERAL_HOME_GROUP, vx::win::kSizeX},
                 {IDC_GENERAL_FOLDER, vx::win::kSizeX},
                 {IDC_GENERAL_HOME_PAGE, vx::win::kSizeX},
                 {IDC_GENERAL_BROWSE, vx::win::kMoveX},
                 {IDC_GENERAL_USE_BLANK, vx::win::kMoveX}}),
      store_(store) {}

void CFFConfigGeneralPage::InitControls() { ExchangeSettings(0); }

void CFFConfigGeneralPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_GENERAL_FOLDER_GROUP, L"PROFILE_FOLDER"},
        {IDC_GENERAL_HOME_GROUP, L"HOME_PAGE"},
        {IDC_GENERAL_SET_HOME_PAGE, L"SET_HOME_PAGE"},
        {IDC_GENERAL_USE_BLANK, L"USE_BLANK"},
    });
}

// Saving copies the two edits and the tick into the store and returns 1. Loading shows the store,
// with about:blank as the home page when none is stored.
int CFFConfigGeneralPage::ExchangeControls(int save) {
    if (save) {
        store_.SetString(kGeneralHomePage, GetDlgItemString(Handle(), IDC_GENERAL_HOME_PAGE));
        store_.SetString(kGeneralProfilesPath, GetDlgItemString(Handle(), IDC_GENERAL_FOLDER));
        ExchangeCheckBox(Handle(), IDC_GENERAL_SET_HOME_PAGE, store_, kGeneralSetHomePage, 1);
        return 1;
    }
    Item(IDC_GENERAL_HOME_PAGE).SetText(store_.GetString(kGeneralHomePage, kBlankPage));
    Item(IDC_GENERAL_FOLDER).SetText(store_.GetString(kGeneralProfilesPath));
    Item(IDC_GENERAL_SET_HOME_PAGE).Send(BM_SETCHECK, store_.GetInt(kGeneralSetHomePage) != 0 ? BST_CHECKED : BST_UNCHECKED);
    // BM_SETCHECK sends no click notification, so the enabled state is set here to follow the
    // loaded tick.
    UpdateHomeControls();
    return 1;
}

bool CFFConfigGeneralPage::OnCommand(vx::win::Message& m) {
    switch (m.CommandId()) {
    case IDC_GENERAL_BROWSE:
        OnBrowse();
        // Handled ids answer 0; any other id returns false so that the base processes it.
        return m.Handled(0);
    case IDC_GENERAL_USE_BLANK:
        // Only the edit changes here; the store gets about:blank on the next save.
        Item(IDC_GENERAL_HOME_PAGE).SetText(kBlankPage);
        return m.Handled(0);
    case IDC_GENERAL_SET_HOME_PAGE:
        UpdateHomeControls();
        return m.Handled(0);
    default:
        return false;
    }
}

void CFFConfigGeneralPage::UpdateHomeControls() const {
    const bool on = Item(IDC_GENERAL_SET_HOME_PAGE).Send(BM_GETCHECK) == BST_CHECKED;
    Item(IDC_GENERAL_HOME_PAGE).Enable(on);
    Item(IDC_GENERAL_USE_BLANK).Enable(on);
}

void CFFConfigGeneralPage::OnBrowse() {
    std::wstring folder;
    // A cancelled browse leaves both the store and the controls as they were.
    if (!BrowseForFolder(Handle(), folder, Translate(L"PROFILE_FOLDER"))) return;
    store_.SetString(kGeneralProfilesPath, folder);
    // Reloading shows the new folder, but it also resets the home page edit and the tick to their
    // stored values.
    ExchangeSettings(0);
}

}  // namespace vx
