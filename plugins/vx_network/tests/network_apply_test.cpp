// Apply and detect through the test build of the library: the fake network's
// connections and WMI, and registry keys seeded under made-up GUIDs.
#include <functional>
#include <map>
#include <memory>

#include "network_fixture.h"
#include "seeded_adapter.h"
#include "shown_messages.h"

namespace vx::testing {
namespace {

// The LAN seed keeps TcpipSeed's defaults, which DetectedLan expects detect to read.
TcpipSeed LanSeed() { return TcpipSeed{}; }

// A static Wi-Fi setup, so every field DetectedWifi sets has a registry value to come from.
TcpipSeed WifiSeed() {
    TcpipSeed seed;
    seed.enable_dhcp = 0;
    seed.ip = L"192.168.1.20";
    seed.mask = L"255.255.255.0";
    seed.gateway = L"192.168.1.1";
    // Comma-separated in the registry; DetectedWifi expects it read as two servers.
    seed.name_server = L"192.168.1.1,8.8.8.8";
    seed.domain = L"home.example";
    seed.register_adapter_name = 1;
    seed.wins = {L"192.168.1.2", L"192.168.1.3"};
    seed.netbios_options = 2;
    return seed;
}

// What detect reads from the seeds.
NETWORK_ADAPTER_CONFIG DetectedLan() {
    // Adapter(kLanGuid)'s defaults plus the device name and MAC, as read from the plain LAN seed.
    NETWORK_ADAPTER_CONFIG lan = Adapter(kLanGuid);
    lan.device = L"LAN adapter";
    lan.mac = kLanMac;
    return lan;
}

NETWORK_ADAPTER_CONFIG DetectedWifi() {
    NETWORK_ADAPTER_CONFIG wifi = Adapter(kWifiGuid);
    wifi.device = L"Wi-Fi adapter";
    wifi.enable = 0;
    wifi.ip_auto = 0;
    wifi.ip = L"192.168.1.20";
    wifi.mask = L"255.255.255.0";
    wifi.gateway = L"192.168.1.1";
    wifi.dns_auto = 0;
    wifi.dns_servers = {L"192.168.1.1", L"8.8.8.8"};
    wifi.dns_suffix = L"home.example";
    wifi.full_dns_registration = 1;
    wifi.wins_servers = {L"192.168.1.2", L"192.168.1.3"};
    wifi.netbios_options = 2;
    wifi.mac = kWifiMac;
    return wifi;
}

// Takes the record by value and returns it with static office addresses and DNS, keeping its guid,
// device and MAC, so it can wrap either detected record.
NETWORK_ADAPTER_CONFIG OfficeAddresses(NETWORK_ADAPTER_CONFIG adapter) {
    adapter.ip_auto = 0;
    adapter.ip = L"10.0.0.20";
    adapter.mask = L"255.0.0.0";
    adapter.gateway = L"10.0.0.1";
    adapter.dns_auto = 0;
    adapter.dns_servers = {L"10.0.0.53", L"10.0.0.54"};
    adapter.dns_suffix = L"office.example";
    // register_in_dns 0 beside full_dns_registration 1: the WMI call then sends 0 for both
    // registration flags, as the fixed-address case expects.
    adapter.register_in_dns = 0;
    adapter.full_dns_registration = 1;
    return adapter;
}

// Returns a changed copy, so helpers nest, as in WithMac(OfficeAddresses(DetectedLan()), ...).
NETWORK_ADAPTER_CONFIG WithMac(NETWORK_ADAPTER_CONFIG adapter, int change, const wchar_t* mac) {
    adapter.mac_change = change;
    adapter.mac = mac;
    return adapter;
}

NETWORK_ADAPTER_CONFIG WithEnable(NETWORK_ADAPTER_CONFIG adapter, int enable) {
    adapter.enable = enable;
    return adapter;
}

class NetworkApply : public NetworkPluginTest {
protected:
    void SetUp() override {
        NetworkPluginTest::SetUp();
        AddLanAndWifi();
    }

