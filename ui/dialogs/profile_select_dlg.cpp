#include "profile_select_dlg.h"

#include "html/html_template.h"
#include "engine/language_table.h"
#include "engine/profile_layout.h"
#include "engine/profile_list.h"
#include "resources/ui_resources.h"

namespace vx {
namespace {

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

void CProfileSelectDlg::AddProfile(const std::wstring& name) {
    HELEMENT popup = FindElement(L"#profiles popup");
    HELEMENT templateElement = FindElement(L"#profile_template");
    HELEMENT child = templateElement ? HTMLayoutGetNthChild(templateElement, 0) : nullptr;
    if (!popup || !child) return;
    const std::string text = EscapeHtml(name);
    PageTemplate(child).InsertInto(popup, {{"$PROFILE_ID", text}, {"$PROFILE_NAME", text}});
}

void CProfileSelectDlg::FillProfiles() {
    for (auto it = profiles_.ProfilesBegin(); it != profiles_.ProfilesEnd(); ++it) AddProfile(it->second.name);
    if (profiles_.ProfilesBegin() == profiles_.ProfilesEnd()) return;
    PROFILE_PARAMS chosen = profiles_.ProfilesBegin()->second;
    if (const int32_t last = FindLastAppliedProfile(profiles_); last >= 0) profiles_.GetProfile(last, chosen);
    HELEMENT select = FindElement(L"#profiles");
    if (!select || !FindElement(L"#profiles " + AttributeSelector(L"option", L"value", chosen.name))) return;
    VALUE value;
    ValueInit(value);
    ValueStringDataSet(value, chosen.name);
    HTMLayoutControlSetValue(select, value);
    ValueClear(value);
}

std::wstring CProfileSelectDlg::ChosenName() const {
    HELEMENT option = FindElement(L"#profiles option:current");
    if (!option) option = FindElement(L"#profiles option");
    return AttributeOf(option, "value");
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
                if (command == kSelectCommandApply) selected_ = ChosenName();
                EndDialog(command);
                return m.Handled();
            }
            break;
        }
    }
    return false;
}

}  // namespace vx
