// The default applications plug-in's page on a host window under Xvfb,
// through the plug-in's exports, with clients registered for the test: the
// clients it offers and selects, the icon of the chosen client's program,
// and the choice made on it read back through PluginSaveConfig and
// PluginGetConfig.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "combo_box_text.h"
#include "default_app_fixture.h"
#include "default_app_resources.h"
#include "page_host.h"
#include "plugin_library.h"
#include "screenshot.h"
#include "config_store_text.h"
#include "wtl/combo_box.h"

namespace vx::testing {
namespace {

using vx::win::ComboBox;
using vx::win::Window;

// Members are destroyed in reverse order: the plug-in library goes first, then the host window,
// and TestClients restores the registry last.
class DefaultAppPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        // Four browsers: two with existing programs, one whose program is missing, and one without
        // a reinstall command, which ReadClientInfo rejects, so the page must not offer it.
        clients.Add(ClientKind::kBrowser, L"VxTestNotepad", L"Notepad Browser", L"\"C:\\windows\\notepad.exe\" %1",
                    L"notepad.exe /reinstall");
        clients.Add(ClientKind::kBrowser, L"VxTestRegedit", L"Regedit Browser", L"C:\\windows\\regedit.exe",
                    L"regedit.exe /reinstall");
        clients.Add(ClientKind::kBrowser, L"VxTestMissing", L"Missing Browser", L"C:\\Nowhere\\missing.exe -url",
                    L"missing.exe /reinstall");
        clients.Add(ClientKind::kBrowser, L"VxTestNoReinstall", L"Browser Without Reinstall",
                    L"C:\\windows\\notepad.exe", L"");
        clients.Add(ClientKind::kMail, L"VxTestMail", L"Notepad Mail", L"C:\\windows\\notepad.exe",
                    L"notepad.exe /mail");
        // Defaults are set by key name; the page is to select the display names Regedit Browser
        // and Notepad Mail.
        TestClients::SetDefault(ClientKind::kBrowser, L"VxTestRegedit");
        TestClients::SetDefault(ClientKind::kMail, L"VxTestMail");
    }

    // Language id 1033 is US English.
    Window Open(const std::wstring& xml, DWORD languageId = 1033) {
        Window page(plugin.CreateConfigWindow(host.Handle(), xml, languageId));
        page.Show(SW_SHOW);
        host.RedrawAll();
        return page;
    }
    static ComboBox Browsers(Window page) { return ComboBox(page.Item(IDC_BROWSER_LIST)); }
    static ComboBox Mailers(Window page) { return ComboBox(page.Item(IDC_EMAIL_LIST)); }
    // The user picks a client of the list, as the list tells the page.
    void Pick(Window page, int listId, const wchar_t* client) const {
        ComboBox list(page.Item(listId));
        // SetCurSel sends no notification, so the CBN_SELENDOK the list would send is sent to the
        // page by hand, with the list's handle as lParam.
        list.SetCurSel(list.FindStringExact(-1, client));
        page.Send(WM_COMMAND, MAKEWPARAM(listId, CBN_SELENDOK), reinterpret_cast<LPARAM>(list.Handle()));
        host.RedrawAll();
    }
    // The icon control shows more than the dialog's face colour.
    static bool ShowsAnIcon(Window page, int iconId) {
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        // Only the top-left 32 by 32 pixels are checked, where DoPaint draws the icon; any pixel
        // off the face colour counts.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (PixelAt(page.Item(iconId), x, y) != face) return true;
        return false;
    }

    TestClients clients;
    PageHost host;
    PluginLibrary plugin{BuiltPluginPath()};
};

TEST_F(DefaultAppPageTest, OffersTheClientsWithAReinstallCommandAndSelectsTheDefaults) {
    Window page = Open(L"");
    ASSERT_TRUE(page.IsWindow());
    std::vector<CLIENT_INFO> listed;
    // The expected names come from ListClients itself, so the comparison also requires the page to
    // keep registry order.
    ListClients(ClientKind::kBrowser, listed);
    std::vector<std::wstring> names;
    for (const CLIENT_INFO& client : listed) names.push_back(client.display_name);
    EXPECT_EQ(ComboItems(Browsers(page)), names);
    EXPECT_EQ(Browsers(page).FindStringExact(-1, L"Browser Without Reinstall"), CB_ERR);
    // Three: the test's browsers with a reinstall command, Notepad, Regedit and Missing Browser.
    EXPECT_EQ(Browsers(page).Count(), 3);
    EXPECT_EQ(ComboItems(Mailers(page)), std::vector<std::wstring>{L"Notepad Mail"}) << "Wine's own has no commands";

    // Selected from the default values SetUp wrote into the client keys.
    EXPECT_EQ(SelectedComboText(Browsers(page)), L"Regedit Browser");
    EXPECT_EQ(SelectedComboText(Mailers(page)), L"Notepad Mail");
    EXPECT_TRUE(ShowsAnIcon(page, IDC_BROWSER_ICON));
    EXPECT_TRUE(ShowsAnIcon(page, IDC_EMAIL_ICON));
    // An empty configuration leaves both change boxes unchecked, which keeps the lists disabled.
    EXPECT_FALSE(Browsers(page).IsEnabled()) << "the change is off";
    EXPECT_FALSE(Mailers(page).IsEnabled());
    // The audio and video rows are in the dialog but are never shown.
    for (int hidden : {IDC_CHANGE_AUDIO, IDC_AUDIO_LIST, IDC_CHANGE_VIDEO, IDC_VIDEO_LIST})
        EXPECT_FALSE(page.Item(hidden).IsVisible()) << hidden;
}