    // Registry values and connection states.
    std::map<std::wstring, RegValue> State() const {
        // map::merge keeps the LAN's entry when both adapters give the same name.
        std::map<std::wstring, RegValue> state = lan_.Values();
        state.merge(wifi_.Values());
        for (const FakeConnection& connection : network_.connections)
            state[connection.properties.guid] = Dword(static_cast<DWORD>(connection.properties.status));
        return state;
    }

    std::vector<std::wstring> WmiLines(const wchar_t* path, std::vector<std::wstring> methods) const {
        // Prefixes each expected method with the instance path and ": ", the way the fake's
        // ExecMethod writes its lines.
        for (std::wstring& method : methods) method = path + std::wstring(L": ") + method;
        return methods;
    }

    SeededAdapter lan_{kLanGuid, L"0901", LanSeed()};
    SeededAdapter wifi_{kWifiGuid, L"0902", WifiSeed()};
};

TEST_F(NetworkApply, DetectReadsEveryConnection) {
    // Detect only reads: the log stays empty, with no Connect, Disconnect or WMI call.
    EXPECT_EQ(plugin_.DetectConfig(), Profile({DetectedLan(), DetectedWifi()}));
    EXPECT_TRUE(network_.TakeLog().empty());
}

TEST_F(NetworkApply, AnUpConnectionChangesThroughWmi) {
    struct Case {
        const char* name;
        NETWORK_ADAPTER_CONFIG profile;
        std::vector<std::wstring> methods;
    };
    // Keeps the LAN on DHCP but changes the DNS suffix, registration, one WINS server and NetBIOS.
    // Every call after EnableDHCP therefore carries new values, and the missing second WINS server
    // goes as "".
    NETWORK_ADAPTER_CONFIG automatic = DetectedLan();
    automatic.dns_suffix = L"corp.example";
    automatic.full_dns_registration = 1;
    automatic.wins_servers = {L"10.1.1.1"};
    automatic.netbios_options = 1;
    NETWORK_ADAPTER_CONFIG fixed = OfficeAddresses(DetectedLan());
    fixed.guid = Lower(kLanGuid);  // the connection's own GUID finds its instance
    fixed.wins_servers = {L"10.1.1.1", L"10.1.1.2"};
    // The expected lines show the full order from AdapterMethodCalls: address calls first, then
    // domain, registration, DNS servers, WINS and NetBIOS.
    const Case cases[] = {
        {"automatic address",
         automatic,
         {L"EnableDHCP", L"SetDNSDomain DNSDomain=\"corp.example\"",
          L"SetDynamicDNSRegistration FullDNSRegistrationEnabled=1 DomainDNSRegistrationEnabled=1",
          L"SetDNSServerSearchOrder DNSServerSearchOrder=[]",
          L"SetWINSServer WINSPrimaryServer=\"10.1.1.1\" WINSSecondaryServer=\"\"",
          L"SetTcpipNetbios TcpipNetbiosOptions=1"}},
        {"fixed address",
         fixed,
         {L"EnableStatic IPAddress=[\"10.0.0.20\"] SubNetMask=[\"255.0.0.0\"]",
          L"SetGateways DefaultIPGateway=[\"10.0.0.1\"] GatewayCostMetric=[1]",
          L"SetDNSDomain DNSDomain=\"office.example\"",
          L"SetDynamicDNSRegistration FullDNSRegistrationEnabled=0 DomainDNSRegistrationEnabled=0",
          L"SetDNSServerSearchOrder DNSServerSearchOrder=[\"10.0.0.53\",\"10.0.0.54\"]",
          L"SetWINSServer WINSPrimaryServer=\"10.1.1.1\" WINSSecondaryServer=\"10.1.1.2\"",
          L"SetTcpipNetbios TcpipNetbiosOptions=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = State();
        // Wi-Fi is passed as detected, so only the LAN's calls appear in the log.
        std::optional<std::wstring> result = plugin_.ApplyConfig(Profile({c.profile, DetectedWifi()}));
        EXPECT_EQ(network_.TakeLog(), WmiLines(kLanPath, c.methods));
        // The backup holds only the LAN record, as it was detected before the apply.
        EXPECT_EQ(Normalized(RestoreConfigOf(result)), Profile({DetectedLan()}));
        // The fake's WMI touches neither the registry nor the connection states, so the state
        // stays as it was.
        EXPECT_EQ(State(), before);
    }
}

TEST_F(NetworkApply, ADownConnectionTakesItsSettingsFromTheRegistryAndComesUp) {
    // Wi-Fi is down and asked to come up with office addresses. The settings go to its registry
    // key, and the only system action is a Connect, with no WMI call.
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile({DetectedLan(), WithEnable(OfficeAddresses(DetectedWifi()), 1)}));
    EXPECT_EQ(network_.TakeLog(), std::vector<std::wstring>{L"Connect " + std::wstring(kWifiGuid)});
    EXPECT_EQ(Normalized(RestoreConfigOf(result)), Profile({DetectedWifi()}));
    const std::wstring key = wifi_.TcpipKey();
    EXPECT_EQ(MachineValue(key, L"EnableDHCP"), Dword(0));
    EXPECT_EQ(MachineValue(key, L"IPAddress"), MultiSz(std::wstring_view(L"10.0.0.20\0", 11)));
    EXPECT_EQ(MachineValue(key, L"SubnetMask"), MultiSz(std::wstring_view(L"255.0.0.0\0", 11)));
    EXPECT_EQ(MachineValue(key, L"DefaultGateway"), MultiSz(std::wstring_view(L"10.0.0.1\0", 10)));
    EXPECT_EQ(MachineValue(key, L"NameServer"), Sz(L"10.0.0.53,10.0.0.54"));
    EXPECT_EQ(MachineValue(key, L"Domain"), Sz(L"office.example"));
    // RegistrationEnabled follows register_in_dns 0, and RegisterAdapterName follows
    // full_dns_registration 1.
    EXPECT_EQ(MachineValue(key, L"RegistrationEnabled"), Dword(0));
    EXPECT_EQ(MachineValue(key, L"RegisterAdapterName"), Dword(1));
    // WINS and NetBIOS change only through WMI.
    EXPECT_EQ(MachineValue(wifi_.NetbtKey(), L"NetbiosOptions"), Dword(2));

    // Automatic addresses and DNS servers.
    network_.ConnectionOf(kWifiGuid).properties.status = kStatusDisconnected;
    // Adapter(kWifiGuid) with enable 1; the status was set back to down first, so this apply again
    // goes through the registry.
    ASSERT_TRUE(plugin_.ApplyConfig(Profile({WithEnable(Adapter(kWifiGuid), 1)})));
    EXPECT_EQ(MachineValue(key, L"EnableDHCP"), Dword(1));
    // IPAddress becomes an empty multi-string, just the two nulls, and the mask becomes 0.0.0.0.
    EXPECT_EQ(MachineValue(key, L"IPAddress"), MultiSz(std::wstring_view(L"\0", 2)));
    EXPECT_EQ(MachineValue(key, L"SubnetMask"), MultiSz(std::wstring_view(L"0.0.0.0\0", 9)));
    EXPECT_EQ(MachineValue(key, L"DefaultGateway"), MultiSz(std::wstring_view(L"\0", 2)));
    // An empty string NameServer, as written for automatic DNS.
    EXPECT_EQ(MachineValue(key, L"NameServer"), Sz(L""));
}

TEST_F(NetworkApply, AMacChangeWritesTwelveHexDigitsAndRestartsTheConnection) {
    const std::wstring lan = kLanGuid;
    std::optional<std::wstring> result =
        plugin_.ApplyConfig(Profile({WithMac(DetectedLan(), kMacSet, L"00-1a-2b-3c-4d-5e")}));
    // The twelve digits are stored upper-case with no separators: 00-1a-2b-3c-4d-5e becomes
    // 001A2B3C4D5E.
    EXPECT_EQ(MachineValue(lan_.ClassKey(), L"NetworkAddress"), Sz(L"001A2B3C4D5E"));
    // The connection was up, so it is disconnected and connected again, in that order.
    EXPECT_EQ(network_.TakeLog(), (std::vector<std::wstring>{L"Disconnect " + lan, L"Connect " + lan}));
    // The backup removes the override again.
    EXPECT_EQ(Records(RestoreConfigOf(result)).at(0).mac_change, kMacReset);
    ASSERT_TRUE(plugin_.ApplyConfig(RestoreConfigOf(result)));
    // Reading a value that is no longer there reports REG_NONE, so the override is gone.
    EXPECT_EQ(MachineValue(lan_.ClassKey(), L"NetworkAddress").type, static_cast<DWORD>(REG_NONE));
    EXPECT_EQ(network_.TakeLog(), (std::vector<std::wstring>{L"Disconnect " + lan, L"Connect " + lan}));

    // A connection that is down is only brought up; a lower-case GUID finds its key.
    network_.ConnectionOf(kLanGuid).properties.status = kStatusDisconnected;
    // Colons and upper case this time; the last byte, 5F, differs from the first apply's.
    NETWORK_ADAPTER_CONFIG target = WithMac(DetectedLan(), kMacSet, L"00:1A:2B:3C:4D:5F");
    target.guid = Lower(kLanGuid);
    ASSERT_TRUE(plugin_.ApplyConfig(Profile({target})));
    EXPECT_EQ(MachineValue(lan_.ClassKey(), L"NetworkAddress"), Sz(L"001A2B3C4D5F"));
    // Only a Connect, since the connection was already down.
    EXPECT_EQ(network_.TakeLog(), std::vector<std::wstring>{L"Connect " + lan});
}

TEST_F(NetworkApply, ApplyingTheBackupRestoresTheStart) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        AdapterList profile;
    };
    // Copied into the lambdas below, which seed an existing override before the case's start is
    // recorded.
    const std::wstring lanClass = lan_.ClassKey();
    const Case cases[] = {
        {"a down connection brought up with fixed addresses", [] {},
         {DetectedLan(), WithEnable(OfficeAddresses(DetectedWifi()), 1)}},
        {"an up connection taken down", [] {}, {WithEnable(OfficeAddresses(DetectedLan()), 0)}},
        {"a MAC address set where there was none", [] {},
         {WithMac(OfficeAddresses(DetectedLan()), kMacSet, L"00:1a:2b:3c:4d:5e")}},
        {"a MAC address set over another",
         [lanClass] { SetMachineValue(lanClass, L"NetworkAddress", Sz(L"020000000001")); },
         {WithMac(DetectedLan(), kMacSet, L"00:1a:2b:3c:4d:5e")}},
        {"a MAC address reset",
         [lanClass] { SetMachineValue(lanClass, L"NetworkAddress", Sz(L"020000000001")); },
         {WithMac(DetectedLan(), kMacReset, L"")}},
    };
    // For each case: arrange, record the start, apply, see that something changed, apply the
    // backup, and see the start again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrangement runs before the start is taken, so a seeded override belongs to the
        // state to restore.
        c.arrange();
        auto start = State();
        std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(c.profile));
        ASSERT_TRUE(result);
        EXPECT_NE(State(), start);
        ASSERT_TRUE(plugin_.ApplyConfig(RestoreConfigOf(result)));
        EXPECT_EQ(State(), start);
        // Removes any override the case left so the next case starts without one; the log is
        // dropped for the same reason.
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, lanClass.c_str(), L"NetworkAddress");
        network_.TakeLog();
    }
}

