/*
 * Reads and writes the registry values named in network_registry.h through RegKey, always under
 * HKEY_LOCAL_MACHINE. Reading fills a NETWORK_ADAPTER_CONFIG one field at a time. A missing
 * address or string value leaves its field as it was, while a missing flag reads as 0. Writing
 * touches only the Tcpip key, which must open with the asked access. The MAC override is reached
 * by scanning the adapter class subkeys for the guid, and each read or write of it repeats that
 * scan.
 */
#include "network_registry.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "text_split.h"
#include "os/reg_key.h"

namespace vx {
namespace {

using vx::win::RegKey;

// The strings of a REG_MULTI_SZ value up to its closing empty one, read whole;
// no value when it is missing or of another type.
std::optional<std::vector<std::wstring>> QueryMultiString(const RegKey& key, const wchar_t* name) {
    // With no buffer, this first query only reports the type and the size in bytes.
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(key.Get(), name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_MULTI_SZ)
        return std::nullopt;
    // The buffer is zero-filled and two characters longer than reported, so a value stored without
    // its closing NULs still ends in one.
    std::wstring value(bytes / sizeof(wchar_t) + 2, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
            ERROR_SUCCESS ||
        type != REG_MULTI_SZ)
        return std::nullopt;
    // Trimmed to what the second query actually returned, e.g. "a\0b\0\0" in 12 bytes gives 6
    // characters.
    value.resize(bytes / sizeof(wchar_t));
    std::vector<std::wstring> strings;
    for (size_t start = 0; start < value.size();) {
        size_t end = value.find(L'\0', start);
        if (end == std::wstring::npos) end = value.size();
        // An empty string ends the list, so strings after it are dropped: "a\0\0b" yields only
        // "a".
        if (end == start) break;
        strings.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

// The text as a REG_MULTI_SZ of one string, ended by the second NUL.
void SetMultiString(const RegKey& key, const wchar_t* name, const std::wstring& text) {
    std::wstring value = text;
    value.append(2, L'\0');
    const BYTE* bytes = reinterpret_cast<const BYTE*>(value.data());
    key.SetData(name, REG_MULTI_SZ, std::vector<BYTE>(bytes, bytes + value.size() * sizeof(wchar_t)));
}

int DwordFlag(const RegKey& key, const wchar_t* name) {
    DWORD value = 0;
    // Gives 1 only for a value that exists and is nonzero; a missing value or a failed read gives
    // 0.
    return key.QueryDword(name, value) == ERROR_SUCCESS && value != 0 ? 1 : 0;
}

// The first string of an address value; "0.0.0.0" reads as no address, a
// missing value leaves the field as it was.
void ReadAddress(const RegKey& key, const wchar_t* name, std::wstring& field) {
    std::optional<std::vector<std::wstring>> strings = QueryMultiString(key, name);
    if (!strings) return;
    // A value holding an empty list clears the field.
    std::wstring first = strings->empty() ? std::wstring() : strings->front();
    field = first == L"0.0.0.0" ? std::wstring() : first;
}

std::wstring JoinServers(const std::vector<std::wstring>& servers) {
    std::wstring joined;
    for (const std::wstring& server : servers) {
        if (!joined.empty()) joined += L',';
        joined += server;
    }
    return joined;
}

}  // namespace

bool ReadTcpipSettings(NETWORK_ADAPTER_CONFIG& adapter) {
    RegKey tcpip;
    if (tcpip.Open(HKEY_LOCAL_MACHINE, kTcpipInterfacesKey + adapter.guid, KEY_READ) != ERROR_SUCCESS) return false;
    adapter.ip_auto = DwordFlag(tcpip, L"EnableDHCP");
    ReadAddress(tcpip, L"IPAddress", adapter.ip);
    ReadAddress(tcpip, L"SubnetMask", adapter.mask);
    ReadAddress(tcpip, L"DefaultGateway", adapter.gateway);
    std::wstring nameServer;
    // Servers are appended to what the record already holds, which is why its callers start from a
    // fresh or reset record. Empty entries are skipped, so "a,,b" gives two servers.
    if (tcpip.QueryString(L"NameServer", nameServer) == ERROR_SUCCESS) {
        std::vector<std::wstring> servers;
        Split(nameServer, L',', servers);
        for (std::wstring& server : servers)
            if (!server.empty()) adapter.dns_servers.push_back(std::move(server));
    }
    // No listed server means automatic DNS.
    adapter.dns_auto = adapter.dns_servers.empty() ? 1 : 0;
    tcpip.QueryString(L"Domain", adapter.dns_suffix);
    adapter.register_in_dns = DwordFlag(tcpip, L"RegistrationEnabled");
    adapter.full_dns_registration = DwordFlag(tcpip, L"RegisterAdapterName");
    // The Tcpip fields are filled before the NetBT key is tried, so a missing NetBT key returns
    // false with them kept.
    tcpip.Close();

    RegKey netbt;
    if (netbt.Open(HKEY_LOCAL_MACHINE, kNetbtInterfacesKey + adapter.guid, KEY_READ) != ERROR_SUCCESS) return false;
    if (std::optional<std::vector<std::wstring>> wins = QueryMultiString(netbt, L"NameServerList"))
        adapter.wins_servers = std::move(*wins);
    DWORD options = 0;
    // A missing option reads as 0.
    adapter.netbios_options = netbt.QueryDword(L"NetbiosOptions", options) == ERROR_SUCCESS ? static_cast<int>(options) : 0;
    return true;
}

bool WriteTcpipSettings(const NETWORK_ADAPTER_CONFIG& adapter) {
    RegKey tcpip;
    if (tcpip.Open(HKEY_LOCAL_MACHINE, kTcpipInterfacesKey + adapter.guid,
                   KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE) != ERROR_SUCCESS)
        return false;
    bool automatic = adapter.ip_auto != 0;
    tcpip.SetDword(L"EnableDHCP", automatic ? 1 : 0);
    SetMultiString(tcpip, L"IPAddress", automatic ? std::wstring() : adapter.ip);
    SetMultiString(tcpip, L"SubnetMask", automatic ? std::wstring(L"0.0.0.0") : adapter.mask);
    SetMultiString(tcpip, L"DefaultGateway", automatic ? std::wstring() : adapter.gateway);
    // The results of the Set calls are not checked, so true only says the key opened.
    tcpip.SetString(L"NameServer", adapter.dns_auto != 0 ? std::wstring() : JoinServers(adapter.dns_servers));
    tcpip.SetString(L"Domain", adapter.dns_suffix);
    tcpip.SetDword(L"RegistrationEnabled", adapter.register_in_dns != 0 ? 1 : 0);
    tcpip.SetDword(L"RegisterAdapterName", adapter.full_dns_registration != 0 ? 1 : 0);
    return true;
}

bool FindAdapterClassKey(const std::wstring& guid, std::wstring& path) {
    RegKey adapters;
    if (adapters.Open(HKEY_LOCAL_MACHINE, kAdapterClassKey, KEY_ENUMERATE_SUB_KEYS) != ERROR_SUCCESS) return false;
    // The loop ends only by a match or by an enumeration status other than success or
    // ERROR_MORE_DATA, such as the end of the subkeys.
    for (DWORD index = 0;; ++index) {
        wchar_t subkey[256] = {};
        DWORD length = 256;
        LSTATUS status = RegEnumKeyExW(adapters.Get(), index, subkey, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) continue;  // not an adapter's four-digit key
        if (status != ERROR_SUCCESS) return false;
        RegKey adapter;
        // Subkeys that cannot be opened or have no NetCfgInstanceId are passed over.
        if (adapter.Open(adapters.Get(), subkey, KEY_QUERY_VALUE) != ERROR_SUCCESS) continue;
        std::wstring instance;
        if (adapter.QueryString(L"NetCfgInstanceId", instance) != ERROR_SUCCESS) continue;
        if (_wcsicmp(instance.c_str(), guid.c_str()) == 0) {
            // The path is relative to HKEY_LOCAL_MACHINE, where both callers open it.
            path = std::wstring(kAdapterClassKey) + L'\\' + subkey;
            return true;
        }
    }
}

std::optional<std::wstring> ReadNetworkAddress(const std::wstring& guid) {
    std::wstring path;
    RegKey adapter;
    if (!FindAdapterClassKey(guid, path) || adapter.Open(HKEY_LOCAL_MACHINE, path, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring address;
    // A missing value leaves the text empty, which means no override.
    adapter.QueryString(L"NetworkAddress", address);
    return address;
}

bool WriteNetworkAddress(const std::wstring& guid, const std::wstring& address) {
    std::wstring path;
    RegKey adapter;
    if (!FindAdapterClassKey(guid, path) || adapter.Open(HKEY_LOCAL_MACHINE, path, KEY_SET_VALUE) != ERROR_SUCCESS)
        return false;
    if (!address.empty()) return adapter.SetString(L"NetworkAddress", address) == ERROR_SUCCESS;
    LSTATUS status = adapter.DeleteValue(L"NetworkAddress");
    // Removing an override that is not there counts as success.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace vx
