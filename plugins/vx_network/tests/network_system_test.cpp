// The library's real system paths under Wine: WMI's adapter configuration read
// for real, and the shipped vx_network.dll, which finds no connection manager
// here, so that an apply reaches none of its records and says so.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "network_settings.h"
#include "network_fixture.h"
#include "network_wmi.h"
#include "network_wmi_adapter.h"
#include "plugin_library.h"
#include "shown_messages.h"

namespace vx {
namespace {

class ComThread {
public:
    ComThread() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComThread() {
        if (initialised_) CoUninitialize();
    }

private:
    bool initialised_;
};

TEST(NetworkSystem, WmiListsTheAdaptersConfiguration) {
    ComThread com;
    SystemWmiConnector connector;
    std::unique_ptr<AdapterWmi> wmi = connector.Connect();
    ASSERT_NE(wmi, nullptr);
    std::vector<WMI_ADAPTER> adapters;
    ASSERT_TRUE(wmi->ReadAdapters(adapters));
    ASSERT_FALSE(adapters.empty());
    const WMI_ADAPTER& first = adapters.front();
    EXPECT_FALSE(first.path.empty());
    EXPECT_FALSE(first.setting_id.empty());
    EXPECT_NE(first.dhcp_enabled, -1);

    // Found again by its GUID in any letter case, its MAC address in the
    // system's colon form.
    std::optional<WMI_ADAPTER> found = FindWmiAdapter(*wmi, vx::testing::Lower(first.setting_id));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, first.path);
    NETWORK_ADAPTER_CONFIG adapter;
    TakeMacAddress(*found, adapter);
    TakeAddressSettings(*found, adapter);
    if (!adapter.mac.empty()) {
        EXPECT_NE(NormalizeMacAddress(adapter.mac), L"") << adapter.mac;
    }
    EXPECT_EQ(adapter.ip.find(L':'), std::wstring::npos) << adapter.ip;
}

TEST(NetworkSystem, WithoutAConnectionManagerEveryRecordStaysAndItsApplyIsTold) {
    ComThread com;
    vx::testing::PluginLibrary plugin(vx::testing::BuiltPluginPath());
    ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    NETWORK_ADAPTER_CONFIG first;
    first.guid = L"{0E0E0E0E-1111-4222-8333-444455556666}";
    first.ip_auto = 0;
    first.ip = L"10.0.0.20";
    NETWORK_ADAPTER_CONFIG second;
    second.guid = L"{0f0f0f0f-1111-4222-8333-444455556666}";
    second.enable = 0;
    const std::wstring profile = WriteSettingsXml({first, second});
    plugin.SetConfig(profile);
    EXPECT_EQ(plugin.GetConfig(), profile);
    // Nothing to enumerate, nothing applied, and each record told.
    std::optional<std::wstring> result = plugin.ApplyConfig(profile);
    ASSERT_TRUE(result);
    EXPECT_EQ(vx::testing::ShownMessages(*result, vx::testing::MessageList::kErrors,
                                           vx::testing::BuiltPluginPath()),
              (std::vector<std::wstring>{
                  L"The network connections could not all be listed: the settings of the adapter "
                  L"{0E0E0E0E-1111-4222-8333-444455556666} were not applied.",
                  L"The network connections could not all be listed: the settings of the adapter "
                  L"{0f0f0f0f-1111-4222-8333-444455556666} were not applied."}));
    EXPECT_TRUE(vx::testing::Records(vx::testing::RestoreConfigOf(result)).empty());

    std::optional<std::wstring> info = plugin.GetInfo();
    ASSERT_TRUE(info);
    EXPECT_NE(info->find(L"<pid>{D44446F7-C3B3-4dfd-B08F-27DFA778DC39}</pid>"), std::wstring::npos);
    EXPECT_NE(info->find(L"<run_as>SYSTEM</run_as>"), std::wstring::npos);
    EXPECT_NE(info->find(L"<config><name>Network connections</name>"), std::wstring::npos);
}

}  // namespace
}  // namespace vx