TEST_F(NetworkApply, NothingToChangeGivesNoText) {
    // The detected profile, applied back unchanged, should do nothing.
    std::optional<std::wstring> detected = plugin_.DetectConfig();
    ASSERT_TRUE(detected);
    NETWORK_ADAPTER_CONFIG lowerCase = DetectedLan();
    lowerCase.guid = Lower(kLanGuid);
    // Built here but used after the loop, once Wi-Fi's status is 5.
    NETWORK_ADAPTER_CONFIG hardwareDisabled = WithEnable(OfficeAddresses(DetectedWifi()), 0);
    // Each case must give no result text, no log lines and no change of state. The MAC cases name
    // the adapter's current address in another spelling, or reset when no override exists.
    const std::pair<const char*, std::wstring> cases[] = {
        {"the detected state", *detected},
        {"a configuration without connections", L"<plugin/>"},
        {"the same, GUID in lower case", Profile({lowerCase})},
        {"the adapter's own MAC address, typed with dashes",
         Profile({WithMac(DetectedLan(), kMacSet, L"00-AA-BB-CC-DD-01")})},
        {"a reset without an override", Profile({WithMac(DetectedLan(), kMacReset, L"11:22:33:44:55:66")})},
        {"a connection that is down taken down", Profile({WithEnable(OfficeAddresses(DetectedWifi()), 0)})},
        {"WINS servers alone", Profile({[] {
             // An immediately invoked lambda builds a LAN record that differs from the detected
             // one only in its WINS servers.
             NETWORK_ADAPTER_CONFIG lan = DetectedLan();
             lan.wins_servers = {L"10.1.1.1"};
             return lan;
         }()})},
    };
    // The state is taken once, so every case is compared with the same start.
    auto start = State();
    for (const auto& [name, profile] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plugin_.ApplyConfig(profile), std::nullopt);
        EXPECT_TRUE(network_.TakeLog().empty());
        EXPECT_EQ(State(), start);
    }

    // Disabled hardware counts as down, as it does for the records' state.
    network_.ConnectionOf(kWifiGuid).properties.status = 5;
    // Wi-Fi is asked to be off, with office addresses. Since status 5 counts as down, nothing
    // happens and nothing is logged.
    EXPECT_EQ(plugin_.ApplyConfig(Profile({hardwareDisabled})), std::nullopt);
    EXPECT_TRUE(network_.TakeLog().empty());
}

