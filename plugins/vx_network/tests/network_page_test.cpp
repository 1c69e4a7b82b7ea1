// The network page in a host window under Xvfb, opened through the test
// library's exports on made-up connections: the check column of the open
// combo list clicked with SendInput, the tabs and connections switched as the
// controls tell the page, the server dialog answered by a helper thread, and
// the result read back with PluginSaveConfig and PluginGetConfig.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "modal_dialog_answer.h"
#include "network_resources.h"
#include "network_fixture.h"
#include "page_host.h"
#include "screenshot.h"
#include "ui_probe.h"

namespace vx::testing {
namespace {

using vx::win::Window;

// Positions of the four tabs in the tab control, as given to ChooseTab and TCM_GETITEMW.
enum TabIndex { kIpTab, kDnsTab, kWinsTab, kMacTab };

// EnumChildWindows callback: the LPARAM is the vector to fill, and returning TRUE keeps the walk
// going.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// EnumChildWindows walks descendants at every depth, so the list holds nested pages and their
// controls alike.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    ::EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::wstring AddressText(Window control) {
    DWORD address = 0;
    // IPM_GETADDRESS returns how many fields are filled; zero means all four are blank and gives
    // an empty string, which keeps a cleared field apart from 0.0.0.0.
    if (control.Send(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)) == 0) return L"";
    return std::to_wstring(FIRST_IPADDRESS(address)) + L'.' + std::to_wstring(SECOND_IPADDRESS(address)) + L'.' +
           std::to_wstring(THIRD_IPADDRESS(address)) + L'.' + std::to_wstring(FOURTH_IPADDRESS(address));
}