TEST_F(DefaultAppPageTest, TheChoiceMadeOnThePageReadsBackThroughTheExports) {
    // The browser name differs from the registered one in letter case only, so it must be matched
    // as SameClientName does.
    Window page = Open(ConfigXml({{L"browser/change", L"1"},
                                       {L"browser/app", L"notepad BROWSER"},
                                       {L"email/change", L"0"},
                                       {L"email/app", L"Unknown Mail"}}));
    EXPECT_EQ(SelectedComboText(Browsers(page)), L"Notepad Browser");
    // A name no listed client has shows as (none), yet it is saved back unchanged, as email/app
    // below shows.
    EXPECT_EQ(SelectedComboText(Mailers(page)), L"(none)") << "a client this machine lacks shows no choice";
    EXPECT_EQ(page.Item(IDC_CHANGE_BROWSER).Send(BM_GETCHECK), BST_CHECKED);
    EXPECT_TRUE(Browsers(page).IsEnabled());
    EXPECT_FALSE(Mailers(page).IsEnabled());
    SaveScreenshot(host.Handle(), L"default_app_page.png");

    // A program without an icon shows none; another client's shows again.
    Pick(page, IDC_BROWSER_LIST, L"Missing Browser");
    // Missing Browser's command names a file that does not exist, so the control shows only the
    // face colour.
    EXPECT_FALSE(ShowsAnIcon(page, IDC_BROWSER_ICON));
    Pick(page, IDC_BROWSER_LIST, L"Regedit Browser");
    EXPECT_TRUE(ShowsAnIcon(page, IDC_BROWSER_ICON));

    // BM_CLICK toggles the box as a user's click would, and the page enables or disables the
    // matching list.
    page.Item(IDC_CHANGE_EMAIL).Send(BM_CLICK);
    EXPECT_TRUE(Mailers(page).IsEnabled());
    page.Item(IDC_CHANGE_BROWSER).Send(BM_CLICK);
    EXPECT_FALSE(Browsers(page).IsEnabled());
    EXPECT_TRUE(plugin.SaveConfig());
    std::wstring saved = plugin.GetConfig().value_or(L"");
    // All four kinds are saved, audio and video with change 0 and an empty app; browser/app keeps
    // the last pick even with its change off.
    EXPECT_EQ(ValuesOf(saved), (CConfigStore::ValueMap{{L"browser/change", L"0"},
                                                            {L"browser/app", L"Regedit Browser"},
                                                            {L"email/change", L"1"},
                                                            {L"email/app", L"Unknown Mail"},
                                                            {L"audio/change", L"0"},
                                                            {L"audio/app", L""},
                                                            {L"video/change", L"0"},
                                                            {L"video/app", L""}}));
    // The elements must appear in this order in the saved XML: each found position may not lie
    // before the previous one.
    size_t at = 0;
    for (const wchar_t* element : {L"<browser>", L"<email>", L"<audio>", L"<video>"}) {
        size_t next = saved.find(element);
        ASSERT_NE(next, std::wstring::npos) << element;
        EXPECT_GE(next, at) << element;
        at = next;
    }
}

// Each case opens a fresh page with that language id and compares the two check boxes' texts with
// the expected translations.
TEST_F(DefaultAppPageTest, TextsFollowTheLanguage) {
    struct Case {
        DWORD languageId;
        const wchar_t* browser;
        const wchar_t* email;
    } const cases[] = {
        {1033, L"Change default Internet browser", L"Change default e-mail client"},
        {1049, L"Изменить интернет-обозреватель по умолчанию", L"Изменить почтовую программу по умолчанию"}};
    for (const Case& c : cases) {
        Window page = Open(L"", c.languageId);
        EXPECT_EQ(page.Item(IDC_CHANGE_BROWSER).Text(), c.browser);
        EXPECT_EQ(page.Item(IDC_CHANGE_EMAIL).Text(), c.email);
    }
}

}  // namespace
}  // namespace vx::testing