// Values of any length pass whole, written and read.
TEST_F(NetworkApply, LongValuesPassWhole) {
    // Wi-Fi is down in the seed and asked to come up, so the values are written through the
    // registry.
    NETWORK_ADAPTER_CONFIG wifi = WithEnable(DetectedWifi(), 1);
    wifi.dns_servers.clear();
    std::wstring nameServer;
    for (int i = 1; i <= 120; ++i) {
        wifi.dns_servers.push_back(L"10.20.30." + std::to_wstring(i));
        nameServer += (nameServer.empty() ? L"" : L",") + wifi.dns_servers.back();
    }
    // 1500 letters plus ".example" gives a domain of 1508 characters.
    wifi.dns_suffix = std::wstring(1500, L'd') + L".example";
    // Checks that the joined list really passes 1024 characters, so the test covers a value longer
    // than that.
    ASSERT_GT(nameServer.size(), 1024u);
    ASSERT_TRUE(plugin_.ApplyConfig(Profile({wifi})));
    EXPECT_EQ(MachineValue(wifi_.TcpipKey(), L"NameServer"), Sz(nameServer));
    EXPECT_EQ(MachineValue(wifi_.TcpipKey(), L"Domain"), Sz(wifi.dns_suffix));

    // The apply's Connect left Wi-Fi connected; setting it down makes detect report the record
    // with enable 0.
    network_.ConnectionOf(kWifiGuid).properties.status = kStatusDisconnected;
    // The apply left the list holding the Wi-Fi record alone; detect appends the LAN.
    EXPECT_EQ(plugin_.DetectConfig(), Profile({WithEnable(wifi, 0), DetectedLan()}));
}