std::vector<std::wstring> ListEntries(Window list) {
    std::vector<std::wstring> entries;
    auto count = static_cast<int>(list.Send(LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        // One extra character holds the terminator LB_GETTEXT writes; the resize then trims to the
        // length it returns.
        std::wstring text(static_cast<size_t>(list.Send(LB_GETTEXTLEN, i)) + 1, L'\0');
        text.resize(static_cast<size_t>(list.Send(LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        entries.push_back(text);
    }
    return entries;
}

bool Checked(Window button) { return button.Send(BM_GETCHECK) == BST_CHECKED; }

// A profile for the two connections: a wired one with every setting made,
// and the wireless one on DHCP.
NETWORK_ADAPTER_CONFIG Lan() {
    NETWORK_ADAPTER_CONFIG lan = Adapter(kLanGuid);
    lan.device = L"LAN adapter";
    // ip_auto and dns_auto at 0 put both the address and the DNS servers in manual mode.
    lan.ip_auto = 0;
    lan.ip = L"10.0.0.5";
    lan.mask = L"255.255.255.0";
    lan.gateway = L"10.0.0.1";
    lan.dns_auto = 0;
    // Three servers: the IP tab shows the first two as preferred and alternate, and the DNS tab
    // lists all three.
    lan.dns_servers = {L"10.0.0.53", L"10.0.0.54", L"10.0.0.55"};
    lan.dns_suffix = L"corp.example";
    lan.register_in_dns = 1;
    lan.full_dns_registration = 1;
    lan.wins_servers = {L"10.0.0.7", L"10.0.0.8"};
    // In these tests 0 shows as the Default radio, 1 as Enable and 2 as Disable.
    lan.netbios_options = 2;
    lan.mac_change = kMacSet;
    lan.mac = L"00:1A:2B:3C:4D:5E";
    return lan;
}

NETWORK_ADAPTER_CONFIG Wifi() {
    NETWORK_ADAPTER_CONFIG wifi = Adapter(kWifiGuid);
    wifi.device = L"Wi-Fi adapter";
    // enable 0 leaves Wi-Fi's item unticked in the connections list.
    wifi.enable = 0;
    wifi.netbios_options = 1;
    wifi.register_in_dns = 0;
    wifi.mac_change = kMacReset;
    return wifi;
}

class NetworkPage : public NetworkPluginTest {
protected:
    void SetUp() override {
        NetworkPluginTest::SetUp();
        // The combo lists the fake network's connections, not the profile's records, so every page
        // test starts with LAN and Wi-Fi present.
        AddLanAndWifi();
    }
    void TearDown() override {
        // A fired watchdog means some dialog outlived its time limit; it is checked before the
        // plug-in is detached.
        EXPECT_FALSE(watchdog_.Fired()) << "a dialog was left open";
        NetworkPluginTest::TearDown();
    }

    void Open(const AdapterList& profile, DWORD language = 1033) {
        // The profile reaches the plug-in as the XML Profile writes; language is a Windows
        // language ID, 1033 being English.
        page_ = Window(plugin_.CreateConfigWindow(host_.Handle(), Profile(profile), language));
        ASSERT_NE(page_.Handle(), nullptr);
        page_.Show(SW_SHOW);
        combo_ = page_.Item(IDC_CONNECTIONS);
        tabs_ = page_.Item(IDC_TABS);
        // Lets pending messages run so the page has finished its setup before the test reads any
        // control.
        PumpMessages();
    }

    // The tab page that holds the control.
    Window Tab(int controlId) const {
        // Searches the tab control's descendants that are not its direct children for one holding
        // controlId; it yields an empty Window while no such page exists, as for a tab never
        // chosen.
        for (HWND child : Children(tabs_))
            if (::GetParent(child) != tabs_.Handle() && ::GetDlgItem(child, controlId) != nullptr) return Window(child);
        return Window();
    }
    Window IpTab() const { return Tab(IDC_IP_ADDRESS); }
    Window DnsTab() const { return Tab(IDC_DNS_LIST); }
    Window WinsTab() const { return Tab(IDC_WINS_LIST); }
    Window MacTab() const { return Tab(IDC_MAC_TEXT); }

    // A click on a tab: the tab control selects it and tells the page.
    void ChooseTab(int index) {
        // TCM_SETCURSEL raises no TCN_SELCHANGE, so the notification is built and sent to the page
        // by hand.
        tabs_.Send(TCM_SETCURSEL, index);
        NMHDR header{tabs_.Handle(), IDC_TABS, static_cast<UINT>(TCN_SELCHANGE)};
        page_.Send(WM_NOTIFY, IDC_TABS, reinterpret_cast<LPARAM>(&header));
    }
    // A connection chosen in the closed combo box with the keyboard.
    void ChooseConnection(int item) {
        // CB_SETCURSEL raises no CBN_SELCHANGE, so the page gets its own WM_COMMAND.
        combo_.Send(CB_SETCURSEL, item);
        page_.Send(WM_COMMAND, MAKEWPARAM(IDC_CONNECTIONS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo_.Handle()));
    }
    void ClickButton(Window button) { button.Send(BM_CLICK); }
    void Press(Window tab, int id) { PressPageButton(tab, id); }

    // Each item as its text, "+" for a ticked box.
    std::wstring Items() const {
        std::wstring items;
        for (int i = 0; i < static_cast<int>(combo_.Send(CB_GETCOUNT)); ++i) {
            std::wstring text(static_cast<size_t>(combo_.Send(CB_GETLBTEXTLEN, i)) + 1, L'\0');
            text.resize(static_cast<size_t>(combo_.Send(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
            // Nonzero item data marks a ticked item; items are joined by " | ", e.g. "LAN+ |
            // Wi-Fi".
            items += (items.empty() ? L"" : L" | ") + text + (combo_.Send(CB_GETITEMDATA, i) ? L"+" : L"");
        }
        return items;
    }

    AdapterList Saved() {
        // Fails the test if saving reports failure, then parses whatever GetConfig returns.
        EXPECT_TRUE(plugin_.SaveConfig());
        return Records(plugin_.GetConfig());
    }

    // The mouse moved to a point of the window's client area, through the input queue.
    void MoveTo(HWND window, POINT point) {
        ::ClientToScreen(window, &point);
        INPUT input{};
        input.type = INPUT_MOUSE;
        // Absolute input coordinates span 0 to 65535 across the screen; e.g. x 100 on a 1366-pixel
        // screen gives 4797, which maps back to 99.99, so the +1 keeps truncation from landing a
        // pixel short.
        input.mi.dx = point.x * 65536 / ::GetSystemMetrics(SM_CXSCREEN) + 1;
        input.mi.dy = point.y * 65536 / ::GetSystemMetrics(SM_CYSCREEN) + 1;
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        ::SendInput(1, &input, sizeof(INPUT));
        WaitForInput();
    }
    // A left click where the mouse is.
    void Click() {
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(2, inputs, sizeof(INPUT));
        WaitForInput();
    }
    void ClickAt(HWND window, POINT point) {
        MoveTo(window, point);
        Click();
    }
    // Input sent with SendInput reaches the queue before a message posted after it.
    void WaitForInput() {
        // WM_APP + 7 is only a marker for this loop; the page is not expected to use it.
        constexpr UINT kMarker = WM_APP + 7;
        host_.Post(kMarker);
        MSG msg;
        // Messages are dispatched until the marker comes through, so the input's messages ahead of
        // it have been handled; WM_QUIT also ends the loop.
        while (::GetMessageW(&msg, nullptr, 0, 0)) {
            // Only the marker on the host window ends the wait; input meant for the list and
            // anything else is dispatched.
            if (msg.message == kMarker && msg.hwnd == host_.Handle()) break;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        PumpMessages();
    }

    // Declared first, so it is destroyed last, after the host and the page.
    Watchdog watchdog_{20000};
    PageHost host_;
    Window page_;
    Window combo_;
    Window tabs_;
};

TEST_F(NetworkPage, TheCheckColumnOfTheOpenListTogglesAndTheTicksBecomeTheConnectionsStates) {
    Open({Lan(), Wifi()});
    // Only LAN is ticked because the profile has Wi-Fi disabled.
    EXPECT_EQ(Items(), L"LAN+ | Wi-Fi");
    EXPECT_EQ(combo_.Send(CB_GETCURSEL), 0);
    ::SetForegroundWindow(host_.Handle());

    combo_.Send(CB_SHOWDROPDOWN, TRUE);
    PumpMessages();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo_.Handle(), &info));
    Window list(info.hwndList);
    ASSERT_TRUE(list.IsVisible());
    int itemHeight = static_cast<int>(combo_.Send(CB_GETITEMHEIGHT, 0));
    int box = ::GetSystemMetrics(SM_CYMENUCHECK);
    // Each row is the check box height plus 4, so row i spans i*itemHeight to (i+1)*itemHeight in
    // the list's client area.
    EXPECT_EQ(itemHeight, box + 4);

    // The open list follows the mouse with its selection; the click in the
    // check column leaves it where it is.
    MoveTo(list, POINT{4 + box / 2, itemHeight + itemHeight / 2});
    // The hover has already moved the list's selection; it is recorded to show that the click
    // leaves it there.
    LRESULT hovered = combo_.Send(CB_GETCURSEL);
    Click();
    EXPECT_EQ(Items(), L"LAN+ | Wi-Fi+");
    EXPECT_TRUE(combo_.Send(CB_GETDROPPEDSTATE)) << "the list stays open";
    EXPECT_EQ(combo_.Send(CB_GETCURSEL), hovered) << "the click selects nothing";
    // Same column, first row, which unticks LAN.
    ClickAt(list, POINT{4 + box / 2, itemHeight / 2});
    EXPECT_EQ(Items(), L"LAN | Wi-Fi+");
    // Repaints first so the picture shows the toggled boxes.
    host_.RedrawAll();
    SaveScreenshot(host_.Handle(), L"network_connections_list.png");

    // A click on the text chooses the connection: the list closes and the
    // tabs show it.
    ClickAt(list, POINT{box + 40, itemHeight + itemHeight / 2});
    EXPECT_FALSE(combo_.Send(CB_GETDROPPEDSTATE));
    EXPECT_EQ(combo_.Send(CB_GETCURSEL), 1);
    EXPECT_TRUE(Checked(IpTab().Item(IDC_IP_AUTO))) << "Wi-Fi is on DHCP";

    AdapterList saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    // Saved enable follows the swapped ticks: LAN off, Wi-Fi on.
    EXPECT_EQ(saved[0].enable, 0);
    EXPECT_EQ(saved[1].enable, 1);
}

TEST_F(NetworkPage, SwitchingConnectionsKeepsTheValuesOfAllFourTabsForBoth) {
    Open({Lan(), Wifi()});
    // Changes on every tab of the wired connection.
    TypeAddress(IpTab().Item(IDC_IP_ADDRESS), {L"10", L"0", L"0", L"6"});
    ChooseTab(kDnsTab);
    DnsTab().Item(IDC_DNS_SUFFIX).SetText(L"lab.example");
    ChooseTab(kWinsTab);
    ClickButton(WinsTab().Item(IDC_NETBIOS_DEFAULT));
    ChooseTab(kMacTab);
    MacTab().Item(IDC_MAC_TEXT).SetText(L"02:00:00:00:00:01");

    // Switching to Wi-Fi has to store LAN's edits from every tab before loading Wi-Fi's record
    // into them.
    ChooseConnection(1);
    EXPECT_TRUE(Checked(IpTab().Item(IDC_IP_AUTO)));
    EXPECT_EQ(AddressText(IpTab().Item(IDC_IP_ADDRESS)), L"");
    EXPECT_EQ(ListEntries(DnsTab().Item(IDC_DNS_LIST)), std::vector<std::wstring>{});
    EXPECT_FALSE(Checked(DnsTab().Item(IDC_REGISTER_IN_DNS)));
    // With registration off, the box for the suffix in registration is disabled.
    EXPECT_FALSE(DnsTab().Item(IDC_SUFFIX_IN_REGISTRATION).IsEnabled());
    EXPECT_TRUE(Checked(WinsTab().Item(IDC_NETBIOS_ENABLE)));
    EXPECT_TRUE(Checked(MacTab().Item(IDC_MAC_RESET)));
    // Reset leaves no MAC text to edit.
    EXPECT_FALSE(MacTab().Item(IDC_MAC_TEXT).IsEnabled());
    // A change to the wireless one, on the tab on view.
    ClickButton(MacTab().Item(IDC_MAC_KEEP));

    ChooseConnection(0);
    EXPECT_EQ(AddressText(IpTab().Item(IDC_IP_ADDRESS)), L"10.0.0.6");
    // The alternate field shows the second of LAN's three servers.
    EXPECT_EQ(AddressText(IpTab().Item(IDC_ALTERNATE_DNS)), L"10.0.0.54");
    EXPECT_EQ(ListEntries(DnsTab().Item(IDC_DNS_LIST)),
              (std::vector<std::wstring>{L"10.0.0.53", L"10.0.0.54", L"10.0.0.55"}));
    EXPECT_EQ(DnsTab().Item(IDC_DNS_SUFFIX).Text(), L"lab.example");
    EXPECT_EQ(ListEntries(WinsTab().Item(IDC_WINS_LIST)), (std::vector<std::wstring>{L"10.0.0.7", L"10.0.0.8"}));
    EXPECT_TRUE(Checked(WinsTab().Item(IDC_NETBIOS_DEFAULT)));
    EXPECT_TRUE(Checked(MacTab().Item(IDC_MAC_SET)));
    EXPECT_EQ(MacTab().Item(IDC_MAC_TEXT).Text(), L"02:00:00:00:00:01");

    // Expected: Lan() with this test's four edits, where 0 is the Default NetBIOS choice, and
    // Wi-Fi with its MAC kept.
    NETWORK_ADAPTER_CONFIG lan = Lan();
    lan.ip = L"10.0.0.6";
    lan.dns_suffix = L"lab.example";
    lan.netbios_options = 0;
    lan.mac = L"02:00:00:00:00:01";
    NETWORK_ADAPTER_CONFIG wifi = Wifi();
    wifi.mac_change = kMacKeep;
    EXPECT_EQ(Profile(Saved()), Profile({lan, wifi}));
}

// Only the IP tab is made with the page; the others are made when first
// chosen. A connection whose other tabs were never chosen stores what it was
// given; a tab chosen later shows the connection's values and stores its changes.
TEST_F(NetworkPage, TabsNeverChosenStoreWhatTheyWereGivenAndAChosenOneItsChanges) {
    Open({Lan(), Wifi()});
    EXPECT_TRUE(IpTab().IsWindow());
    for (int control : {IDC_DNS_LIST, IDC_WINS_LIST, IDC_MAC_TEXT})
        EXPECT_FALSE(Tab(control).IsWindow()) << control << " made before its tab was chosen";
    // Saving right after opening gives the profile back unchanged, so tabs that were never made
    // add nothing.
    EXPECT_EQ(Profile(Saved()), Profile({Lan(), Wifi()}));

    // Another connection and back, the other tabs still not chosen.
    ChooseConnection(1);
    ChooseConnection(0);
    EXPECT_EQ(Profile(Saved()), Profile({Lan(), Wifi()}));

    // The WINS tab is made now and filled from LAN's record.
    ChooseTab(kWinsTab);
    EXPECT_EQ(ListEntries(WinsTab().Item(IDC_WINS_LIST)), (std::vector<std::wstring>{L"10.0.0.7", L"10.0.0.8"}));
    EXPECT_TRUE(Checked(WinsTab().Item(IDC_NETBIOS_DISABLE)));
    ClickButton(WinsTab().Item(IDC_NETBIOS_ENABLE));
    // The switch stores LAN's NetBIOS change; Wi-Fi's option 1 shows as Enable.
    ChooseConnection(1);
    EXPECT_TRUE(Checked(WinsTab().Item(IDC_NETBIOS_ENABLE)));
    // The DNS tab, first made while Wi-Fi is shown, lists Wi-Fi's servers, and it has none.
    ChooseTab(kDnsTab);
    EXPECT_EQ(ListEntries(DnsTab().Item(IDC_DNS_LIST)), std::vector<std::wstring>{});
    NETWORK_ADAPTER_CONFIG lan = Lan();
    lan.netbios_options = 1;
    EXPECT_EQ(Profile(Saved()), Profile({lan, Wifi()}));
}

TEST_F(NetworkPage, TheIpTabWritesExactlyItsFilledDnsFieldsBeforeTheServersAfterTheSecond) {
    struct Case {
        const char* name;
        std::function<void(Window)> edit;
        std::vector<std::wstring> expected;
    };
    // clear(id) builds an edit that blanks one address field of the IP tab.
    auto clear = [](int id) { return [id](Window tab) { tab.Item(id).Send(IPM_CLEARADDRESS); }; };
    const std::vector<Case> cases = {
        {"shown and hidden as it stands", [](Window) {}, {L"10.0.0.53", L"10.0.0.54", L"10.0.0.55"}},
        {"alternate cleared", clear(IDC_ALTERNATE_DNS), {L"10.0.0.53", L"10.0.0.55"}},
        {"preferred cleared", clear(IDC_PREFERRED_DNS), {L"10.0.0.54", L"10.0.0.55"}},
        {"preferred typed as 0.0.0.0",
         [](Window tab) { TypeAddress(tab.Item(IDC_PREFERRED_DNS), {L"0", L"0", L"0", L"0"}); },
         {L"10.0.0.54", L"10.0.0.55"}},
        {"both cleared",
         [&](Window tab) {
             clear(IDC_PREFERRED_DNS)(tab);
             clear(IDC_ALTERNATE_DNS)(tab);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page for each case, so every case starts from Lan()'s three servers.
        Open({Lan(), Wifi()});
        c.edit(IpTab());
        // Away to the DNS tab and back: the list there shows what the IP tab stored.
        ChooseTab(kDnsTab);
        EXPECT_EQ(ListEntries(DnsTab().Item(IDC_DNS_LIST)), c.expected);
        ChooseTab(kIpTab);
        // The saved record agrees with the list the DNS tab showed.
        EXPECT_EQ(Saved()[0].dns_servers, c.expected);
    }
}

TEST_F(NetworkPage, AFixedAddressGoesWithFixedDnsServers) {
    NETWORK_ADAPTER_CONFIG lan = Adapter(kLanGuid);
    // Defaults plus one server: DHCP for the address and automatic DNS.
    lan.dns_servers = {L"10.0.0.53"};
    Open({lan});
    Window ip = IpTab();
    EXPECT_TRUE(Checked(ip.Item(IDC_DNS_AUTO)));
    EXPECT_FALSE(ip.Item(IDC_IP_ADDRESS).IsEnabled());
    EXPECT_FALSE(ip.Item(IDC_PREFERRED_DNS).IsEnabled());

    // A manual address forces manual DNS, so the automatic DNS radio is unchecked and disabled.
    ClickButton(ip.Item(IDC_IP_MANUAL));
    EXPECT_TRUE(ip.Item(IDC_IP_ADDRESS).IsEnabled());
    EXPECT_FALSE(ip.Item(IDC_DNS_AUTO).IsEnabled());
    EXPECT_FALSE(Checked(ip.Item(IDC_DNS_AUTO)));
    EXPECT_TRUE(Checked(ip.Item(IDC_DNS_MANUAL)));
    EXPECT_TRUE(ip.Item(IDC_PREFERRED_DNS).IsEnabled());
    EXPECT_TRUE(ip.Item(IDC_ALTERNATE_DNS).IsEnabled());
    TypeAddress(ip.Item(IDC_IP_ADDRESS), {L"192", L"168", L"1", L"20"});
    TypeAddress(ip.Item(IDC_IP_MASK), {L"255", L"255", L"255", L"0"});

    // The host's OK stores the page.
    EXPECT_EQ(page_.Send(WM_COMMAND, IDOK), 1);
    AdapterList saved = Records(plugin_.GetConfig());
    // Two records from a one-record profile, because stored records follow the fake network's two
    // connections.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].ip_auto, 0);
    EXPECT_EQ(saved[0].dns_auto, 0);
    EXPECT_EQ(saved[0].ip, L"192.168.1.20");
    EXPECT_EQ(saved[0].mask, L"255.255.255.0");
    EXPECT_EQ(saved[0].gateway, L"") << "a blank field is no address";
    EXPECT_EQ(saved[0].dns_servers, std::vector<std::wstring>{L"10.0.0.53"});

    // Back to DHCP: the DNS choice is the record's again.
    ClickButton(ip.Item(IDC_IP_AUTO));
    EXPECT_TRUE(ip.Item(IDC_DNS_AUTO).IsEnabled());
    EXPECT_FALSE(ip.Item(IDC_IP_ADDRESS).IsEnabled());
    EXPECT_EQ(Saved()[0].ip_auto, 1);
}

TEST_F(NetworkPage, AResizedPageStretchesTheComboTheTabsAndTheTabOnView) {
    Open({Lan(), Wifi()});
    ChooseTab(kDnsTab);
    Window dns = DnsTab();
    RECT comboBefore = combo_.RectInParent();
    RECT tabsBefore = tabs_.RectInParent();
    RECT listBefore = dns.Item(IDC_DNS_LIST).RectInParent();
    RECT upBefore = dns.Item(IDC_SERVER_UP).RectInParent();
    RECT page = page_.RectInParent();
    // Grows the page by 60 in width and 40 in height.
    page_.Move({page.left, page.top, page.right + 60, page.bottom + 40});
    RECT comboAfter = combo_.RectInParent();
    RECT tabsAfter = tabs_.RectInParent();
    // The combo and the tab control take the whole extra width, and the tab control also takes the
    // extra height.
    EXPECT_EQ(comboAfter.right - comboBefore.right, 60);
    EXPECT_EQ(tabsAfter.right - tabsBefore.right, 60);
    EXPECT_EQ(tabsAfter.bottom - tabsBefore.bottom, 40);
    EXPECT_EQ(dns.Item(IDC_DNS_LIST).RectInParent().right - listBefore.right, 60);
    // The Up button keeps its distance from the right edge, so it moves by 60.
    EXPECT_EQ(dns.Item(IDC_SERVER_UP).RectInParent().left - upBefore.left, 60);
}

TEST_F(NetworkPage, TheServerDialogTakesOnlyAWholeIpv4Address) {
    Open({Lan(), Wifi()});
    ChooseTab(kDnsTab);
    Window dns = DnsTab();
    std::wstring caption;
    std::wstring label;
    std::vector<bool> refused;
    // The callback fills the captured variables, which are read only after Press returns.
    ModalDialogAnswer answering([&](Window dialog) {
        caption = dialog.Text();
        label = dialog.Item(IDC_INPUT_LABEL).Text();
        auto tryOk = [&] {
            dialog.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // A refused OK leaves the dialog open, so IsWindow being true records a refusal.
            refused.push_back(dialog.IsWindow());
        };
        tryOk();  // blank
        TypeAddress(dialog.Item(IDC_INPUT_ADDRESS), {L"10", L"1", L"2"});
        tryOk();  // three fields
        TypeAddress(dialog.Item(IDC_INPUT_ADDRESS), {L"0", L"0", L"0", L"0"});
        tryOk();
        // The fourth try is left to ModalDialogAnswer's own answer, which the list check below
        // shows adds 10.1.2.3.
        TypeAddress(dialog.Item(IDC_INPUT_ADDRESS), {L"10", L"1", L"2", L"3"});
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveScreenshot(dialog.Handle(), L"network_server_dialog.png");
    });
    Press(dns, IDC_SERVER_ADD);
    EXPECT_TRUE(answering.Answered());
    // Three refusals, then the whole address appended after the three servers.
    EXPECT_EQ(refused, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(caption, L"TCP/IP DNS server");
    EXPECT_EQ(label, L"DNS server");
    EXPECT_EQ(ListEntries(dns.Item(IDC_DNS_LIST)),
              (std::vector<std::wstring>{L"10.0.0.53", L"10.0.0.54", L"10.0.0.55", L"10.1.2.3"}));
}

TEST_F(NetworkPage, ServerListsMoveEditAndDeleteTheSelectedEntry) {
    Open({Lan(), Wifi()});
    ChooseTab(kWinsTab);
    Window wins = WinsTab();
    Window list = wins.Item(IDC_WINS_LIST);
    auto select = [&](int index) { list.Send(LB_SETCURSEL, index); };
    using Entries = std::vector<std::wstring>;

    // The second entry is also the last, so Down leaves the order alone.
    select(1);
    Press(wins, IDC_SERVER_DOWN);
    EXPECT_EQ(ListEntries(list), (Entries{L"10.0.0.7", L"10.0.0.8"})) << "the last stays last";
    Press(wins, IDC_SERVER_UP);
    EXPECT_EQ(ListEntries(list), (Entries{L"10.0.0.8", L"10.0.0.7"}));
    EXPECT_EQ(list.Send(LB_GETCURSEL), 0) << "the moved entry stays selected";
    Press(wins, IDC_SERVER_UP);
    EXPECT_EQ(ListEntries(list), (Entries{L"10.0.0.8", L"10.0.0.7"})) << "the first stays first";

    ModalDialogAnswer editing(
        [](Window dialog) { TypeAddress(dialog.Item(IDC_INPUT_ADDRESS), {L"10", L"0", L"0", L"9"}); });
    Press(wins, IDC_SERVER_EDIT);
    EXPECT_TRUE(editing.Answered());
    EXPECT_EQ(ListEntries(list), (Entries{L"10.0.0.9", L"10.0.0.7"}));
    ModalDialogAnswer cancelled([](Window dialog) { TypeAddress(dialog.Item(IDC_INPUT_ADDRESS), {L"1", L"1", L"1", L"1"}); },
                                IDCANCEL);
    Press(wins, IDC_SERVER_ADD);
    EXPECT_TRUE(cancelled.Answered());
    select(1);
    Press(wins, IDC_SERVER_DELETE);
    EXPECT_EQ(ListEntries(list), Entries{L"10.0.0.9"});
    // -1 clears the selection.
    list.Send(LB_SETCURSEL, static_cast<WPARAM>(-1));
    Press(wins, IDC_SERVER_DELETE);
    EXPECT_EQ(ListEntries(list), Entries{L"10.0.0.9"}) << "nothing selected, nothing deleted";

    AdapterList saved = Saved();
    EXPECT_EQ(saved[0].wins_servers, Entries{L"10.0.0.9"});
    // NetBIOS keeps Lan()'s 2, since this test touches only the list.
    EXPECT_EQ(saved[0].netbios_options, 2);
}

TEST_F(NetworkPage, OddStoredChoicesShowNoRadioAndAreKept) {
    NETWORK_ADAPTER_CONFIG lan = Adapter(kLanGuid);
    // 3 matches none of the three radios.
    lan.netbios_options = 3;
    Open({lan});
    Window wins = WinsTab();
    for (int id : {IDC_NETBIOS_DEFAULT, IDC_NETBIOS_ENABLE, IDC_NETBIOS_DISABLE}) EXPECT_FALSE(Checked(wins.Item(id)));
    // Stored back unchanged instead of taking any radio's value.
    EXPECT_EQ(Saved()[0].netbios_options, 3);
}

TEST_F(NetworkPage, WithoutConnectionsTheComboIsEmptyAndStoringKeepsNothing) {
    // With no connections, the profile's LAN record has nothing to attach to.
    network_.connections.clear();
    Open({Lan()});
    EXPECT_EQ(Items(), L"");
    EXPECT_TRUE(Checked(IpTab().Item(IDC_IP_AUTO))) << "an empty record's defaults";
    // Nothing on the four tabs takes input while there is no connection to edit.
    for (int tab : {kIpTab, kDnsTab, kWinsTab, kMacTab}) {
        // Each tab is chosen in turn and every made page is checked after each choice, so pages
        // made later are covered too.
        ChooseTab(tab);
        for (Window shown : {IpTab(), DnsTab(), WinsTab(), MacTab()})
            for (HWND control : Children(shown))
                EXPECT_FALSE(::IsWindowEnabled(control)) << "tab " << tab << ", control " << ::GetDlgCtrlID(control);
    }
    // No connections means no records, though the profile had one.
    EXPECT_TRUE(Saved().empty());
}

// Edit, Delete, Up and Down are enabled only while an address is selected.
TEST_F(NetworkPage, ServerListButtonsWaitForASelectedAddress) {
    Open({Lan(), Wifi()});
    ChooseTab(kWinsTab);
    Window wins = WinsTab();
    Window list = wins.Item(IDC_WINS_LIST);
    auto buttonsEnabled = [&] {
        std::vector<bool> enabled;
        for (int id : {IDC_SERVER_EDIT, IDC_SERVER_DELETE, IDC_SERVER_UP, IDC_SERVER_DOWN})
            enabled.push_back(::IsWindowEnabled(wins.Item(id).Handle()) != FALSE);
        return enabled;
    };
    const std::vector<bool> none(4, false), all(4, true);
    EXPECT_EQ(buttonsEnabled(), none) << "nothing selected";
    EXPECT_TRUE(::IsWindowEnabled(wins.Item(IDC_SERVER_ADD).Handle()));
    list.Send(LB_SETCURSEL, 1);
    // LB_SETCURSEL raises no LBN_SELCHANGE, so the tab is told by hand.
    wins.Send(WM_COMMAND, MAKEWPARAM(IDC_WINS_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list.Handle()));
    EXPECT_EQ(buttonsEnabled(), all);
    Press(wins, IDC_SERVER_DELETE);
    // Deleting the second entry selects the first, so the buttons stay enabled.
    EXPECT_EQ(buttonsEnabled(), all) << "the entry before the deleted one is selected";
    Press(wins, IDC_SERVER_DELETE);
    EXPECT_EQ(ListEntries(list), std::vector<std::wstring>());
    EXPECT_EQ(buttonsEnabled(), none) << "an empty list";
    ChooseConnection(1);
    ChooseTab(kWinsTab);
    EXPECT_EQ(buttonsEnabled(), none) << "the other connection has no WINS server";
}

TEST_F(NetworkPage, PicturesOfTheFourTabsInEnglishAndRussian) {
    struct Language {
        DWORD id;
        const wchar_t* tabText;
        const wchar_t* ipLabel;
    };
    // The page from the previous pass; opening the next language must have destroyed it.
    Window previous;
    for (const Language& language : {Language{1033, L"IP address", L"Use the following IP address:"},
                                     Language{1049, L"IP-адрес", L"Использовать следующий IP-адрес:"}}) {
        SCOPED_TRACE(language.id);
        Open({Lan(), Wifi()}, language.id);
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        // TCM_GETITEMW copies the IP tab's caption into text, up to 64 characters.
        tabs_.Send(TCM_GETITEMW, kIpTab, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, language.tabText);
        EXPECT_EQ(IpTab().Item(IDC_IP_MANUAL).Text(), language.ipLabel);
        EXPECT_FALSE(previous.IsWindow()) << "the page opened before is closed";
        previous = page_;

        // E.g. "1049.png", which gives names such as "network_page_dns_1049.png".
        std::wstring suffix = std::to_wstring(language.id) + L".png";
        host_.RedrawAll();
        SaveScreenshot(host_.Handle(), (L"network_page_ip_" + suffix).c_str());
        const std::pair<int, const wchar_t*> others[] = {{kDnsTab, L"dns"}, {kWinsTab, L"wins"}, {kMacTab, L"mac"}};
        for (const auto& [tab, name] : others) {
            ChooseTab(tab);
            host_.RedrawAll();
            SaveScreenshot(host_.Handle(), (L"network_page_" + std::wstring(name) + L'_' + suffix).c_str());
        }
    }
}

}  // namespace
}  // namespace vx::testing
