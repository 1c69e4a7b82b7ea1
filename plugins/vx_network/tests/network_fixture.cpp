/*
 * Runs the network plug-in's tests against its test build, loaded from the built fixture path.
 * SetUp hands the fixture's one FakeNetwork to the library through the NetworkFixtureUse export,
 * and TearDown hands it null again, so each test starts and ends on a detached plug-in. Each
 * connection is seeded as a connection entry paired with a WMI adapter that carries the same GUID.
 * The free helpers turn adapter records into configuration XML and back with the plug-in's
 * settings writer and reader.
 */
#include "network_fixture.h"

#include <cwctype>

namespace vx::testing {
namespace {

std::wstring FixturePath() { return WindowsPathOfBuilt(VX_NETWORK_FIXTURE_FILE); }

void Use(ConnectionManager* connections, WmiConnector* wmi) {
    CallFixtureExport<void (*)(ConnectionManager*, WmiConnector*)>(FixturePath(), "NetworkFixtureUse", connections,
                                                                    wmi);
}

}  // namespace

NetworkPluginTest::NetworkPluginTest() : plugin_(FixturePath()) {}

void NetworkPluginTest::SetUp() {
    ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError();
    // The same FakeNetwork serves as both the connection manager and the WMI connector.
    Use(&network_, &network_);
}

void NetworkPluginTest::TearDown() { Use(nullptr, nullptr); }

void NetworkPluginTest::AddConnection(const std::wstring& guid, const std::wstring& name, int status,
                                      const std::wstring& path, const std::wstring& mac) {
    // The device name is the connection name plus " adapter", e.g. "LAN adapter", which the page
    // tests expect in the records.
    network_.connections.push_back({CONNECTION_PROPERTIES{guid, name, name + L" adapter", status}});
    WMI_ADAPTER instance;
    instance.path = path;
    instance.setting_id = guid;
    instance.mac = mac;
    network_.wmiAdapters.push_back(instance);
}

void NetworkPluginTest::AddLanAndWifi() {
    AddConnection(kLanGuid, L"LAN", kStatusConnected, kLanPath, kLanMac);
    AddConnection(kWifiGuid, L"Wi-Fi", kStatusDisconnected, kWifiPath, kWifiMac);
}

std::wstring Profile(const AdapterList& adapters) { return WriteSettingsXml(adapters); }

AdapterList Records(const std::optional<std::wstring>& xml) {
    AdapterList adapters;
    // An absent XML gives an empty list, with nothing read.
    if (xml) ReadSettingsXml(xml->c_str(), adapters);
    return adapters;
}

// Reading and then writing again turns any layout of the same settings into one canonical text.
std::wstring Normalized(const std::wstring& xml) { return Profile(Records(xml)); }

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
    return text;
}

NETWORK_ADAPTER_CONFIG Adapter(const std::wstring& guid) {
    NETWORK_ADAPTER_CONFIG adapter;
    adapter.guid = guid;
    return adapter;
}

}  // namespace vx::testing
