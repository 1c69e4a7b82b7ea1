// The Opera plug-in's tabbed window, opened on a host window through the
// plug-in's exports: the connection tab's five protocols and other settings,
// what they show and store back, the general tab it shares with Firefox, its
// texts in both languages, and a picture of each tab.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "browser_resources.h"
#include "browser_window_fixture.h"
#include "config_store_text.h"
#include "opera_resources.h"
#include "text/text_encoding.h"

namespace vx::testing {
namespace {

using vx::win::Window;
using Values = CConfigStore::ValueMap;

// Each protocol's settings and controls on the connection tab.
struct Protocol {
    // The path segment between "proxy/" and the leaf, as in proxy/https/port.
    const wchar_t* name;
    // Control ids on the connection tab of the protocol's check box, server box and port box.
    int check;
    int server;
    int port;
};
constexpr Protocol kProtocols[] = {
    {L"http", IDC_OPERA_HTTP, IDC_OPERA_HTTP_SERVER, IDC_OPERA_HTTP_PORT},
    {L"https", IDC_OPERA_HTTPS, IDC_OPERA_HTTPS_SERVER, IDC_OPERA_HTTPS_PORT},
    {L"ftp", IDC_OPERA_FTP, IDC_OPERA_FTP_SERVER, IDC_OPERA_FTP_PORT},
    {L"gopher", IDC_OPERA_GOPHER, IDC_OPERA_GOPHER_SERVER, IDC_OPERA_GOPHER_PORT},
    {L"wais", IDC_OPERA_WAIS, IDC_OPERA_WAIS_SERVER, IDC_OPERA_WAIS_PORT},
};
// For example, the FTP entry and L"server" give "proxy/ftp/server".
std::wstring PathOf(const Protocol& protocol, const wchar_t* leaf) {
    return std::wstring(L"proxy/") + protocol.name + L"/" + leaf;
}

class OperaWindow : public BrowserWindowTest {
protected:
    OperaWindow() : BrowserWindowTest(IDC_OPERA_HTTP_SERVER) {}
};

TEST_F(OperaWindow, EachProtocolShowsItsProxyAndStoresWhatTheUserChanges) {
    // Every protocol on its own: its check box, server and port, and the
    // others empty and greyed.
    for (const Protocol& shown : kProtocols) {
        SCOPED_TRACE(WideToUtf8(shown.name));
        // Each Open sets only the shown protocol's three values, so the other four come up with
        // their defaults.
        Open({{PathOf(shown, L"enable"), L"1"},
              {PathOf(shown, L"server"), std::wstring(shown.name) + L".example"},
              {PathOf(shown, L"port"), L"8080"}});
        for (const Protocol& protocol : kProtocols) {
            // Compared by address, since each entry is a distinct element of kProtocols.
            const bool on = &protocol == &shown;
            EXPECT_EQ(Ticked(connection, protocol.check), on) << WideToUtf8(protocol.name);
            EXPECT_EQ(Enabled(connection, protocol.server), on) << WideToUtf8(protocol.name);
            EXPECT_EQ(Enabled(connection, protocol.port), on) << WideToUtf8(protocol.name);
            // The unticked protocols show empty server and port texts, never another protocol's
            // values.
            EXPECT_EQ(connection.Item(protocol.server).Text(), on ? std::wstring(shown.name) + L".example" : L"");
            EXPECT_EQ(connection.Item(protocol.port).Text(), on ? L"8080" : L"");
        }
    }

    // The user turns each protocol the other way and types a proxy for it;
    // a cleared protocol keeps its texts, which are stored all the same.
    Open({{L"proxy/http/enable", L"1"}, {L"proxy/http/server", L"old.example"}, {L"proxy/http/port", L"80"}});
    // Ports run from 3128 for HTTP to 3132 for WAIS, in table order.
    int port = 3128;
    for (const Protocol& protocol : kProtocols) {
        // HTTP starts ticked, so its click clears it; the other four start clear and become
        // ticked.
        Click(connection, protocol.check);
        // Clearing a check box greys its boxes, yet the texts typed into them afterwards are still
        // stored.
        EXPECT_EQ(Enabled(connection, protocol.server), Ticked(connection, protocol.check));
        connection.Item(protocol.server).SetText(std::wstring(protocol.name) + L".proxy");
        connection.Item(protocol.port).SetText(std::to_wstring(port++));
    }
    // 070000 is 70000, above 65535, the largest TCP port. It replaces Gopher's 3131 and is stored
    // as empty.
    connection.Item(IDC_OPERA_GOPHER_PORT).SetText(L"070000");
    ASSERT_TRUE(plugin.SaveConfig());
    Values stored = Stored();
    // Restarted so the loop replays the numbers typed above.
    port = 3128;
    for (const Protocol& protocol : kProtocols) {
        SCOPED_TRACE(WideToUtf8(protocol.name));
        // Only HTTP, clicked from ticked to clear, stores 0.
        EXPECT_EQ(stored[PathOf(protocol, L"enable")], protocol.check == IDC_OPERA_HTTP ? L"0" : L"1");
        EXPECT_EQ(stored[PathOf(protocol, L"server")], std::wstring(protocol.name) + L".proxy");
        const std::wstring typed = std::to_wstring(port++);
        EXPECT_EQ(stored[PathOf(protocol, L"port")], protocol.check == IDC_OPERA_GOPHER ? L"" : typed)
            << "a port out of range is not kept";
    }
}

TEST_F(OperaWindow, SaveConfigStoresEveryKeyOfBothTabs) {
    Open({});
    // The defaults: nothing ticked, the home page blank.
    EXPECT_EQ(general.Item(IDC_GENERAL_HOME_PAGE).Text(), L"about:blank");
    EXPECT_FALSE(Ticked(general, IDC_GENERAL_SET_HOME_PAGE));
    for (int id : {IDC_OPERA_USE_FOR_LOCAL, IDC_OPERA_EXCEPTIONS_ENABLE, IDC_OPERA_SCRIPT_ENABLE})
        EXPECT_FALSE(Ticked(connection, id)) << id;
    // The exception list and the script address stay greyed until their own check boxes are
    // ticked.
    for (int id : {IDC_OPERA_EXCEPTIONS_LIST, IDC_OPERA_SCRIPT_URL}) EXPECT_FALSE(Enabled(connection, id)) << id;

    general.Item(IDC_GENERAL_FOLDER).SetText(L"C:\\Users\\Андрей\\AppData\\Roaming\\Opera\\Opera");
    Click(general, IDC_GENERAL_SET_HOME_PAGE);
    general.Item(IDC_GENERAL_HOME_PAGE).SetText(L"https://start.example.org/");
    Click(connection, IDC_OPERA_HTTP);
    connection.Item(IDC_OPERA_HTTP_SERVER).SetText(L"proxy.example.org");
    connection.Item(IDC_OPERA_HTTP_PORT).SetText(L"3128");
    Click(connection, IDC_OPERA_USE_FOR_LOCAL);
    Click(connection, IDC_OPERA_EXCEPTIONS_ENABLE);
    EXPECT_TRUE(Enabled(connection, IDC_OPERA_EXCEPTIONS_LIST));
    // Typed on two lines and stored with its CR LF; the entries are joined with ';' only when the
    // file is written.
    connection.Item(IDC_OPERA_EXCEPTIONS_LIST).SetText(L"localhost\r\nintranet");
    Click(connection, IDC_OPERA_SCRIPT_ENABLE);
    EXPECT_TRUE(Enabled(connection, IDC_OPERA_SCRIPT_URL));
    connection.Item(IDC_OPERA_SCRIPT_URL).SetText(L"http://wpad/proxy.pac");
    // Tab 1 is the connection tab, so the picture shows the values just typed.
    ChooseTab(1);
    SavePicture(L"opera_connection_tab.png");

    ASSERT_TRUE(plugin.SaveConfig());
    // Every key of both tabs is stored, the four unused protocols with 0 and an empty server and
    // port. The general keys come out as home_page, profiles_path, set_home_page.
    EXPECT_EQ(plugin.GetConfig(),
              L"<plugin>\n"
              L"\t<general>\n"
              L"\t\t<home_page><![CDATA[https://start.example.org/]]></home_page>\n"
              L"\t\t<profiles_path><![CDATA[C:\\Users\\Андрей\\AppData\\Roaming\\Opera\\Opera]]></profiles_path>\n"
              L"\t\t<set_home_page><![CDATA[1]]></set_home_page>\n"
              L"\t</general>\n"
              L"\t<proxy>\n"
              L"\t\t<http>\n"
              L"\t\t\t<enable><![CDATA[1]]></enable>\n"
              L"\t\t\t<server><![CDATA[proxy.example.org]]></server>\n"
              L"\t\t\t<port><![CDATA[3128]]></port>\n"
              L"\t\t</http>\n"
              L"\t\t<https>\n"
              L"\t\t\t<enable><![CDATA[0]]></enable>\n"
              L"\t\t\t<server><![CDATA[]]></server>\n"
              L"\t\t\t<port><![CDATA[]]></port>\n"
              L"\t\t</https>\n"
              L"\t\t<ftp>\n"
              L"\t\t\t<enable><![CDATA[0]]></enable>\n"
              L"\t\t\t<server><![CDATA[]]></server>\n"
              L"\t\t\t<port><![CDATA[]]></port>\n"
              L"\t\t</ftp>\n"
              L"\t\t<gopher>\n"
              L"\t\t\t<enable><![CDATA[0]]></enable>\n"
              L"\t\t\t<server><![CDATA[]]></server>\n"
              L"\t\t\t<port><![CDATA[]]></port>\n"
              L"\t\t</gopher>\n"
              L"\t\t<wais>\n"
              L"\t\t\t<enable><![CDATA[0]]></enable>\n"
              L"\t\t\t<server><![CDATA[]]></server>\n"
              L"\t\t\t<port><![CDATA[]]></port>\n"
              L"\t\t</wais>\n"
              L"\t\t<use_for_local><![CDATA[1]]></use_for_local>\n"
              L"\t\t<exceptions>\n"
              L"\t\t\t<enable><![CDATA[1]]></enable>\n"
              L"\t\t\t<list><![CDATA[localhost\r\nintranet]]></list>\n"
              L"\t\t</exceptions>\n"
              L"\t\t<script>\n"
              L"\t\t\t<enable><![CDATA[1]]></enable>\n"
              L"\t\t\t<url><![CDATA[http://wpad/proxy.pac]]></url>\n"
              L"\t\t</script>\n"
              L"\t</proxy>\n"
              L"</plugin>\n");

    // Settings given to the open window show on both tabs.
    EXPECT_TRUE(plugin.SetConfig(L""));
    // An empty configuration clears the folder, unticks HTTP, greys its server box again and
    // empties the list.
    EXPECT_EQ(general.Item(IDC_GENERAL_FOLDER).Text(), L"");
    EXPECT_FALSE(Ticked(connection, IDC_OPERA_HTTP));
    EXPECT_FALSE(Enabled(connection, IDC_OPERA_HTTP_SERVER));
    EXPECT_EQ(connection.Item(IDC_OPERA_EXCEPTIONS_LIST).Text(), L"");
}

TEST_F(OperaWindow, TextsFollowTheLanguage) {
    // languageId holds the Windows language ids 1033 (English, United States) and 1049 (Russian).
    const struct {
        DWORD languageId;
        const wchar_t* tabs[2];
        const wchar_t* folderGroup;
        const wchar_t* exceptions;
        const char* picture;
    } cases[] = {
        {1033, {L"General", L"Connection"}, L"Opera profile folder",
         L"Do not use proxy server for addresses beginning with:", "opera_general_tab.png"},
        {1049, {L"Общие", L"Соединение"}, L"Папка профиля Opera",
         L"Не использовать прокси-сервер для адресов, начинающихся с:", "opera_general_tab_1049.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languageId);
        // Each case opens with a folder, a home page and set_home_page 1, so the general tab's
        // picture shows filled values.
        Open({{L"general/profiles_path", L"C:\\Opera\\profile"}, {L"general/set_home_page", L"1"},
              {L"general/home_page", L"https://start.example.org/"}},
             c.languageId);
        EXPECT_EQ(TabText(0), c.tabs[0]);
        EXPECT_EQ(TabText(1), c.tabs[1]);
        // The window opens on tab 0, the general tab, and only that page is shown.
        EXPECT_EQ(tabs.Send(TCM_GETCURSEL), 0);
        EXPECT_TRUE(general.IsVisible());
        EXPECT_FALSE(connection.IsVisible());
        EXPECT_EQ(general.Item(IDC_GENERAL_FOLDER_GROUP).Text(), c.folderGroup);
        EXPECT_EQ(connection.Item(IDC_OPERA_EXCEPTIONS_ENABLE).Text(), c.exceptions);
        // The protocol check boxes read the same in both languages.
        EXPECT_EQ(connection.Item(IDC_OPERA_HTTP).Text(), L"HTTP") << "protocol names stay as they are";
        SavePicture(Utf8ToWide(c.picture).c_str());
    }
    // The loop's last Open used 1049, so this picture shows the connection tab in Russian.
    ChooseTab(1);
    SavePicture(L"opera_connection_tab_1049.png");
}

}  // namespace
}  // namespace vx::testing