TEST_F(NetworkApply, WithoutWmiAnUpConnectionGetsOnlyItsMac) {
    // With no WMI, the LAN, which is up, has no way to get its address settings.
    network_.wmiAvailable = false;
    NETWORK_ADAPTER_CONFIG lan = DetectedLan();
    lan.dns_suffix = L"corp.example";
    // Only the DNS suffix differs from the detected LAN, so the change needs WMI.
    std::optional<std::wstring> result = plugin_.ApplyConfig(Profile({lan}));
    ASSERT_TRUE(result);
    // The error names the connection and says its settings could not be reached.
    EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, WindowsPathOfBuilt(VX_NETWORK_FIXTURE_FILE)),
              std::vector<std::wstring>{
                  L"The addresses of the connection \"LAN\" were not changed: its settings could not be reached."});
    // Neither a WMI call nor a Connect or Disconnect was made.
    EXPECT_TRUE(network_.TakeLog().empty());

    // The MAC goes through the registry, so it is applied even without WMI.
    ASSERT_TRUE(plugin_.ApplyConfig(Profile({WithMac(lan, kMacSet, L"00:1a:2b:3c:4d:5e")})));
    EXPECT_EQ(MachineValue(lan_.ClassKey(), L"NetworkAddress"), Sz(L"001A2B3C4D5E"));
    // Two lines: the Disconnect and Connect that restart the connection.
    EXPECT_EQ(network_.TakeLog().size(), 2u);
}

