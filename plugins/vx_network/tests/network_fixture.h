#pragma once
// The network plug-in's test build (vx_network.dll with NetworkFixtureUse)
// driven through its eight exports, working on a FakeNetwork and on the
// registry keys the test seeds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_network.h"
#include "fixture_library.h"
#include "network_settings.h"
#include "plugin_library.h"

namespace vx::testing {

// Made-up connections: a wired one that is up, a wireless one that is down.
inline constexpr wchar_t kLanGuid[] = L"{6B29FC40-CA47-1067-B31D-00DD010662DA}";
inline constexpr wchar_t kWifiGuid[] = L"{A1E5F3C2-0B7D-4E29-9C61-5D8F2B4A7E13}";
inline constexpr wchar_t kLanPath[] = L"Win32_NetworkAdapterConfiguration.Index=7";
inline constexpr wchar_t kWifiPath[] = L"Win32_NetworkAdapterConfiguration.Index=12";
inline constexpr wchar_t kLanMac[] = L"00:aa:bb:cc:dd:01";
inline constexpr wchar_t kWifiMac[] = L"00:aa:bb:cc:dd:02";

class NetworkPluginTest : public ::testing::Test {
public:
    NetworkPluginTest();

protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a connection, and its WMI instance with a MAC address.
    void AddConnection(const std::wstring& guid, const std::wstring& name, int status, const std::wstring& path,
                       const std::wstring& mac);
    // "LAN" (kLanGuid), up, and "Wi-Fi" (kWifiGuid), down, each with its
    // device "<name> adapter" and its WMI instance.
    void AddLanAndWifi();

    PluginLibrary plugin_;
    FakeNetwork network_;
};

// The configuration XML of the records.
std::wstring Profile(const AdapterList& adapters);
// The records of a configuration XML (an apply result's backup included).
AdapterList Records(const std::optional<std::wstring>& xml);
// The XML as the plug-in writes it, whatever its white space.
std::wstring Normalized(const std::wstring& xml);
// The text in lower case (GUIDs as a user may type them).
std::wstring Lower(std::wstring text);
// A record of the defaults for the GUID.
NETWORK_ADAPTER_CONFIG Adapter(const std::wstring& guid);

}  // namespace vx::testing
