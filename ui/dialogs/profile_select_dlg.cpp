/*
 * Runs the start-up choice of a profile on an HTML page: WM_INITDIALOG loads the skin page, fills
 * its select element with one option per stored profile and preselects one, then binds the page's
 * three buttons to the commands that end the dialog. The option list is the only link between page
 * and store: each option's value is a profile id, and ChosenProfile turns the current option back
 * into the stored record when Apply ends the dialog. Close and Open end the dialog without reading
 * the choice, so selected_ is left untouched.
 */
#include "profile_select_dlg.h"

#include "html_windows/html_template.h"
#include "engine/language_table.h"
#include "engine/profile_layout.h"
#include "engine/profile_list.h"
#include "resources/ui_resources.h"

namespace vx {
namespace {

// Centres the window over its owner, or over the work area when the owner is missing, hidden or
// minimised, or its rectangle can't be read; only the position changes, not the size, z-order or
// activation.
void CentreOverOwner(HWND window) {
    RECT rect{}, area{};
    GetWindowRect(window, &rect);
    HWND owner = GetWindow(window, GW_OWNER);
    if (!owner || !IsWindowVisible(owner) || IsIconic(owner) || !GetWindowRect(owner, &area))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CProfileSelectDlg::CProfileSelectDlg(const CProfileList& profiles, const CLanguageTable& language)
    : CHTMLDialog(IDD_PROFILE_SELECT), profiles_(profiles), language_(language) {}

bool CProfileSelectDlg::LoadSkin(const std::wstring& skinFolder) {
    return LoadPage(skinFolder, L"SelectProfile.html",
                    {LanguagePlaceholder(language_, L"APPLY"), LanguagePlaceholder(language_, L"EXIT"),
                     LanguagePlaceholder(language_, L"LAUNCH_VX"),
                     LanguagePlaceholder(language_, L"SELECT_PROFILE_PROMPT")});
}

void CProfileSelectDlg::FillProfiles() {
    // The popup and the template are found once: each search walks the page,
    // which grows with every option.
    HELEMENT popup = FindElement(L"#profiles popup");
    HELEMENT templateElement = FindElement(L"#profile_template");
    HELEMENT child = templateElement ? HTMLayoutGetNthChild(templateElement, 0) : nullptr;
    if (popup && child) {
        const PageTemplate option(child);
        for (auto it = profiles_.ProfilesBegin(); it != profiles_.ProfilesEnd(); ++it)
            option.InsertInto(popup, {{"$PROFILE_ID", EscapeHtml(std::to_wstring(it->first))},
                                      {"$PROFILE_NAME", EscapeHtml(it->second.name)}});
    }
    if (profiles_.ProfilesBegin() == profiles_.ProfilesEnd()) return;
    // The first profile is the fallback; a last applied id of zero or more is looked up through
    // GetProfile in its place.
    PROFILE_PARAMS chosen = profiles_.ProfilesBegin()->second;
    if (const int32_t last = FindLastAppliedProfile(profiles_); last >= 0) profiles_.GetProfile(last, chosen);
    HELEMENT select = FindElement(L"#profiles");
    const std::wstring id = std::to_wstring(chosen.id);
    // Nothing is preselected when the page has no select or no option carries the chosen id, for
    // example when the template was missing and no options were added.
    if (!select || !FindElement(L"#profiles " + AttributeSelector(L"option", L"value", id))) return;
    VALUE value;
    ValueInit(value);
    ValueStringDataSet(value, id);
    HTMLayoutControlSetValue(select, value);
    ValueClear(value);
}

std::optional<PROFILE_PARAMS> CProfileSelectDlg::ChosenProfile() const {
    HELEMENT option = FindElement(L"#profiles option:current");
    // Without a current option, the first option stands for the choice.
    if (!option) option = FindElement(L"#profiles option");
    const std::wstring id = AttributeOf(option, "value");
    PROFILE_PARAMS profile;
    // An empty value, or an id the store no longer holds, gives no profile.
    if (id.empty() || !profiles_.GetProfile(_wtoi(id.c_str()), profile)) return std::nullopt;
    return profile;
}

bool CProfileSelectDlg::ProcessWindowMessage(win::Message& m) {
    if (CHTMLDialog::ProcessWindowMessage(m)) return true;
    switch (m.id) {
        case WM_INITDIALOG:
            LoadSkin(skinFolder_);
            FillProfiles();
            // The choice takes the keys at once.
            if (HELEMENT select = FindElement(L"#profiles")) HTMLayoutSetFocusElement(select);
            CentreOverOwner(m.window);
            AddCommand(L"cmd_close", IDCANCEL);
            AddCommand(L"cmd_vx", kSelectCommandOpen);
            AddCommand(L"cmd_apply", kSelectCommandApply);
            return m.Handled(TRUE);
        case WM_COMMAND: {
            // Enter where no button has the focus applies, as the page's first button does.
            const UINT command = m.CommandId() == IDOK ? kSelectCommandApply : m.CommandId();
            if (command == IDCANCEL || command == kSelectCommandApply || command == kSelectCommandOpen) {
                // Only Apply records the choice; Close and Open leave selected_ as it was.
                if (command == kSelectCommandApply) selected_ = ChosenProfile();
                EndDialog(command);
                return m.Handled();
            }
            break;
        }
    }
    return false;
}

}  // namespace vx
