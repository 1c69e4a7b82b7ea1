#pragma once
// An adapter's registry keys made up by a test under a made-up GUID, and
// removed again with the object: its Tcpip and NetBT interface keys and its
// key under the network adapter class (NetCfgInstanceId = the GUID).
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace vx::testing {

// The TCP/IP values a test starts an adapter with.
struct TcpipSeed {
    DWORD enable_dhcp = 1;
    std::wstring ip;  // each address value a multi-string of one string
    std::wstring mask = L"0.0.0.0";
    std::wstring gateway;
    std::wstring name_server;  // servers separated by commas
    std::wstring domain;
    DWORD registration_enabled = 1;
    DWORD register_adapter_name = 0;
    std::vector<std::wstring> wins;  // NameServerList
    DWORD netbios_options = 0;
};

// A value as stored: its type and its bytes.
struct RegValue {
    DWORD type = REG_NONE;
    std::string bytes;
    bool operator==(const RegValue&) const = default;
};

// The text's UTF-16 bytes with its terminating NUL (REG_SZ); a multi-string
// is written with its NULs in the text: MultiSz(L"a\0b\0\0").
RegValue Sz(const std::wstring& text);
RegValue MultiSz(std::wstring_view textWithNuls);
RegValue Dword(DWORD value);

class SeededAdapter {
public:
    // classSubkey: the adapter's four-digit key under the adapter class.
    SeededAdapter(std::wstring guid, std::wstring classSubkey, const TcpipSeed& seed);
    ~SeededAdapter();
    SeededAdapter(const SeededAdapter&) = delete;
    SeededAdapter& operator=(const SeededAdapter&) = delete;

    std::wstring TcpipKey() const;
    std::wstring NetbtKey() const;
    std::wstring ClassKey() const;

    // Every value of the three keys by "<key>\<name>".
    std::map<std::wstring, RegValue> Values() const;

private:
    std::wstring guid_;
    std::wstring classSubkey_;
};

// The value under HKEY_LOCAL_MACHINE; type REG_NONE when it is missing.
RegValue MachineValue(const std::wstring& key, const wchar_t* name);
bool SetMachineValue(const std::wstring& key, const wchar_t* name, const RegValue& value);

}  // namespace vx::testing
