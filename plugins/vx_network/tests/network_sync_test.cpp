// The records matched with the system's connections (SetConfig, then
// GetConfig), through the test build of the library.
#include <functional>

#include "network_fixture.h"

namespace vx::testing {
namespace {

// Two GUIDs that match no connection the fixture sets up, plus the modem's, which SetUp adds with
// a disconnected medium.
constexpr wchar_t kGoneGuid[] = L"{0E0E0E0E-1111-4222-8333-444455556666}";
constexpr wchar_t kOtherGoneGuid[] = L"{0F0F0F0F-1111-4222-8333-444455556666}";
constexpr wchar_t kModemGuid[] = L"{7C7C7C7C-2222-4333-8444-555566667777}";

// "guid enable ip" of each record, in order.
std::vector<std::wstring> Summary(const AdapterList& adapters) {
    std::vector<std::wstring> lines;
    // ip is empty for records appended from the system, so their lines end in a space.
    for (const NETWORK_ADAPTER_CONFIG& adapter : adapters)
        lines.push_back(adapter.guid + L' ' + std::to_wstring(adapter.enable) + L' ' + adapter.ip);
    return lines;
}

class NetworkSync : public NetworkPluginTest {
protected:
    void SetUp() override {
        NetworkPluginTest::SetUp();
        AddLanAndWifi();
        // The modem is added after Lan and Wifi, so it is the last connection appended to a
        // profile that lacks it.
        AddConnection(kModemGuid, L"Modem", kStatusMediaDisconnected, L"", L"");
    }
};

// A record with a fixed address and the given state, so its Summary line shows whether the stored
// values survived.
NETWORK_ADAPTER_CONFIG Fixed(const std::wstring& guid, const wchar_t* ip, int enable) {
    NETWORK_ADAPTER_CONFIG adapter = Adapter(guid);
    adapter.ip_auto = 0;
    adapter.ip = ip;
    adapter.enable = enable;
    return adapter;
}

TEST_F(NetworkSync, RecordsFollowTheSystemsConnections) {
    struct Case {
        const char* name;
        std::function<void(FakeNetwork&)> arrange;
        AdapterList profile;
        std::vector<std::wstring> expected;
    };
    // Records of known connections keep their order and stored values, and records of unknown
    // GUIDs go. Connections without a record follow in the system's order with their current
    // state: Lan 1, Wifi 0, and the disconnected modem 1. When a connection cannot be described or
    // the enumeration breaks off, unknown records stay; with no manager nothing is dropped,
    // appended or recased.
    const std::vector<Case> cases = {
        {"unknown records dropped, new connections appended with their state",
         [](FakeNetwork&) {},
         {Fixed(kGoneGuid, L"10.0.0.1", 1), Fixed(kOtherGoneGuid, L"10.0.0.2", 1), Fixed(kWifiGuid, L"10.0.0.3", 1)},
         {std::wstring(kWifiGuid) + L" 1 10.0.0.3", std::wstring(kLanGuid) + L" 1 ",
          std::wstring(kModemGuid) + L" 1 "}},
        {"a lower-case GUID takes the system's letter case; the stored state stays",
         [](FakeNetwork&) {},
         {Fixed(Lower(kLanGuid), L"10.0.0.4", 0)},
         {std::wstring(kLanGuid) + L" 0 10.0.0.4", std::wstring(kWifiGuid) + L" 0 ",
          std::wstring(kModemGuid) + L" 1 "}},
        {"a connection that cannot be described keeps its record and every other",
         [](FakeNetwork& network) { network.ConnectionOf(kWifiGuid).describable = false; },
         {Fixed(kWifiGuid, L"10.0.0.5", 1), Fixed(kGoneGuid, L"10.0.0.6", 1)},
         {std::wstring(kWifiGuid) + L" 1 10.0.0.5", std::wstring(kGoneGuid) + L" 1 10.0.0.6",
          std::wstring(kLanGuid) + L" 1 ", std::wstring(kModemGuid) + L" 1 "}},
        {"an enumeration that breaks off removes nothing",
         [](FakeNetwork& network) { network.enumerationBreaks = true; },
         {Fixed(kGoneGuid, L"10.0.0.7", 1)},
         {std::wstring(kGoneGuid) + L" 1 10.0.0.7", std::wstring(kLanGuid) + L" 1 ",
          std::wstring(kWifiGuid) + L" 0 ", std::wstring(kModemGuid) + L" 1 "}},
        {"no connection manager keeps every record as it is",
         [](FakeNetwork& network) { network.managerAvailable = false; },
         {Fixed(kGoneGuid, L"10.0.0.8", 1), Fixed(Lower(kLanGuid), L"10.0.0.9", 0)},
         {std::wstring(kGoneGuid) + L" 1 10.0.0.8", Lower(kLanGuid) + L" 0 10.0.0.9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs on a copy of the fake network and puts the copy back afterwards, so one
        // case's broken enumeration or missing manager does not reach the next.
        FakeNetwork saved = network_;
        c.arrange(network_);
        plugin_.SetConfig(Profile(c.profile));
        EXPECT_EQ(Summary(Records(plugin_.GetConfig())), c.expected);
        network_ = saved;
    }
}

TEST_F(NetworkSync, RecordsOfAbsentConnectionsGoWhereverTheyStand) {
    plugin_.SetConfig(Profile({Fixed(kGoneGuid, L"10.0.0.1", 1), Fixed(kOtherGoneGuid, L"10.0.0.2", 1),
                               Fixed(kModemGuid, L"10.0.0.3", 0), Fixed(kGoneGuid, L"10.0.0.4", 1),
                               Fixed(kModemGuid, L"10.0.0.5", 1)}));
    EXPECT_EQ(Summary(Records(plugin_.GetConfig())),
              (std::vector<std::wstring>{std::wstring(kModemGuid) + L" 0 10.0.0.3", std::wstring(kLanGuid) + L" 1 ",
                                         std::wstring(kWifiGuid) + L" 0 "}));
}

TEST_F(NetworkSync, SetConfigAnswersZeroWithoutAPage) {
    // SetConfig answers false here, yet the records are still taken and completed to all three
    // connections.
    EXPECT_FALSE(plugin_.SetConfig(Profile({Adapter(kLanGuid)})));
    EXPECT_EQ(Records(plugin_.GetConfig()).size(), 3u);
}

}  // namespace
}  // namespace vx::testing