// A step the system refuses is named in the result's errors, in the user's
// language; the backup still puts back what the connection had.
TEST_F(NetworkApply, StepsTheSystemRefusesAreReported) {
    const struct {
        const char* what;
        std::function<void(FakeNetwork&)> arrange;
        NETWORK_ADAPTER_CONFIG profile;
        std::vector<std::wstring> english;
        std::wstring russian;  // the first message
    } cases[] = {
        {"a fixed address WMI refuses", [](FakeNetwork& n) { n.refusedMethods = {L"EnableStatic", L"SetGateways"}; },
         OfficeAddresses(DetectedLan()),
         {L"The system refused a setting of the connection LAN: EnableStatic.",
          L"The system refused a setting of the connection LAN: SetGateways."},
         L"Система отклонила параметр подключения LAN: EnableStatic."},
        {"WMI without the connection's instance", [](FakeNetwork& n) { n.wmiAdapters.clear(); },
         OfficeAddresses(DetectedLan()),
         {L"The addresses of the connection \"LAN\" were not changed: its settings could not be reached."},
         L"Адреса подключения «LAN» не изменены: его параметры недоступны."},
        {"a connection that does not turn off",
         [](FakeNetwork& n) { n.ConnectionOf(kLanGuid).switchable = false; }, WithEnable(DetectedLan(), 0),
         {L"The connection \"LAN\" could not be turned off."}, L"Не удалось отключить подключение «LAN»."},
        {"a connection that does not turn on",
         [](FakeNetwork& n) { n.ConnectionOf(kWifiGuid).switchable = false; }, WithEnable(DetectedWifi(), 1),
         {L"The connection \"Wi-Fi\" could not be turned on."}, L"Не удалось включить подключение «Wi-Fi»."},
    };
    // The library path is worked out once and used for every case's messages.
    const std::wstring library = WindowsPathOfBuilt(VX_NETWORK_FIXTURE_FILE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole fake is copied and put back after the case, so one case's arrangement does not
        // carry into the next.
        FakeNetwork saved = network_;
        c.arrange(network_);
        std::optional<std::wstring> result = plugin_.ApplyConfig(Profile({c.profile}));
        ASSERT_TRUE(result);
        EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, library), c.english);
        // 1049 is the Russian language ID; only the first message is compared in Russian.
        EXPECT_EQ(ShownMessages(*result, MessageList::kErrors, library, 1049).at(0), c.russian);
        // However many steps failed, the backup still holds the one record that was applied.
        EXPECT_EQ(Records(RestoreConfigOf(result)).size(), 1u);
        network_ = saved;
        network_.TakeLog();
    }
}

