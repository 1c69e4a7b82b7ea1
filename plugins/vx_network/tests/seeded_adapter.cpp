/*
 * Writes the registry values of a made-up adapter under HKEY_LOCAL_MACHINE and deletes them again.
 * The constructor fills the Tcpip and NetBT interface keys and the adapter class key through
 * SetMachineValue, the destructor removes those three key trees, and Values reads back every value
 * they hold. The Sz, MultiSz and Dword helpers build RegValue bytes exactly as the registry stores
 * them, so a test can compare them byte for byte with Values or MachineValue.
 */
#include "seeded_adapter.h"

#include "network_registry.h"

namespace vx::testing {
namespace {

std::string Bytes(const void* data, size_t size) { return std::string(static_cast<const char*>(data), size); }

// Adds every value of the key to values under its full path; a key that cannot be opened adds
// nothing.
void ReadAllValues(const std::wstring& path, std::map<std::wstring, RegValue>& values) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256] = {};
        DWORD nameLength = 256, type = 0, size = 0;
        // This first call only learns the data size. Enumeration stops at the first failure, which
        // is either the end of the values or a name longer than 255 characters.
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::string data(size, '\0');
        // The first call overwrote nameLength with the name's length, so it is reset before the
        // data read.
        nameLength = 256;
        RegEnumValueW(key, index, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        // substr trims the buffer to the size the second read reported.
        values[path + L'\\' + name] = RegValue{type, data.substr(0, size)};
    }
    RegCloseKey(key);
}

}  // namespace

// wchar_t is two bytes here, so L"ab" becomes 6 bytes: two characters and the NUL.
RegValue Sz(const std::wstring& text) { return RegValue{REG_SZ, Bytes(text.c_str(), (text.size() + 1) * 2)}; }

RegValue MultiSz(std::wstring_view textWithNuls) {
    // The string_view's size counts its embedded NULs, so every NUL the caller wrote is stored.
    return RegValue{REG_MULTI_SZ, Bytes(textWithNuls.data(), textWithNuls.size() * 2)};
}

RegValue Dword(DWORD value) { return RegValue{REG_DWORD, Bytes(&value, sizeof(value))}; }

RegValue MachineValue(const std::wstring& key, const wchar_t* name) {
    DWORD type = REG_NONE, size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return {};
    std::string data(size, '\0');
    // RRF_NOEXPAND leaves expandable strings as stored. A value missing at the first call has
    // already returned REG_NONE with no bytes.
    RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(), &size);
    return RegValue{type, data.substr(0, size)};
}

bool SetMachineValue(const std::wstring& key, const wchar_t* name, const RegValue& value) {
    HKEY opened = nullptr;
    // RegCreateKeyExW creates the key and any missing parents, so seeding works on keys that do
    // not exist yet.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LSTATUS status = RegSetValueExW(opened, name, 0, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()),
                                    static_cast<DWORD>(value.bytes.size()));
    RegCloseKey(opened);
    return status == ERROR_SUCCESS;
}

SeededAdapter::SeededAdapter(std::wstring guid, std::wstring classSubkey, const TcpipSeed& seed)
    : guid_(std::move(guid)), classSubkey_(std::move(classSubkey)) {
    // single appends two NULs, the string's own and the list's end, so an empty text gives just
    // those two.
    auto single = [](const std::wstring& text) { return MultiSz(text + std::wstring(2, L'\0')); };
    std::wstring tcpip = TcpipKey();
    SetMachineValue(tcpip, L"EnableDHCP", Dword(seed.enable_dhcp));
    SetMachineValue(tcpip, L"IPAddress", single(seed.ip));
    SetMachineValue(tcpip, L"SubnetMask", single(seed.mask));
    SetMachineValue(tcpip, L"DefaultGateway", single(seed.gateway));
    SetMachineValue(tcpip, L"NameServer", Sz(seed.name_server));
    SetMachineValue(tcpip, L"Domain", Sz(seed.domain));
    SetMachineValue(tcpip, L"RegistrationEnabled", Dword(seed.registration_enabled));
    SetMachineValue(tcpip, L"RegisterAdapterName", Dword(seed.register_adapter_name));
    std::wstring wins;
    // Each server ends in a NUL and one more NUL ends the list, so no servers leave a single NUL.
    for (const std::wstring& server : seed.wins) wins += server + L'\0';
    wins += L'\0';
    SetMachineValue(NetbtKey(), L"NameServerList", MultiSz(wins));
    SetMachineValue(NetbtKey(), L"NetbiosOptions", Dword(seed.netbios_options));
    SetMachineValue(ClassKey(), L"NetCfgInstanceId", Sz(guid_));
}

SeededAdapter::~SeededAdapter() {
    // Each tree goes with everything it holds, including values the test added after construction.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, TcpipKey().c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, NetbtKey().c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ClassKey().c_str());
}

// The GUID follows the constant with no separator added, whereas ClassKey adds its backslash
// itself.
std::wstring SeededAdapter::TcpipKey() const { return kTcpipInterfacesKey + guid_; }
std::wstring SeededAdapter::NetbtKey() const { return kNetbtInterfacesKey + guid_; }
std::wstring SeededAdapter::ClassKey() const { return std::wstring(kAdapterClassKey) + L'\\' + classSubkey_; }

// All three keys feed one map; a key that is missing contributes nothing.
std::map<std::wstring, RegValue> SeededAdapter::Values() const {
    std::map<std::wstring, RegValue> values;
    ReadAllValues(TcpipKey(), values);
    ReadAllValues(NetbtKey(), values);
    ReadAllValues(ClassKey(), values);
    return values;
}

}  // namespace vx::testing
