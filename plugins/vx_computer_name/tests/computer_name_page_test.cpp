// The computer name plug-in's page under Xvfb, through its exports: the
// settings it shows (the password deciphered into its password field), which
// controls each check box and choice enables, and what the user entered read
// back with PluginSaveConfig and PluginGetConfig, the password protected.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "computer_name_resources.h"
#include "computer_name_settings.h"
#include "computer_name_config_text.h"
#include "page_host.h"
#include "plugin_library.h"
#include "screenshot.h"

namespace vx::testing {
namespace {

using vx::win::Window;
using Values = CConfigStore::ValueMap;

// The fixture builds a new host and plug-in library for each test; a test calls Open again to
// reload the page with other settings or another language.
class ComputerNamePageTest : public ::testing::Test {
protected:
    // Creates the page from the XML as a child of the host and shows it. An ASSERT failing here
    // returns only from Open, so the calling test keeps running.
    void Open(const std::wstring& xml, DWORD languageId = 1033) {
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        page = Window(plugin.CreateConfigWindow(host.Handle(), xml, languageId));
        ASSERT_TRUE(page.IsWindow());
        page.Show(SW_SHOW);
    }
    // BM_CLICK acts as a user's click: it toggles a check box or selects a radio button and sends
    // the page the same notification, so the page's own handlers run.
    void Click(int id) const { page.Item(id).Send(BM_CLICK); }
    void Type(int id, const wchar_t* text) const { ::SetDlgItemTextW(page, id, text); }
    // The ids of the controls that are enabled, in the order given.
    std::wstring Enabled(std::initializer_list<int> ids) const {
        // Each enabled id is followed by one space, so a result ends with a space and is empty
        // when nothing is enabled.
        std::wstring enabled;
        for (int id : ids)
            if (page.Item(id).IsEnabled()) enabled += std::to_wstring(id) + L' ';
        return enabled;
    }
    std::wstring MembershipEnabled() const {
        // The membership frame and the seven controls inside it, in this order; the expected
        // strings below list their ids in the same order.
        return Enabled({IDC_MEMBERSHIP_GROUP, IDC_DOMAIN_RADIO, IDC_DOMAIN, IDC_JOIN_WITH_ACCOUNT, IDC_LOGIN,
                        IDC_PASSWORD, IDC_WORKGROUP_RADIO, IDC_WORKGROUP});
    }