// A record the apply cannot reach, and a MAC address it cannot apply, are
// named in the result in the user's language, and the rest of the profile is
// applied: an adapter this computer lacks (a profile made on another one, a
// laptop off its dock) as a warning; a record that may belong to a connection
// the system did not list or describe as an error.
TEST_F(NetworkApply, WhatCannotBeAppliedIsTold) {
    // A GUID that neither seeded adapter nor any fake connection has.
    constexpr wchar_t kDockGuid[] = L"{0E0E0E0E-1111-4222-8333-444455556666}";
    NETWORK_ADAPTER_CONFIG dock = Adapter(kDockGuid);
    dock.device = L"Dock adapter";
    const std::wstring lanClass = lan_.ClassKey();
    // An adapter is named by its device followed by its GUID in parentheses; with no device name,
    // the GUID stands alone, as the second case shows.
    const std::wstring lanAdapter = L"LAN adapter (" + std::wstring(kLanGuid) + L")";
    const std::wstring dockAdapter = L"Dock adapter (" + std::wstring(kDockGuid) + L")";
    const struct {
        const char* what;
        std::function<void(FakeNetwork&)> arrange;
        AdapterList profile;
        MessageList list;
        std::vector<std::wstring> english;
        std::wstring russian;  // the first message
        // The number of records the backup must hold: 1 where the LAN record beside the missing
        // one is still applied, 0 where nothing was changed.
        size_t backedUp;
    } cases[] = {
        {"an adapter that is not present", [](FakeNetwork&) {}, {dock, OfficeAddresses(DetectedLan())},
         MessageList::kWarnings,
         {L"The network adapter " + dockAdapter +
          L" is not on this computer: the settings of its connection were not applied."},
         L"Сетевого адаптера " + dockAdapter + L" нет на этом компьютере: параметры его подключения не применены.", 1},
        {"an absent adapter without a device name", [](FakeNetwork&) {}, {Adapter(kDockGuid)},
         MessageList::kWarnings,
         {L"The network adapter " + std::wstring(kDockGuid) +
          L" is not on this computer: the settings of its connection were not applied."},
         L"Сетевого адаптера " + std::wstring(kDockGuid) +
             L" нет на этом компьютере: параметры его подключения не применены.",
         0},
        {"a MAC address that does not read as one", [](FakeNetwork&) {},
         {WithMac(DetectedLan(), kMacSet, L"00:aa:bb:cc:dd")}, MessageList::kWarnings,
         {L"The connection LAN (00:aa:bb:cc:dd) was given a MAC address that is not six hexadecimal bytes: its "
          L"adapter keeps the address it has."},
         L"Для подключения LAN (00:aa:bb:cc:dd) задан MAC-адрес, который не состоит из шести шестнадцатеричных "
         L"байтов: адаптер сохраняет свой текущий адрес.",
         0},
        {"a MAC override that cannot be read",
         [lanClass](FakeNetwork&) { RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, lanClass.c_str(), L"NetCfgInstanceId"); },
         {WithMac(DetectedLan(), kMacReset, L"")}, MessageList::kWarnings,
         {L"The MAC address of the connection \"LAN\" could not be read, as its adapter's settings are not in the "
          L"registry: the address was not changed."},
         L"Не удалось прочитать MAC-адрес подключения «LAN»: параметров его адаптера нет в реестре, адрес не изменён.",
         0},
        {"a list of connections that breaks off", [](FakeNetwork& n) { n.enumerationBreaks = true; },
         {dock, OfficeAddresses(DetectedLan())}, MessageList::kErrors,
         {L"The network connections could not all be listed: the settings of the adapter " + dockAdapter +
          L" were not applied."},
         L"Не удалось получить полный список сетевых подключений: параметры адаптера " + dockAdapter +
             L" не применены.",
         1},
        {"a connection that cannot be described",
         [](FakeNetwork& n) { n.ConnectionOf(kWifiGuid).describable = false; },
         {DetectedLan(), WithEnable(DetectedWifi(), 1)}, MessageList::kErrors,
         {L"The network connections could not all be listed: the settings of the adapter Wi-Fi adapter (" +
          std::wstring(kWifiGuid) + L") were not applied."},
         L"Не удалось получить полный список сетевых подключений: параметры адаптера Wi-Fi adapter (" +
             std::wstring(kWifiGuid) + L") не применены.",
         0},
        {"no connection manager", [](FakeNetwork& n) { n.managerAvailable = false; },
         {OfficeAddresses(DetectedLan())}, MessageList::kErrors,
         {L"The network connections could not all be listed: the settings of the adapter " + lanAdapter +
          L" were not applied."},
         L"Не удалось получить полный список сетевых подключений: параметры адаптера " + lanAdapter +
             L" не применены.",
         0},
    };
    const std::wstring library = WindowsPathOfBuilt(VX_NETWORK_FIXTURE_FILE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved and put back per case, as in the test above.
        FakeNetwork saved = network_;
        c.arrange(network_);
        // Taken after the arrangement, so a registry value the case deletes is already missing in
        // the state compared later.
        auto before = State();
        std::optional<std::wstring> result = plugin_.ApplyConfig(Profile(c.profile));
        ASSERT_TRUE(result);
        EXPECT_EQ(ShownMessages(*result, c.list, library), c.english);
        EXPECT_EQ(ShownMessages(*result, c.list, library, 1049).at(0), c.russian);
        // Each case's messages go to one list only; the other list must be empty.
        const MessageList other = c.list == MessageList::kErrors ? MessageList::kWarnings : MessageList::kErrors;
        EXPECT_TRUE(ShownMessages(*result, other, library).empty());
        EXPECT_EQ(Records(RestoreConfigOf(result)).size(), c.backedUp);
        EXPECT_EQ(State(), before) << "changed through WMI alone, if at all";
        network_ = saved;
        network_.TakeLog();
        // Puts back NetCfgInstanceId, which the unreadable-override case deletes; for the other
        // cases it writes the value already there.
        SetMachineValue(lanClass, L"NetCfgInstanceId", Sz(kLanGuid));
    }
}

