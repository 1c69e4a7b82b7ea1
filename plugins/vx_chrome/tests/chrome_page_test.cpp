// The Chrome plug-in's tabbed window, opened on a host window through the
// test build's exports with a fake phone book: what its two tabs show of the
// settings and store back, the dial-up list, the advanced proxy dialog in
// this plug-in's template, its texts in both languages, and pictures.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "browser_resources.h"
#include "browser_window_probe.h"
#include "chrome_resources.h"
#include "chrome_fixture.h"
#include "text/text_encoding.h"
#include "wtl/combo_box.h"

namespace vx::testing {
namespace {

using vx::win::Window;
using Values = CConfigStore::ValueMap;

class ChromeWindow : public ChromePluginTest, protected BrowserWindowPages {
protected:
    void Open(const Values& settings, DWORD languageId = 0, bool chooseConnection = true) {
        ShowOnHost(plugin_.CreateConfigWindow(host.Handle(), ConfigXml({settings.begin(), settings.end()}), languageId),
                   IDC_IE_HOME_PAGE, IDC_IE_CONNECTIONS, chooseConnection);
    }
    std::vector<std::wstring> Connections() const {
        vx::win::ComboBox list(connection.Item(IDC_IE_CONNECTIONS));
        std::vector<std::wstring> names;
        for (int i = 0; i < list.Count(); ++i) names.push_back(list.ItemText(i));
        return names;
    }
    std::wstring SelectedConnection() const {
        vx::win::ComboBox list(connection.Item(IDC_IE_CONNECTIONS));
        return list.CurSel() < 0 ? L"(none)" : list.ItemText(list.CurSel());
    }
    Values Stored() const { return ValuesOf(plugin_.GetConfig().value_or(L"")); }
    bool OpenAdvanced(std::function<void(Window)> answer, int button) {
        return AnswerDialogOf(IDC_IE_ADVANCED, std::move(answer), button);
    }
};

TEST_F(ChromeWindow, EmptySettingsAndAnEmptyPhoneBookShowTheDefaults) {
    Open({});
    EXPECT_EQ(general.Item(IDC_IE_HOME_PAGE).Text(), L"about:blank");
    EXPECT_FALSE(Ticked(general, IDC_IE_SET_HOME_PAGE));
    EXPECT_FALSE(Enabled(general, IDC_IE_HOME_PAGE));
    EXPECT_FALSE(Enabled(general, IDC_IE_USE_BLANK));
    SavePicture(L"chrome_general_tab.png");

    ChooseTab(1);
    EXPECT_TRUE(connection.IsVisible());
    EXPECT_TRUE(Connections().empty());
    EXPECT_TRUE(Ticked(connection, IDC_IE_DIAL_NEVER));
    EXPECT_FALSE(Enabled(connection, IDC_IE_CONNECTIONS));
    for (int id : {IDC_IE_AUTO_DETECT, IDC_IE_USE_SCRIPT, IDC_IE_PROXY_ENABLE, IDC_IE_BYPASS_LOCAL})
        EXPECT_FALSE(Ticked(connection, id)) << id;
    for (int id : {IDC_IE_SCRIPT_URL, IDC_IE_HTTP_SERVER, IDC_IE_HTTP_PORT, IDC_IE_BYPASS_LOCAL, IDC_IE_ADVANCED})
        EXPECT_FALSE(Enabled(connection, id)) << id;
    SavePicture(L"chrome_connection_tab_empty.png");

    EXPECT_TRUE(plugin_.SaveConfig());
    EXPECT_EQ(Stored(), (Values{{L"general/home_page", L"about:blank"},
                                {L"general/set_home_page", L"0"},
                                {L"dial/mode", L"1"},
                                {L"dial/connection", L""},
                                {L"proxy/auto_detect", L"0"},
                                {L"proxy/use_configuration_script", L"0"},
                                {L"proxy/configuration_script", L""},
                                {L"proxy/enable", L"0"},
                                {L"proxy/http/server", L""},
                                {L"proxy/http/port", L""},
                                {L"proxy/bypass_for_local", L"0"}}));
}

TEST_F(ChromeWindow, TheDialUpEntriesAreListedAndTheChosenOneStored) {
    internet_.entries = {L"Office VPN", L"Home dial-up"};
    struct Case {
        const wchar_t* mode;
        const wchar_t* connection;
        int shown;
        const wchar_t* selected;
        const wchar_t* savedMode;
        const wchar_t* savedConnection;
    } cases[] = {
        {L"4", L"Office VPN", IDC_IE_DIAL_ALWAYS, L"Office VPN", L"4", L"Office VPN"},
        {L"2", L"Home dial-up", IDC_IE_DIAL_NO_NETWORK, L"Home dial-up", L"2", L"Home dial-up"},
        // What the page cannot show (a mode no button stands for, an entry
        // this phone book lacks) shows no choice and is stored as it came.
        {L"3", L"Office VPN", 0, L"Office VPN", L"3", L"Office VPN"},
        {L"4", L"office vpn", IDC_IE_DIAL_ALWAYS, L"(none)", L"4", L"office vpn"},
        {L"4", L"Gone", IDC_IE_DIAL_ALWAYS, L"(none)", L"4", L"Gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.connection));
        Open({{L"dial/mode", c.mode}, {L"dial/connection", c.connection}});
        EXPECT_EQ(Connections(), (std::vector<std::wstring>{L"Home dial-up", L"Office VPN"})) << "sorted";
        for (int id : {IDC_IE_DIAL_NEVER, IDC_IE_DIAL_NO_NETWORK, IDC_IE_DIAL_ALWAYS})
            EXPECT_EQ(Ticked(connection, id), id == c.shown) << id;
        EXPECT_EQ(Enabled(connection, IDC_IE_CONNECTIONS), c.shown != IDC_IE_DIAL_NEVER);
        EXPECT_EQ(SelectedConnection(), c.selected);
        EXPECT_TRUE(plugin_.SaveConfig());
        Values stored = Stored();
        EXPECT_EQ(stored[L"dial/mode"], c.savedMode);
        EXPECT_EQ(stored[L"dial/connection"], c.savedConnection);
    }
    ChooseTab(1);
    SavePicture(L"chrome_connection_tab_dial_up.png");

    // Choosing "never" greys the list, choosing to dial brings it back.
    Click(connection, IDC_IE_DIAL_NEVER);
    EXPECT_FALSE(Enabled(connection, IDC_IE_CONNECTIONS));
    Click(connection, IDC_IE_DIAL_NO_NETWORK);
    EXPECT_TRUE(Enabled(connection, IDC_IE_CONNECTIONS));

    // A phone book that cannot be read lists nothing.
    internet_.phoneBookFails = true;
    Open({{L"dial/mode", L"4"}, {L"dial/connection", L"Office VPN"}});
    EXPECT_TRUE(Connections().empty());
}

// A profile made on another computer: its dial-up entry is not in this phone
// book, its mode no button stands for, its port not as the page writes one.
// Saved with the connection tab never chosen, or chosen and left as it is,
// every value stays exactly as it came.
TEST_F(ChromeWindow, WhatTheConnectionTabCannotShowIsSavedAsItCame) {
    internet_.entries = {L"Home dial-up"};
    const Values given{{L"general/set_home_page", L"1"},
                       {L"general/home_page", L"https://start.example.org/"},
                       {L"dial/mode", L"3"},
                       {L"dial/connection", L"Office VPN"},
                       {L"proxy/auto_detect", L"1"},
                       {L"proxy/use_configuration_script", L"0"},
                       {L"proxy/configuration_script", L"http://wpad/proxy.pac"},
                       {L"proxy/enable", L"1"},
                       {L"proxy/http/server", L"proxy.example.org"},
                       {L"proxy/http/port", L"03128"},
                       {L"proxy/bypass_for_local", L"0"},
                       {L"proxy/socks", L"socks.example"}};
    for (bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "connection tab chosen" : "connection tab never chosen");
        Open(given, 0, chosen);
        EXPECT_TRUE(plugin_.SaveConfig());
        EXPECT_EQ(Stored(), given);
    }
    EXPECT_EQ(SelectedConnection(), L"(none)");
    for (int id : {IDC_IE_DIAL_NEVER, IDC_IE_DIAL_NO_NETWORK, IDC_IE_DIAL_ALWAYS})
        EXPECT_FALSE(Ticked(connection, id)) << id;
    ChooseTab(1);
    SavePicture(L"chrome_connection_tab_kept.png");

    // What the user chooses is stored.
    Click(connection, IDC_IE_DIAL_NO_NETWORK);
    vx::win::ComboBox(connection.Item(IDC_IE_CONNECTIONS)).SetCurSel(0);
    connection.Item(IDC_IE_HTTP_PORT).SetText(L"08080");
    EXPECT_TRUE(plugin_.SaveConfig());
    Values stored = Stored();
    EXPECT_EQ(stored[L"dial/mode"], L"2");
    EXPECT_EQ(stored[L"dial/connection"], L"Home dial-up");
    EXPECT_EQ(stored[L"proxy/http/port"], L"8080");

    Open(given, 1049);
    ChooseTab(1);
    SavePicture(L"chrome_connection_tab_kept_1049.png");
}

TEST_F(ChromeWindow, ThePagesStoreWhatTheUserChanges) {
    Open({{L"general/home_page", L"https://start.example.org/"},
          {L"proxy/enable", L"1"},
          {L"proxy/http/server", L"proxy.example.org"},
          {L"proxy/http/port", L"3128"},
          {L"proxy/bypass_for_local", L"1"},
          {L"proxy/use_configuration_script", L"1"},
          {L"proxy/configuration_script", L"http://wpad/proxy.pac"}});
    EXPECT_EQ(general.Item(IDC_IE_HOME_PAGE).Text(), L"https://start.example.org/");
    EXPECT_TRUE(Ticked(connection, IDC_IE_PROXY_ENABLE));
    EXPECT_TRUE(Ticked(connection, IDC_IE_BYPASS_LOCAL));
    EXPECT_TRUE(Enabled(connection, IDC_IE_SCRIPT_URL));
    EXPECT_EQ(connection.Item(IDC_IE_HTTP_PORT).Text(), L"3128");

    Click(general, IDC_IE_SET_HOME_PAGE);
    EXPECT_TRUE(Enabled(general, IDC_IE_HOME_PAGE));
    Click(general, IDC_IE_USE_BLANK);
    EXPECT_EQ(general.Item(IDC_IE_HOME_PAGE).Text(), L"about:blank");
    Click(connection, IDC_IE_USE_SCRIPT);
    EXPECT_FALSE(Enabled(connection, IDC_IE_SCRIPT_URL));
    Click(connection, IDC_IE_AUTO_DETECT);
    // Unticking the proxy greys its controls; their texts are still stored.
    Click(connection, IDC_IE_PROXY_ENABLE);
    for (int id : {IDC_IE_HTTP_SERVER, IDC_IE_HTTP_PORT, IDC_IE_BYPASS_LOCAL, IDC_IE_ADVANCED})
        EXPECT_FALSE(Enabled(connection, id)) << id;
    connection.Item(IDC_IE_HTTP_PORT).SetText(L"080");

    // The window's OK stores both tabs, like PluginSaveConfig.
    window.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    Values stored = Stored();
    const Values expected{{L"general/home_page", L"about:blank"},
                          {L"general/set_home_page", L"1"},
                          {L"proxy/auto_detect", L"1"},
                          {L"proxy/use_configuration_script", L"0"},
                          {L"proxy/configuration_script", L"http://wpad/proxy.pac"},
                          {L"proxy/enable", L"0"},
                          {L"proxy/http/server", L"proxy.example.org"},
                          {L"proxy/http/port", L"80"},
                          {L"proxy/bypass_for_local", L"1"}};
    for (const auto& [path, value] : expected) EXPECT_EQ(stored[path], value) << WideToUtf8(path);
}

TEST_F(ChromeWindow, TheAdvancedDialogKeepsTheSocksServerInItsOwnElement) {
    Open({{L"proxy/enable", L"1"}, {L"proxy/socks", L"socks.example"}, {L"proxy/socks/port", L"1080"}});
    connection.Item(IDC_IE_HTTP_SERVER).SetText(L"proxy.example.org");
    connection.Item(IDC_IE_HTTP_PORT).SetText(L"3128");
    std::wstring httpServer, socksServer, socksPort, serversGroup;
    ASSERT_TRUE(OpenAdvanced(
        [&](Window dialog) {
            httpServer = dialog.Item(IDC_ADVANCED_HTTP_SERVER).Text();
            socksServer = dialog.Item(IDC_ADVANCED_SOCKS_SERVER).Text();
            socksPort = dialog.Item(IDC_ADVANCED_SOCKS_PORT).Text();
            serversGroup = dialog.Item(IDC_IE_ADVANCED_SERVERS_GROUP).Text();
            dialog.Item(IDC_ADVANCED_USE_SAME).Send(BM_CLICK);
            dialog.Item(IDC_ADVANCED_HTTP_SERVER).SetText(L"http.example");
            dialog.Item(IDC_ADVANCED_SOCKS_SERVER).SetText(L"k.example");
            dialog.Item(IDC_ADVANCED_SOCKS_PORT).SetText(L"1081");
            dialog.Item(IDC_ADVANCED_EXCEPTIONS_LIST).SetText(L"intranet\r\nlocalhost");
            SaveDialogPicture(dialog, L"chrome_advanced_proxy.png");
        },
        IDOK));
    EXPECT_EQ(httpServer, L"proxy.example.org") << "what was typed on the tab reaches the dialog";
    EXPECT_EQ(socksServer, L"socks.example");
    EXPECT_EQ(socksPort, L"1080");
    EXPECT_EQ(serversGroup, L"Servers");
    Values stored = Stored();
    EXPECT_EQ(stored[L"proxy/socks"], L"k.example");
    EXPECT_EQ(stored[L"proxy/socks/port"], L"1081");
    EXPECT_EQ(stored.count(L"proxy/socks/server"), 0u);
    EXPECT_EQ(stored[L"proxy/use_same"], L"0");
    EXPECT_EQ(stored[L"proxy/exceptions/enable"], L"1");
    EXPECT_EQ(stored[L"proxy/exceptions/list"], L"intranet\r\nlocalhost");
    EXPECT_EQ(connection.Item(IDC_IE_HTTP_SERVER).Text(), L"http.example") << "the tab shows what the dialog stored";
}

TEST_F(ChromeWindow, TextsFollowTheLanguage) {
    internet_.entries = {L"Офис"};
    Open({{L"dial/mode", L"4"}, {L"dial/connection", L"Офис"}}, 1049);
    EXPECT_EQ(general.Item(IDC_IE_SET_HOME_PAGE).Text(), L"Назначить домашнюю страницу");
    EXPECT_EQ(connection.Item(IDC_IE_DIAL_ALWAYS).Text(), L"Всегда звонить по выбранному подключению");
    EXPECT_EQ(connection.Item(IDC_IE_PROXY_GROUP).Text(), L"Прокси-сервер");
    EXPECT_EQ(SelectedConnection(), L"Офис");
    ChooseTab(1);
    SavePicture(L"chrome_connection_tab_1049.png");
    std::wstring caption, separators, exceptions;
    ASSERT_TRUE(OpenAdvanced(
        [&](Window dialog) {
            caption = dialog.Text();
            separators = dialog.Item(IDC_IE_ADVANCED_SEPARATORS_LABEL).Text();
            exceptions = dialog.Item(IDC_IE_ADVANCED_EXCEPTIONS_GROUP).Text();
            SaveDialogPicture(dialog, L"chrome_advanced_proxy_1049.png");
        },
        IDCANCEL));
    EXPECT_EQ(caption, L"Дополнительные настройки прокси");
    EXPECT_EQ(separators, L"Разделяйте записи точкой с запятой ( ; ) или новой строкой");
    EXPECT_EQ(exceptions, L"Исключения");
}

}  // namespace
}  // namespace vx::testing
