// The Firefox plug-in's tabbed window, opened on a host window through the
// plug-in's exports: its two tabs, what they show of the settings and store
// back, the advanced proxy dialog, its texts in both languages, and a
// picture of each tab.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "browser_resources.h"
#include "browser_window_fixture.h"
#include "config_store_text.h"
#include "ff_resources.h"
#include "modal_dialog_answer.h"
#include "page_host.h"
#include "text/text_encoding.h"
#include "ui_probe.h"

namespace vx::testing {
namespace {

using vx::win::Window;
using Values = CConfigStore::ValueMap;

LONG Width(const RECT& rect) { return rect.right - rect.left; }
LONG Height(const RECT& rect) { return rect.bottom - rect.top; }
// EqualRect returns a BOOL, so its result is compared with FALSE.
bool SameRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

class FirefoxWindow : public BrowserWindowTest {
protected:
    // Hands the connection page's HTTP server box id to BrowserWindowTest.
    FirefoxWindow() : BrowserWindowTest(IDC_FF_HTTP_SERVER) {}

    // The page's place in the tab control's client area.
    RECT PlaceInTabs(Window page) const {
        // The nullptr source takes the rectangle as screen coordinates, and its two points map
        // both corners into the tab control's client coordinates.
        RECT rect = page.WindowRect();
        ::MapWindowPoints(nullptr, tabs.Handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    RECT DisplayArea() const {
        RECT area = tabs.ClientRect();
        // TCM_ADJUSTRECT with FALSE shrinks the client rectangle to the display area the tabs
        // leave for a page.
        tabs.Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
        return area;
    }

    // Presses Advanced on the connection tab while `answer` fills the dialog
    // and presses `button`.
    bool OpenAdvanced(std::function<void(Window)> answer, int button) {
        // The result is AnswerDialogOf's, and the tests assert on it before they read what
        // `answer` captured.
        return AnswerDialogOf(IDC_FF_ADVANCED, std::move(answer), button);
    }
};

TEST_F(FirefoxWindow, TheTwoTabsShowTheirPagesInTheSamePlace) {
    Open({{L"general/profiles_path", L"C:\\Profiles\\abc.default"},
          {L"general/set_home_page", L"1"},
          {L"general/home_page", L"https://start.example.org/"},
          {L"connection/type", L"1"},
          {L"proxy/http/server", L"proxy.example.org"},
          {L"proxy/http/port", L"3128"}});
    EXPECT_EQ(::GetParent(window), host.Handle());
    // Exactly two tabs, General and Connection, in that order.
    EXPECT_EQ(tabs.Send(TCM_GETITEMCOUNT), 2);
    EXPECT_EQ(TabText(0), L"General");
    EXPECT_EQ(TabText(1), L"Connection");
    // The first tab is chosen on open, so only the general page is visible.
    EXPECT_EQ(tabs.Send(TCM_GETCURSEL), 0);
    EXPECT_TRUE(general.IsVisible());
    EXPECT_FALSE(connection.IsVisible());
    const RECT area = DisplayArea();
    EXPECT_TRUE(SameRect(PlaceInTabs(general), area));
    // WS_EX_CONTROLPARENT on the window and both pages lets dialog keyboard navigation reach the
    // controls nested inside them.
    for (HWND control : {window.Handle(), general.Handle(), connection.Handle()})
        EXPECT_TRUE(Window(control).ExStyle() & WS_EX_CONTROLPARENT);
    SavePicture(L"ff_general_tab.png");

    ChooseTab(1);
    EXPECT_FALSE(general.IsVisible());
    EXPECT_TRUE(connection.IsVisible());
    EXPECT_TRUE(SameRect(PlaceInTabs(connection), area));
    SavePicture(L"ff_connection_tab.png");

    // The tab control, the page and its stretching controls grow with the window.
    const LONG groupWidth = Width(connection.Item(IDC_FF_MANUAL_GROUP).RectInParent());
    const RECT advanced = connection.Item(IDC_FF_ADVANCED).RectInParent();
    // Despite its name, the rectangle is made 40 pixels narrower and 30 shorter before the move.
    RECT bigger = window.RectInParent();
    bigger.right -= 40;
    bigger.bottom -= 30;
    window.Move(bigger);
    const RECT smaller = DisplayArea();
    // The display area loses exactly the 40 and 30 pixels the window lost.
    EXPECT_EQ(Width(smaller), Width(area) - 40);
    EXPECT_EQ(Height(smaller), Height(area) - 30);
    EXPECT_TRUE(SameRect(PlaceInTabs(connection), smaller));
    // The manual group stretches by the same 40 pixels, while the Advanced button's rectangle
    // stays unchanged.
    EXPECT_EQ(Width(connection.Item(IDC_FF_MANUAL_GROUP).RectInParent()), groupWidth - 40);
    EXPECT_TRUE(SameRect(connection.Item(IDC_FF_ADVANCED).RectInParent(), advanced)) << "the button stays";
}

// The connection page is made when its tab is first chosen: until then the
// window stores the connection settings it was given (and those set since),
// and once chosen the page shows them and stores what the user changes.
TEST_F(FirefoxWindow, AConnectionTabNeverChosenStoresWhatItWasGivenAndAChosenOneItsChanges) {
    const Values given{{L"general/home_page", L"https://start.example.org/"},
                       {L"general/set_home_page", L"1"},
                       {L"general/profiles_path", L""},
                       {L"connection/type", L"1"},
                       {L"proxy/configuration_script", L"http://wpad/proxy.pac"},
                       {L"proxy/http/server", L"proxy.example.org"},
                       {L"proxy/http/port", L"3128"}};
    // The window is made directly rather than through Open, and only the general page is looked
    // up, so the connection page is not made yet.
    window = Window(plugin.CreateConfigWindow(host.Handle(), ConfigXml({given.begin(), given.end()}), 0));
    ASSERT_TRUE(window.IsWindow());
    window.Show(SW_SHOW);
    general = Window(PageHolding(window, IDC_GENERAL_HOME_PAGE));
    ASSERT_TRUE(general.IsWindow());
    // No page holds the server box yet, which shows that the connection page is still unmade.
    ASSERT_EQ(PageHolding(window, IDC_FF_HTTP_SERVER), nullptr) << "made before its tab was chosen";

    general.Item(IDC_GENERAL_HOME_PAGE).SetText(L"https://home.example.org/");
    // OK reaches the window as a BN_CLICKED command, as a dialog button would send it.
    window.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    Values expected = given;
    expected[L"general/home_page"] = L"https://home.example.org/";
    // The stored values include every given connection setting unchanged, even though no page
    // showed them.
    EXPECT_EQ(Stored(), expected);

    // Settings given to the open window are what the unchosen tab stores then.
    Values other = expected;
    other[L"connection/type"] = L"2";
    other[L"proxy/http/server"] = L"other.example.org";
    // SetConfig reaches the window while its connection page is still unmade, and SaveConfig must
    // store these new values.
    EXPECT_TRUE(plugin.SetConfig(ConfigXml({other.begin(), other.end()})));
    EXPECT_TRUE(plugin.SaveConfig());
    EXPECT_EQ(Stored(), other);

    // Fetched here because the window was not opened through Open.
    tabs = window.Item(IDC_BROWSER_TABS);
    ChooseTab(1);
    connection = Window(PageHolding(window, IDC_FF_HTTP_SERVER));
    ASSERT_TRUE(connection.IsWindow());
    EXPECT_TRUE(connection.IsVisible());
    // Type 2 ticks the script button, and the server box shows the value that came through
    // SetConfig.
    EXPECT_TRUE(Ticked(connection, IDC_FF_SCRIPT));
    EXPECT_EQ(connection.Item(IDC_FF_HTTP_SERVER).Text(), L"other.example.org");
    Click(connection, IDC_FF_MANUAL);
    connection.Item(IDC_FF_HTTP_PORT).SetText(L"8080");
    EXPECT_TRUE(plugin.SaveConfig());
    // Clicking Manual stores type 1, and the typed port is stored along with it.
    other[L"connection/type"] = L"1";
    other[L"proxy/http/port"] = L"8080";
    EXPECT_EQ(Stored(), other);
}

TEST_F(FirefoxWindow, EmptySettingsShowTheDefaults) {
    Open({});
    EXPECT_EQ(general.Item(IDC_GENERAL_FOLDER).Text(), L"");
    // With nothing given, the home page box shows about:blank but stays disabled because
    // set_home_page is off.
    EXPECT_EQ(general.Item(IDC_GENERAL_HOME_PAGE).Text(), L"about:blank");
    EXPECT_FALSE(Ticked(general, IDC_GENERAL_SET_HOME_PAGE));
    EXPECT_FALSE(Enabled(general, IDC_GENERAL_HOME_PAGE));
    EXPECT_FALSE(Enabled(general, IDC_GENERAL_USE_BLANK));
    EXPECT_TRUE(Ticked(connection, IDC_FF_DIRECT));
    for (int id : {IDC_FF_AUTO_DETECT, IDC_FF_MANUAL, IDC_FF_SCRIPT}) EXPECT_FALSE(Ticked(connection, id)) << id;
    for (int id : {IDC_FF_HTTP_SERVER, IDC_FF_HTTP_PORT, IDC_FF_ADVANCED, IDC_FF_SCRIPT_URL})
        EXPECT_FALSE(Enabled(connection, id)) << id;

    EXPECT_TRUE(plugin.SaveConfig());
    // Exactly these seven keys are stored; the advanced dialog's keys are absent when nothing gave
    // or set them.
    EXPECT_EQ(Stored(), (Values{{L"general/profiles_path", L""},
                                {L"general/home_page", L"about:blank"},
                                {L"general/set_home_page", L"0"},
                                {L"connection/type", L"0"},
                                {L"proxy/configuration_script", L""},
                                {L"proxy/http/server", L""},
                                {L"proxy/http/port", L""}}));
}

TEST_F(FirefoxWindow, ThePagesShowTheSettingsAndStoreWhatTheUserChanges) {
    struct Case {
        const wchar_t* type;
        int shown;
        const wchar_t* saved;
    } types[] = {{L"0", IDC_FF_DIRECT, L"0"}, {L"1", IDC_FF_MANUAL, L"1"}, {L"2", IDC_FF_SCRIPT, L"2"},
                 {L"4", IDC_FF_AUTO_DETECT, L"4"},
                 // A type no button stands for (the system's proxy) shows none and stays.
                 {L"5", 0, L"5"}};
    for (const Case& c : types) {
        SCOPED_TRACE(WideToUtf8(c.type));
        // Each case opens the window afresh with one connection type and a script address.
        Open({{L"connection/type", c.type}, {L"proxy/configuration_script", L"http://wpad/proxy.pac"}});
        for (int id : {IDC_FF_DIRECT, IDC_FF_AUTO_DETECT, IDC_FF_MANUAL, IDC_FF_SCRIPT})
            EXPECT_EQ(Ticked(connection, id), id == c.shown) << id;
        // Advanced is enabled only for the manual choice, and the script box only for the script
        // choice.
        EXPECT_EQ(Enabled(connection, IDC_FF_ADVANCED), c.shown == IDC_FF_MANUAL);
        EXPECT_EQ(Enabled(connection, IDC_FF_SCRIPT_URL), c.shown == IDC_FF_SCRIPT);
        EXPECT_TRUE(plugin.SaveConfig());
        // The saved type always matches the given one, including 5, which ticks no button.
        EXPECT_EQ(Stored()[L"connection/type"], c.saved);
    }

    Open({{L"general/profiles_path", L"C:\\Profiles\\abc.default"},
          {L"general/home_page", L"https://start.example.org/"}});
    // The home page, given without set_home_page, starts disabled, and ticking the box enables it.
    Click(general, IDC_GENERAL_SET_HOME_PAGE);
    EXPECT_TRUE(Enabled(general, IDC_GENERAL_HOME_PAGE));
    // Use blank writes about:blank into the home page box.
    Click(general, IDC_GENERAL_USE_BLANK);
    EXPECT_EQ(general.Item(IDC_GENERAL_HOME_PAGE).Text(), L"about:blank");
    general.Item(IDC_GENERAL_FOLDER).SetText(L"D:\\Firefox\\Профиль");
    Click(connection, IDC_FF_SCRIPT);
    EXPECT_TRUE(Enabled(connection, IDC_FF_SCRIPT_URL));
    connection.Item(IDC_FF_SCRIPT_URL).SetText(L"http://wpad/proxy.pac");
    Click(connection, IDC_FF_MANUAL);
    EXPECT_FALSE(Enabled(connection, IDC_FF_SCRIPT_URL)) << "another choice greys the address";
    EXPECT_TRUE(Enabled(connection, IDC_FF_HTTP_SERVER));
    connection.Item(IDC_FF_HTTP_SERVER).SetText(L"proxy.example.org");
    // The leading zero is dropped when stored, so "08080" is kept as "8080".
    connection.Item(IDC_FF_HTTP_PORT).SetText(L"08080");

    // The window's OK stores both tabs, like PluginSaveConfig.
    window.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    const Values expected{{L"general/profiles_path", L"D:\\Firefox\\Профиль"},
                          {L"general/home_page", L"about:blank"},
                          {L"general/set_home_page", L"1"},
                          {L"connection/type", L"1"},
                          {L"proxy/configuration_script", L"http://wpad/proxy.pac"},
                          {L"proxy/http/server", L"proxy.example.org"},
                          {L"proxy/http/port", L"8080"}};
    // The script address typed before switching to Manual is still stored, alongside type 1.
    EXPECT_EQ(Stored(), expected);

    // A port out of range is not kept.
    connection.Item(IDC_FF_HTTP_PORT).SetText(L"70000");
    EXPECT_TRUE(plugin.SaveConfig());
    // 70000 is over 65535, so the port is stored empty.
    EXPECT_EQ(Stored()[L"proxy/http/port"], L"");

    // Settings given to the open window show on both tabs.
    EXPECT_TRUE(plugin.SetConfig(ConfigXml({expected.begin(), expected.end()})));
    EXPECT_EQ(connection.Item(IDC_FF_HTTP_PORT).Text(), L"8080");
    // An empty configuration resets both tabs, leaving no folder and Direct ticked.
    EXPECT_TRUE(plugin.SetConfig(L""));
    EXPECT_EQ(general.Item(IDC_GENERAL_FOLDER).Text(), L"");
    EXPECT_TRUE(Ticked(connection, IDC_FF_DIRECT));
}

// The host initialises COM on its thread before it shows the pages; the
// folder browser needs it.
TEST_F(FirefoxWindow, AFolderChosenWithBrowseIsStoredAndThePageShowsTheStoreAgain) {
    HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Open({{L"general/set_home_page", L"1"}, {L"general/home_page", L"https://stored.example/"}});
    general.Item(IDC_GENERAL_HOME_PAGE).SetText(L"https://unsaved.example/");
    {
        // The user takes the folder the browser opens on.
        Watchdog watchdog(kModalDialogTimeout);
        // The answer fills nothing and presses OK, which takes the folder the browser dialog
        // opened on; the test then checks that the watchdog did not fire.
        ModalDialogAnswer browser([](Window) {}, IDOK);
        PressPageButton(general, IDC_GENERAL_BROWSE);
        EXPECT_TRUE(browser.Answered());
        EXPECT_FALSE(watchdog.Fired());
    }
    const std::wstring folder = general.Item(IDC_GENERAL_FOLDER).Text();
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    // The chosen path must name an existing directory.
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << WideToUtf8(folder);
    // Browse stores the folder at once, without OK.
    EXPECT_EQ(Stored()[L"general/profiles_path"], folder);
    // After storing, the page shows the store again, so the home page edit that was never saved
    // reverts.
    EXPECT_EQ(general.Item(IDC_GENERAL_HOME_PAGE).Text(), L"https://stored.example/") << "the unsaved edit gives way";
    // CoUninitialize must balance a successful CoInitializeEx, S_FALSE included, and only that.
    if (SUCCEEDED(com)) ::CoUninitialize();
}

class FirefoxAdvancedDialog : public FirefoxWindow {
protected:
    // Rows in both arrays run HTTP, SSL, FTP, SOCKS, so kServers[i] and kPorts[i] belong to one
    // protocol's row.
    static constexpr int kServers[] = {IDC_ADVANCED_HTTP_SERVER, IDC_ADVANCED_SSL_SERVER, IDC_ADVANCED_FTP_SERVER,
                                       IDC_ADVANCED_SOCKS_SERVER};
    static constexpr int kPorts[] = {IDC_ADVANCED_HTTP_PORT, IDC_ADVANCED_SSL_PORT, IDC_ADVANCED_FTP_PORT,
                                     IDC_ADVANCED_SOCKS_PORT};
};

TEST_F(FirefoxAdvancedDialog, TheHttpProxyAloneShowsInEveryRowAndOkStoresThemAll) {
    Open({{L"connection/type", L"1"}});
    // What was typed on the tab reaches the dialog.
    connection.Item(IDC_FF_HTTP_SERVER).SetText(L"proxy.example.org");
    connection.Item(IDC_FF_HTTP_PORT).SetText(L"3128");
    std::vector<std::wstring> servers, ports;
    bool same = false, othersGreyed = true, exceptionsOn = false, listEnabled = false;
    std::wstring caption;
    ASSERT_TRUE(OpenAdvanced(
        [&](Window dialog) {
            caption = dialog.Text();
            for (int id : kServers) servers.push_back(dialog.Item(id).Text());
            for (int id : kPorts) ports.push_back(dialog.Item(id).Text());
            same = Ticked(dialog, IDC_ADVANCED_USE_SAME);
            // Walks every id from IDC_ADVANCED_SSL_SERVER to IDC_ADVANCED_SOCKS_PORT; each must be
            // greyed while use_same is ticked.
            for (int id = IDC_ADVANCED_SSL_SERVER; id <= IDC_ADVANCED_SOCKS_PORT; ++id)
                othersGreyed = othersGreyed && !Enabled(dialog, id);
            exceptionsOn = Ticked(dialog, IDC_ADVANCED_EXCEPTIONS_ENABLE);
            listEnabled = Enabled(dialog, IDC_ADVANCED_EXCEPTIONS_LIST);
            // Entries separated by CR LF are stored exactly as typed, as the list check below
            // expects.
            dialog.Item(IDC_ADVANCED_EXCEPTIONS_LIST).SetText(L"intranet\r\nlocalhost");
            SaveDialogPicture(dialog, L"ff_advanced_proxy.png");
        },
        IDOK));
    EXPECT_EQ(caption, L"Advanced proxy settings");
    // With use_same ticked, each of the four rows shows the HTTP server and port.
    EXPECT_EQ(servers, std::vector<std::wstring>(4, L"proxy.example.org"));
    EXPECT_EQ(ports, std::vector<std::wstring>(4, L"3128"));
    EXPECT_TRUE(same);
    EXPECT_TRUE(othersGreyed);
    EXPECT_TRUE(exceptionsOn);
    EXPECT_TRUE(listEnabled);

    Values stored = Stored();
    // OK stores the HTTP values under all four protocols the dialog shows.
    for (const wchar_t* protocol : {L"http", L"https", L"ftp", L"socks"}) {
        EXPECT_EQ(stored[std::wstring(L"proxy/") + protocol + L"/server"], L"proxy.example.org") << protocol;
        EXPECT_EQ(stored[std::wstring(L"proxy/") + protocol + L"/port"], L"3128") << protocol;
    }
    // use_same and the exceptions flag are stored as "1".
    EXPECT_EQ(stored[L"proxy/use_same"], L"1");
    EXPECT_EQ(stored[L"proxy/exceptions/enable"], L"1");
    EXPECT_EQ(stored[L"proxy/exceptions/list"], L"intranet\r\nlocalhost");
}

TEST_F(FirefoxAdvancedDialog, SeparateProxiesAreStoredPerProtocolAndCancelKeepsTheStore) {
    // Separate proxies with a switched-off exception list, so the other rows start enabled and the
    // list starts greyed.
    Open({{L"connection/type", L"1"},
          {L"proxy/http/server", L"h"},
          {L"proxy/http/port", L"80"},
          {L"proxy/use_same", L"0"},
          {L"proxy/exceptions/enable", L"0"},
          {L"proxy/exceptions/list", L"intranet"}});
    bool othersEnabled = true, listEnabled = true;
    ASSERT_TRUE(OpenAdvanced(
        [&](Window dialog) {
            for (int id = IDC_ADVANCED_SSL_SERVER; id <= IDC_ADVANCED_SOCKS_PORT; ++id)
                othersEnabled = othersEnabled && Enabled(dialog, id);
            listEnabled = Enabled(dialog, IDC_ADVANCED_EXCEPTIONS_LIST);
            // Server and port pairs for HTTP, SSL, FTP and SOCKS; "1080x" is not a port and is
            // stored empty.
            const wchar_t* texts[] = {L"h2", L"81", L"s", L"443", L"f", L"21", L"k", L"1080x"};
            for (int i = 0; i < 4; ++i) {
                dialog.Item(kServers[i]).SetText(texts[2 * i]);
                dialog.Item(kPorts[i]).SetText(texts[2 * i + 1]);
            }
            // Clicking the unticked box switches exceptions on, so enable is stored as 1.
            dialog.Item(IDC_ADVANCED_EXCEPTIONS_ENABLE).Send(BM_CLICK);
        },
        IDOK));
    // The SSL to SOCKS rows are enabled because use_same starts at 0.
    EXPECT_TRUE(othersEnabled);
    EXPECT_FALSE(listEnabled);
    Values stored = Stored();
    const Values expected{{L"proxy/http/server", L"h2"},  {L"proxy/http/port", L"81"},
                          {L"proxy/https/server", L"s"},  {L"proxy/https/port", L"443"},
                          {L"proxy/ftp/server", L"f"},    {L"proxy/ftp/port", L"21"},
                          {L"proxy/socks/server", L"k"},  {L"proxy/socks/port", L""},
                          {L"proxy/use_same", L"0"},      {L"proxy/exceptions/enable", L"1"},
                          {L"proxy/exceptions/list", L"intranet"}};
    for (const auto& [path, value] : expected) EXPECT_EQ(stored[path], value) << WideToUtf8(path);
    EXPECT_EQ(connection.Item(IDC_FF_HTTP_SERVER).Text(), L"h2") << "the tab shows what the dialog stored";

    // Cancel: only the tab's own values, stored before the dialog opened, change.
    connection.Item(IDC_FF_HTTP_PORT).SetText(L"8000");
    ASSERT_TRUE(OpenAdvanced(
        [&](Window dialog) {
            // Cancel discards these server texts and the use_same click.
            for (int id : kServers) dialog.Item(id).SetText(L"cancelled");
            dialog.Item(IDC_ADVANCED_USE_SAME).Send(BM_CLICK);
        },
        IDCANCEL));
    Values afterCancel = expected;
    // Apart from the port 8000, every value, the servers and use_same included, is as the earlier
    // OK left it.
    afterCancel[L"proxy/http/port"] = L"8000";
    stored = Stored();
    for (const auto& [path, value] : afterCancel) EXPECT_EQ(stored[path], value) << WideToUtf8(path);
}

// The main program unloads a plug-in whose page may still be open; loaded
// again, the library makes its window classes anew.
TEST(FirefoxWindowReload, TheWindowHasItsTabsAgainAfterTheLibraryWasUnloadedWithItOpen) {
    // One host window outlives both loads.
    PageHost host;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        // Each pass makes its own PluginLibrary, and the window it creates is never destroyed in
        // the test.
        PluginLibrary plugin(BuiltPluginPath());
        ASSERT_TRUE(plugin.Loaded());
        Window window(plugin.CreateConfigWindow(host.Handle(), L"", 0));
        ASSERT_TRUE(window.IsWindow());
        Window tabs = window.Item(IDC_BROWSER_TABS);
        // Both passes find two tabs, so the second load makes working window classes again.
        EXPECT_EQ(tabs.Send(TCM_GETITEMCOUNT), 2);
        // The tab control's first child is a container, whose own children are the pages.
        HWND container = ::GetWindow(tabs, GW_CHILD);
        ASSERT_NE(container, nullptr);
        EXPECT_NE(::GetWindow(container, GW_CHILD), nullptr) << "the pages";
    }
}

TEST_F(FirefoxWindow, TextsFollowTheLanguage) {
    struct Case {
        // 1033 and 1049 are the Windows language ids of US English and Russian.
        DWORD languageId;
        const wchar_t* tabs[2];
        const wchar_t* folderGroup;
        const wchar_t* manual;
    } cases[] = {{1033, {L"General", L"Connection"}, L"Firefox profile folder", L"Manual proxy configuration"},
                 {1049, {L"Общие", L"Соединение"}, L"Папка профиля Firefox", L"Ручная настройка прокси"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageId);
        // Each case reopens the window in that language with empty settings.
        Open({}, c.languageId);
        EXPECT_EQ(TabText(0), c.tabs[0]);
        EXPECT_EQ(TabText(1), c.tabs[1]);
        EXPECT_EQ(general.Item(IDC_GENERAL_FOLDER_GROUP).Text(), c.folderGroup);
        EXPECT_EQ(connection.Item(IDC_FF_MANUAL).Text(), c.manual);
    }
    // After the loop, the open window is the last case's Russian one, so the picture and the
    // dialog show Russian texts.
    ChooseTab(1);
    SavePicture(L"ff_connection_tab_1049.png");
    std::wstring caption, sameProxy;
    ASSERT_TRUE(OpenAdvanced(
        [&](Window dialog) {
            caption = dialog.Text();
            sameProxy = dialog.Item(IDC_ADVANCED_USE_SAME).Text();
            SaveDialogPicture(dialog, L"ff_advanced_proxy_1049.png");
        },
        IDCANCEL));
    EXPECT_EQ(caption, L"Дополнительные настройки прокси");
    EXPECT_EQ(sameProxy, L"Один прокси для всех протоколов");
}

}  // namespace
}  // namespace vx::testing
