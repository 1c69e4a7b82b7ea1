/*
 * Binds the computer name page's controls to the plug-in's configuration store and keeps the
 * membership controls enabled in step with their check boxes and radio buttons. ExchangeControls
 * moves each value one way between a control and its store path, in the direction set by save.
 * After a load it recomputes which controls are enabled, and OnCommand does the same on each click
 * that can change that.
 */
#include "computer_name_page.h"

#include "computer_name_resources.h"
#include "computer_name_settings.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {
namespace {

// Only BST_CHECKED counts, so an indeterminate box reads as clear.
bool Checked(HWND page, int id) { return ::SendDlgItemMessageW(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The kinds of membership; a number neither stands for shows no button
// ticked and is kept as it came.
constexpr RadioChoice kMembershipTypeButtons[] = {{kJoinDomain, IDC_DOMAIN_RADIO},
                                                  {kJoinWorkgroup, IDC_WORKGROUP_RADIO}};

}  // namespace

// The first list names the group boxes and the three edits with kSizeX. The second ties
// IDC_NAME_GROUP to IDC_CHANGE_NAME, as EnableMembershipControls ties the membership group to its
// check box by hand.
CPluginConfigPage::CPluginConfigPage(CConfigStore& store)
    : CFormPage(IDD_COMPUTER_NAME_PAGE,
                {{IDC_NAME_GROUP, vx::win::kSizeX},
                 {IDC_MEMBERSHIP_GROUP, vx::win::kSizeX},
                 {IDC_COMPUTER_NAME, vx::win::kSizeX},
                 {IDC_DOMAIN, vx::win::kSizeX},
                 {IDC_WORKGROUP, vx::win::kSizeX}},
                {{IDC_NAME_GROUP, IDC_CHANGE_NAME}}),
      store_(store) {}

void CPluginConfigPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_NAME_GROUP, L"COMPUTER_NAME"},
        {IDC_CHANGE_NAME, L"CHANGE_COMPUTER_NAME"},
        {IDC_MEMBERSHIP_GROUP, L"MEMBER_OF"},
        {IDC_CHANGE_MEMBERSHIP, L"CHANGE_MEMBERSHIP"},
        {IDC_DOMAIN_RADIO, L"DOMAIN"},
        {IDC_JOIN_WITH_ACCOUNT, L"JOIN_USING_LOGIN_PASSWORD"},
        {IDC_LOGIN_LABEL, L"LOGIN"},
        {IDC_PASSWORD_LABEL, L"PASSWORD"},
        {IDC_WORKGROUP_RADIO, L"WORKGROUP"},
    });
}

int CPluginConfigPage::ExchangeControls(int save) {
    ExchangeCheckBox(Handle(), IDC_CHANGE_NAME, store_, kNameChangePath, save);
    ExchangeEditText(Handle(), IDC_COMPUTER_NAME, store_, kNamePath, save);
    ExchangeCheckBox(Handle(), IDC_CHANGE_MEMBERSHIP, store_, kMembershipChangePath, save);
    ExchangeEditText(Handle(), IDC_DOMAIN, store_, kDomainPath, save);
    ExchangeEditText(Handle(), IDC_WORKGROUP, store_, kWorkgroupPath, save);
    ExchangeRadioGroup(Handle(), kMembershipTypeButtons, store_, kMembershipTypePath, kJoinWorkgroup, save);
    ExchangeCheckBox(Handle(), IDC_JOIN_WITH_ACCOUNT, store_, kAccountPath, save);
    ExchangeEditText(Handle(), IDC_LOGIN, store_, kLoginPath, save);
    ExchangeEditText(Handle(), IDC_PASSWORD, store_, kPasswordPath, save);
    // The enabled state is refreshed only after a load, because only then have the controls just
    // taken new values; a save leaves the controls as they were.
    if (!save) EnableMembershipControls();
    // Always 1; the plug-in's options take the page's text whatever this answers.
    return 1;
}

bool CPluginConfigPage::OnCommand(vx::win::Message& m) {
    switch (m.CommandId()) {
    case IDC_CHANGE_MEMBERSHIP:
    case IDC_DOMAIN_RADIO:
    case IDC_WORKGROUP_RADIO:
    case IDC_JOIN_WITH_ACCOUNT:
        EnableMembershipControls();
        // These four controls are the ones whose state feeds EnableMembershipControls; any other
        // command returns false and is handled elsewhere.
        return m.Handled();
    }
    return false;
}

void CPluginConfigPage::EnableMembershipControls() {
    // The group rule runs first, and the lines below then set each edit themselves. For example,
    // with change ticked, domain chosen and account clear, the domain edit and account box are
    // enabled, while the workgroup edit, login and password are not.
    EnableGroupByCheck(Handle(), IDC_MEMBERSHIP_GROUP, IDC_CHANGE_MEMBERSHIP);
    // Nothing of the membership is edited while it is not to be changed.
    const bool change = Checked(Handle(), IDC_CHANGE_MEMBERSHIP);
    // With neither radio ticked, domain reads false, so the workgroup edit is the one enabled.
    const bool domain = Checked(Handle(), IDC_DOMAIN_RADIO);
    Item(IDC_DOMAIN).Enable(change && domain);
    Item(IDC_WORKGROUP).Enable(change && !domain);
    Item(IDC_JOIN_WITH_ACCOUNT).Enable(change && domain);
    const bool account = change && domain && Checked(Handle(), IDC_JOIN_WITH_ACCOUNT);
    Item(IDC_LOGIN).Enable(account);
    Item(IDC_PASSWORD).Enable(account);
}

}  // namespace vx
