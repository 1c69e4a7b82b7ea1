#pragma once
// The registry side of the network plug-in, all under HKEY_LOCAL_MACHINE:
//   SYSTEM\CurrentControlSet\Services\Tcpip\Parameters\Interfaces\<guid>
//     EnableDHCP, IPAddress, SubnetMask, DefaultGateway, NameServer, Domain,
//     RegistrationEnabled, RegisterAdapterName
//   SYSTEM\CurrentControlSet\Services\NetBT\Parameters\Interfaces\Tcpip_<guid>
//     NameServerList (the WINS servers), NetbiosOptions (read only)
//   SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002BE10318}\<nnnn>
//     NetCfgInstanceId (the adapter's GUID), NetworkAddress (its MAC override)
// These hold the TCP/IP settings of every interface, read for detect and the
// backup, written for a connection that is down.
#include <optional>
#include <string>

#include "network_settings.h"

namespace vx {

inline constexpr wchar_t kTcpipInterfacesKey[] = L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";
inline constexpr wchar_t kNetbtInterfacesKey[] =
    L"SYSTEM\\CurrentControlSet\\Services\\NetBT\\Parameters\\Interfaces\\Tcpip_";
inline constexpr wchar_t kAdapterClassKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";

// Fills the record from the interface keys of its guid: the addresses, DNS and
// registration from the Tcpip key, then the WINS servers and the NetBIOS
// option from the NetBT key. False when the Tcpip key is missing (the record
// untouched) or the NetBT key is (the Tcpip values stay read).
bool ReadTcpipSettings(NETWORK_ADAPTER_CONFIG& adapter);

// Writes the record's addresses, DNS servers, suffix and registration into
// the existing Tcpip key of its guid; false when that key cannot be opened.
// WINS and NetBIOS are not kept there: they change only through WMI.
bool WriteTcpipSettings(const NETWORK_ADAPTER_CONFIG& adapter);

// The path of the adapter class subkey whose NetCfgInstanceId is the guid
// (letter case aside); false when there is none.
bool FindAdapterClassKey(const std::wstring& guid, std::wstring& path);

// The adapter's NetworkAddress: empty when it has no override; no value when
// the adapter's class key is missing (then nothing can be written either).
std::optional<std::wstring> ReadNetworkAddress(const std::wstring& guid);

// Sets the override; an empty text removes it, giving the adapter its own
// address back. False when the adapter's key is missing or the write fails.
bool WriteNetworkAddress(const std::wstring& guid, const std::wstring& address);

}  // namespace vx