    // The parent the page is created in; its handle also names the window the screenshots capture.
    PageHost host;
    PluginLibrary plugin{BuiltPluginPath()};
    Window page;
};

// The settings change both name and membership, choose the domain (type 1, as the case table below
// saves it), join with an account and hold the password as the XML stores it.
const std::wstring kDomainConfig =
    ConfigXml({{kNameChangePath, L"1"}, {kNamePath, L"Lab-PC"}, {kMembershipChangePath, L"1"},
               {kDomainPath, L"CORP"}, {kWorkgroupPath, L"HOME"}, {kMembershipTypePath, L"1"},
               {kAccountPath, L"1"}, {kLoginPath, L"CORP\\joiner"}, {kPasswordPath, kProtectedPassword}});

TEST_F(ComputerNamePageTest, ShowsTheSettingsWithThePasswordInItsField) {
    Open(kDomainConfig);
    EXPECT_EQ(page.Item(IDC_COMPUTER_NAME).Text(), L"Lab-PC");
    EXPECT_EQ(page.Item(IDC_DOMAIN).Text(), L"CORP");
    EXPECT_EQ(page.Item(IDC_WORKGROUP).Text(), L"HOME");
    EXPECT_EQ(page.Item(IDC_LOGIN).Text(), L"CORP\\joiner");
    EXPECT_EQ(page.Item(IDC_PASSWORD).Text(), kPassword);
    EXPECT_TRUE(page.Item(IDC_PASSWORD).Style() & ES_PASSWORD);
    EXPECT_EQ(page.Item(IDC_DOMAIN_RADIO).Send(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(page.Item(IDC_WORKGROUP_RADIO).Send(BM_GETCHECK), BST_UNCHECKED);
    // With the domain chosen and the account ticked, all but one of the eight membership ids are
    // enabled.
    EXPECT_EQ(MembershipEnabled(), L"1004 1002 1007 1010 1011 1012 1008 ");
    EXPECT_EQ(Enabled({IDC_NAME_GROUP, IDC_COMPUTER_NAME}), L"1003 1001 ");
    host.RedrawAll();
    SaveScreenshot(host.Handle(), L"computer_name_page.png");

    // Reopening with empty XML in language 1049 translates the group caption, empties the password
    // and greys the name field: only the frame and the check box remain, while 1001, seen enabled
    // above, is absent.
    Open(L"", 1049);
    EXPECT_EQ(page.Item(IDC_MEMBERSHIP_GROUP).Text(), L"Является членом");
    EXPECT_EQ(page.Item(IDC_PASSWORD).Text(), L"");
    EXPECT_EQ(Enabled({IDC_NAME_GROUP, IDC_COMPUTER_NAME, IDC_CHANGE_NAME}), L"1003 1005 ") << "empty settings";
}

// Clearing "Change the membership" greys everything in the group but its frame
// and that check box.
TEST_F(ComputerNamePageTest, ChecksAndChoicesEnableTheirControls) {
    Open(kDomainConfig);
    // Clearing the box leaves only the frame's id, 1004, enabled.
    Click(IDC_CHANGE_MEMBERSHIP);
    EXPECT_EQ(MembershipEnabled(), L"1004 ");
    // Ticking it again restores the full state; clearing the account then drops 1011 and 1012 from
    // the earlier string.
    Click(IDC_CHANGE_MEMBERSHIP);
    Click(IDC_JOIN_WITH_ACCOUNT);
    EXPECT_EQ(MembershipEnabled(), L"1004 1002 1007 1010 1008 ");
    // Choosing the workgroup unticks the domain radio, greys 1007 and 1010, and enables 1009.
    Click(IDC_WORKGROUP_RADIO);
    EXPECT_EQ(page.Item(IDC_WORKGROUP_RADIO).Send(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(page.Item(IDC_DOMAIN_RADIO).Send(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(MembershipEnabled(), L"1004 1002 1008 1009 ");
    // kDomainConfig ticks the name change, so this click clears it and greys the name field, which
    // gives the same two ids as the empty settings did.
    Click(IDC_CHANGE_NAME);
    EXPECT_EQ(Enabled({IDC_NAME_GROUP, IDC_COMPUTER_NAME, IDC_CHANGE_NAME}), L"1003 1005 ");
}

TEST_F(ComputerNamePageTest, WhatTheUserEntersReadsBackWithThePasswordProtected) {
    // The page starts from empty settings, so every value saved below comes from the controls.
    Open(L"");
    Click(IDC_CHANGE_NAME);
    Type(IDC_COMPUTER_NAME, L"New-PC");
    Click(IDC_CHANGE_MEMBERSHIP);
    Click(IDC_DOMAIN_RADIO);
    Type(IDC_DOMAIN, L"CORP");
    Click(IDC_JOIN_WITH_ACCOUNT);
    Type(IDC_LOGIN, L"CORP\\joiner");
    Type(IDC_PASSWORD, kPassword);
    EXPECT_TRUE(plugin.SaveConfig());
    // value_or gives an empty text when GetConfig returns nothing, so the checks fail instead of
    // reading an empty optional.
    std::wstring saved = plugin.GetConfig().value_or(L"");
    EXPECT_EQ(saved.find(kPassword), std::wstring::npos) << saved;
    // The protected text equals kDomainConfig's, so the same password protects to the same text.
    // The workgroup was never typed, so it is saved empty.
    EXPECT_EQ(ValuesOf(saved),
              (Values{{kNameChangePath, L"1"}, {kNamePath, L"New-PC"}, {kMembershipChangePath, L"1"},
                      {kDomainPath, L"CORP"}, {kWorkgroupPath, L""}, {kMembershipTypePath, L"1"},
                      {kAccountPath, L"1"}, {kLoginPath, L"CORP\\joiner"}, {kPasswordPath, kProtectedPassword}}));
    EXPECT_LT(saved.find(L"<name>"), saved.find(L"<membership>")) << "the order the page writes them";
    EXPECT_EQ(page.Item(IDC_PASSWORD).Text(), kPassword) << "the page keeps showing it";
}

// A membership type no button stands for shows neither ticked, and an
// account number the check box shows only as ticked (any but 0): each is saved
// as it came until the user changes that control.
TEST_F(ComputerNamePageTest, NumbersTheControlsCannotShowAreKeptUntilChanged) {
    // Each case gives the membership type (none when null), the account number, the control
    // clicked before saving (0 for none), and the type and account the save must hold.
    const struct {
        const char* what;
        const wchar_t* type;
        const wchar_t* account;
        int click;  // 0: none
        const wchar_t* savedType;
        const wchar_t* savedAccount;
    } cases[] = {
        // First: a store keeps the values of the texts loaded before.
        {"no type at all: the workgroup", nullptr, L"1", 0, L"0", L"1"},
        {"saved untouched", L"7", L"5", 0, L"7", L"5"},
        {"the domain chosen", L"7", L"5", IDC_DOMAIN_RADIO, L"1", L"5"},
        {"the workgroup chosen", L"7", L"5", IDC_WORKGROUP_RADIO, L"0", L"5"},
        {"the account cleared", L"1", L"5", IDC_JOIN_WITH_ACCOUNT, L"1", L"0"},
        {"the account ticked", L"1", L"0", IDC_JOIN_WITH_ACCOUNT, L"1", L"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::wstring, std::wstring>> given{
            {kMembershipChangePath, L"1"}, {kDomainPath, L"CORP"}, {kAccountPath, c.account}};
        // Without a type, the saved type is 0, the workgroup, as the first case expects.
        if (c.type) given.push_back({kMembershipTypePath, c.type});
        Open(ConfigXml(given));
        // Type 7 matches neither radio. Account 5 shows ticked because any nonzero account ticks
        // the box.
        if (c.type && std::wstring(c.type) == L"7") {
            EXPECT_EQ(page.Item(IDC_DOMAIN_RADIO).Send(BM_GETCHECK), BST_UNCHECKED);
            EXPECT_EQ(page.Item(IDC_WORKGROUP_RADIO).Send(BM_GETCHECK), BST_UNCHECKED);
            EXPECT_EQ(page.Item(IDC_JOIN_WITH_ACCOUNT).Send(BM_GETCHECK), BST_CHECKED);
            if (c.click == 0) {
                host.RedrawAll();
                SaveScreenshot(host.Handle(), L"computer_name_page_unknown_type.png");
            }
        }
        // The account box toggles: a 5 shown ticked is cleared and saves 0, and a 0 shown cleared
        // is ticked and saves 1. A radio click replaces type 7 with that radio's number.
        if (c.click) Click(c.click);
        ASSERT_TRUE(plugin.SaveConfig());
        Values saved = ValuesOf(plugin.GetConfig());
        EXPECT_EQ(saved[kMembershipTypePath], c.savedType);
        EXPECT_EQ(saved[kAccountPath], c.savedAccount);
    }
    // The same unknown type in language 1049, so the page is captured in that language too.
    Open(ConfigXml({{kMembershipChangePath, L"1"}, {kDomainPath, L"CORP"}, {kMembershipTypePath, L"7"}}), 1049);
    EXPECT_EQ(page.Item(IDC_DOMAIN_RADIO).Send(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(page.Item(IDC_WORKGROUP_RADIO).Send(BM_GETCHECK), BST_UNCHECKED);
    host.RedrawAll();
    SaveScreenshot(host.Handle(), L"computer_name_page_unknown_type_ru.png");
}

}  // namespace
}  // namespace vx::testing
