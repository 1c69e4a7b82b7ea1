/*
 * Edits a profile the page does not own. DoDataExchange moves the name, description, icon path and
 * hot key between the controls and that profile, in either direction. OnInitDialog fills the
 * controls from the profile before it sets the captions. The browse button stores a chosen file as
 * the icon path and shows it. SetProfile must come before the page is created; without a profile
 * no data moves.
 */
#include "dialogs/config_general_page.h"

#include "dialogs/dialog_text.h"
#include "dialogs/icon_path.h"
#include "engine/folders.h"
#include "engine/language_table.h"
#include "resources/ui_resources.h"
#include "wtl/data_exchange.h"
#include "wtl/file_dialog.h"
#include "wtl/hot_key_ctrl.h"
#include "wtl/reflection.h"

namespace vx {

CConfigGeneralPage::CConfigGeneralPage(const CLanguageTable& language)
    : win::DialogImpl(IDD_PROFILE_GENERAL), language_(language) {}

bool CConfigGeneralPage::DoDataExchange(bool save) {
    // With no profile set, nothing moves, and an IDOK command is answered with false.
    if (profile_ == nullptr) return false;
    win::ExchangeText(Handle(), IDC_PROFILE_NAME, profile_->name, save);
    win::ExchangeText(Handle(), IDC_PROFILE_DESCRIPTION, profile_->description, save);
    win::ExchangeText(Handle(), IDC_PROFILE_ICON, profile_->icon, save);
    // The control's value: the virtual key in the low byte, the HOTKEYF_* flags in the high byte.
    win::HotKeyCtrl hotKey(GetDlgItem(Handle(), IDC_PROFILE_HOTKEY));
    // Saving splits the control's hot key into separate key and modifier fields of the profile.
    if (save) {
        const win::HotKey key = hotKey.GetHotKey();
        profile_->hotkey_key = key.virtualKey;
        profile_->hotkey_mod = key.modifiers;
    } else {
        hotKey.SetHotKey({profile_->hotkey_key, profile_->hotkey_mod});
    }
    return true;
}

bool CConfigGeneralPage::OnInitDialog() {
    resize_.Init(Handle(),
                 {{IDC_PROFILE_NAME, win::kSizeX},
                  {IDC_PROFILE_DESCRIPTION, win::kSizeX},
                  {IDC_PROFILE_HOTKEY, win::kSizeX},
                  {IDC_PROFILE_ICON, win::kSizeX},
                  {IDC_PROFILE_ICON_BROWSE, win::kMoveX}},
                 false);
    // The controls show the profile's values before the labels get their translated captions.
    DoDataExchange(false);
    SetCaptions(language_, Handle(),
                {{IDC_PROFILE_NAME_LABEL, L"PROFILE_NAME"},
                 {IDC_PROFILE_DESCRIPTION_LABEL, L"PROFILE_DESCR"},
                 {IDC_PROFILE_HOTKEY_LABEL, L"PROFILE_HOTKEYS"},
                 {IDC_PROFILE_ICON_LABEL, L"PROFILE_ICON"},
                 {IDC_PROFILE_ICON_BROWSE, L"PROFILE_ICON_BROWSE"}});
    // Returning false leaves the focus where it was when the page was made.
    return false;
}

void CConfigGeneralPage::OnBrowse() {
    // Typed edits are saved first, because the reload at the end would otherwise overwrite them
    // with the profile's old values.
    DoDataExchange(true);
    win::FileDialogOptions options;
    options.filter = language_.Translate(L"IMAGE_FILES") + L" (*.png)|*.png|" + language_.Translate(L"ALL_FILES") +
                     L" (*.*)|*.*|";
    options.defaultExtension = L".png";
    options.flags = OFN_PATHMUSTEXIST;
    std::wstring chosen;
    // Cancelling the file dialog leaves the profile and the controls unchanged.
    if (!win::ChooseFileToOpen(GetActiveWindow(), options, chosen)) return;
    // The chosen file is passed with the program's folder to MakeIconPathRelative, and its result
    // becomes the icon path.
    if (profile_ != nullptr) profile_->icon = MakeIconPathRelative(chosen, GetProgramFolder());
    // Reloading the controls shows the new icon path in its field.
    DoDataExchange(false);
}

bool CConfigGeneralPage::ProcessWindowMessage(win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG: return m.Handled(OnInitDialog());
    case WM_COMMAND:
        // IDOK saves the controls into the profile; the answer is false when no profile is set.
        if (m.CommandId() == IDOK) return m.Handled(DoDataExchange(true));
        if (m.CommandId() == IDC_PROFILE_ICON_BROWSE) {
            OnBrowse();
            return m.Handled();
        }
        break;
    }
    // Other messages go to the resizer first, then back to the child controls as reflected
    // notifications.
    if (resize_.ProcessWindowMessage(m)) return true;
    return win::ReflectNotifications(m);
}

}  // namespace vx
