// The built plug-in on the system's own Internet options: a simple proxy
// switched on and off through WinINet, read back from the registry values
// the Internet layer keeps and by detect. The prefix's values are put back
// afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "chrome_system.h"
#include "config_store_text.h"
#include "plugin_library.h"
#include "os/reg_key.h"

namespace vx::testing {
namespace {

using Values = CConfigStore::ValueMap;

constexpr wchar_t kInternetSettings[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
const wchar_t* const kProxyValues[] = {L"ProxyEnable", L"ProxyServer", L"ProxyOverride", L"AutoConfigURL"};

// The Internet layer's values as they were, put back when the object goes.
class SavedProxyValues {
public:
    SavedProxyValues() {
        for (const wchar_t* name : kProxyValues) {
            Saved value{name, false, REG_NONE, {}};
            DWORD size = 0;
            if (RegGetValueW(HKEY_CURRENT_USER, kInternetSettings, name, RRF_RT_ANY, &value.type, nullptr, &size) ==
                ERROR_SUCCESS) {
                value.data.resize(size);
                value.present = RegGetValueW(HKEY_CURRENT_USER, kInternetSettings, name, RRF_RT_ANY | RRF_NOEXPAND,
                                             &value.type, value.data.data(), &size) == ERROR_SUCCESS;
                value.data.resize(size);
            }
            saved_.push_back(std::move(value));
        }
    }
    ~SavedProxyValues() {
        vx::win::RegKey key;
        if (key.Create(HKEY_CURRENT_USER, kInternetSettings) != ERROR_SUCCESS) return;
        for (const Saved& value : saved_) {
            if (value.present) {
                key.SetData(value.name, value.type, value.data);
            } else {
                key.DeleteValue(value.name);
            }
        }
    }

private:
    struct Saved {
        std::wstring name;
        bool present = false;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    std::vector<Saved> saved_;
};

DWORD ProxyEnable() {
    vx::win::RegKey key;
    DWORD value = 0;  // no value: off
    if (key.Open(HKEY_CURRENT_USER, kInternetSettings) == ERROR_SUCCESS) key.QueryDword(L"ProxyEnable", value);
    return value;
}

std::wstring ProxyServer() {
    vx::win::RegKey key;
    std::wstring value;
    if (key.Open(HKEY_CURRENT_USER, kInternetSettings) == ERROR_SUCCESS) key.QueryString(L"ProxyServer", value);
    return value;
}

TEST(ChromeSystemProxy, ASimpleProxyIsSwitchedOnAndOffThroughTheInternetLayer) {
    SavedProxyValues saved;
    PluginLibrary plugin(BuiltPluginPath());
    ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();

    // Start from a direct connection.
    std::optional<std::wstring> off = plugin.ApplyConfig(ConfigXml({{L"proxy/enable", L"0"}, {L"proxy/auto_detect", L"0"}}));
    (void)off;
    ASSERT_EQ(ProxyEnable(), 0u);

    std::optional<std::wstring> result = plugin.ApplyConfig(ConfigXml(
        {{L"proxy/enable", L"1"}, {L"proxy/http/server", L"proxy.example.org"}, {L"proxy/http/port", L"3128"}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(ProxyEnable(), 1u);
    EXPECT_EQ(ProxyServer(), L"proxy.example.org:3128");
    std::optional<std::wstring> detected = plugin.DetectConfig();
    ASSERT_TRUE(detected);
    Values values = ValuesOf(*detected);
    EXPECT_EQ(values[L"proxy/enable"], L"1");
    EXPECT_EQ(values[L"proxy/use_same"], L"1");
    EXPECT_EQ(values[L"proxy/http/server"], L"proxy.example.org");
    EXPECT_EQ(values[L"proxy/http/port"], L"3128");

    // The backup switches the proxy off again; the server text stays.
    ASSERT_TRUE(plugin.ApplyConfig(BackupOf(*result)));
    EXPECT_EQ(ProxyEnable(), 0u);
    detected = plugin.DetectConfig();
    ASSERT_TRUE(detected);
    EXPECT_EQ(ValuesOf(*detected)[L"proxy/enable"], L"0");
}

// Wine's phone book is empty; reading it still succeeds.
TEST(ChromeSystemPhoneBook, TheDefaultPhoneBookIsRead) {
    SystemPhoneBook book;
    std::vector<std::wstring> names{L"left over"};
    EXPECT_TRUE(book.ListEntries(names));
    EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace vx::testing