TEST_F(NetworkApply, SummaryShowsEachConnectionEscaped) {
    // The name and device hold characters that HTML must escape: <, >, & and ".
    network_.ConnectionOf(kLanGuid).properties.name = L"<LAN> & co";
    network_.ConnectionOf(kLanGuid).properties.device = L"Intel \"Pro\"";
    // The test takes the first WMI instance to be the LAN's.
    WMI_ADAPTER& lan = network_.wmiAdapters.at(0);
    lan.dhcp_enabled = 0;
    lan.ip_addresses = {L"fe80::1", L"10.0.0.20"};
    lan.subnets = {L"64", L"255.0.0.0"};
    lan.gateways = {L"10.0.0.1"};
    // The DNS servers are all shown, each followed by <br/>; "<b>" checks that they are escaped
    // too.
    lan.dns_servers = {L"10.0.0.53", L"<b>"};
    // The profile lists only the LAN, yet the summary has a table for each connection, LAN first,
    // then Wi-Fi.
    std::optional<std::wstring> summary = plugin_.GetConfigInfo(Profile({DetectedLan()}));
    ASSERT_TRUE(summary);
    const std::wstring lanTable =
        L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th colspan='2'>&lt;LAN&gt; &amp; co</th></tr>"
        L"<tr><td>State</td><td>On</td></tr>"
        L"<tr><td>Device</td><td>Intel &quot;Pro&quot;</td></tr>"
        L"<tr><td>DHCP enabled</td><td>No</td></tr>"
        L"<tr><td>IP address</td><td>10.0.0.20</td></tr>"
        L"<tr><td>Subnet mask</td><td>255.0.0.0</td></tr>"
        L"<tr><td>Default gateway</td><td>10.0.0.1</td></tr>"
        L"<tr><td>DNS server</td><td>10.0.0.53<br/>&lt;b&gt;<br/></td></tr></table><br/><br/>";
    const std::wstring wifiTable =
        L"<table cellspacing=\"0\" cellspacing=\"0\"><tr><th colspan='2'>Wi-Fi</th></tr>"
        L"<tr><td>State</td><td>Off</td></tr>"
        L"<tr><td>Device</td><td>Wi-Fi adapter</td></tr>"
        L"<tr><td>DHCP enabled</td><td>Yes</td></tr></table><br/><br/>";  // nothing more detected
    EXPECT_EQ(*summary, lanTable + wifiTable);

    // 1049 again selects Russian; one translated row is enough to check.
    std::optional<std::wstring> russian = plugin_.GetConfigInfo(Profile({DetectedLan()}), 1049);
    ASSERT_TRUE(russian);
    EXPECT_NE(russian->find(L"<tr><td>Состояние</td><td>Включено</td></tr>"), std::wstring::npos);

    // A profile with no connections gives no summary at all.
    EXPECT_EQ(plugin_.GetConfigInfo(L"<plugin/>"), std::nullopt);
}

}  // namespace
}  // namespace vx::testing
