#pragma once
// The network plug-in's record of one connection and its configuration XML:
//   <plugin><connections><adapter>
//     <guid>..</guid><device>..</device><enable>1</enable>
//     <ip><auto>1</auto><ip>..</ip><mask>..</mask><gateway>..</gateway></ip>
//     <dns><auto>1</auto><ip>..</ip>...<dns_suffix>..</dns_suffix>
//          <register_in_dns>1</register_in_dns><full_dns_registration>0</full_dns_registration></dns>
//     <wins><ip>..</ip>...<tcpipNetbiosOptions>0</tcpipNetbiosOptions></wins>
//     <mac><change>0</change><mac>..</mac></mac>
//   </adapter>...</connections></plugin>
// The same format carries the settings, the backup and the detected state.
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// What a record asks of the adapter's MAC address.
enum MacChange : int {
    kMacKeep = 0,   // leave it as it is
    kMacSet = 1,    // use `mac` in place of the adapter's own address
    kMacReset = 2,  // back to the adapter's own address (no override)
};

// One network connection, keyed by its GUID.
struct NETWORK_ADAPTER_CONFIG {
    int ip_auto = 1;  // 1: address by DHCP; 0: the fixed address below
    std::wstring ip;
    std::wstring mask;
    std::wstring gateway;
    int dns_auto = 1;  // 1: DNS servers from DHCP; 0: dns_servers
    std::vector<std::wstring> dns_servers;
    std::wstring name;    // the connection's display name; never written to XML
    std::wstring device;  // the adapter's device name
    std::wstring guid;    // "{XXXXXXXX-...}", the key of the record
    int enable = 1;       // 1: the connection is to be up; 0: down
    std::vector<std::wstring> wins_servers;  // primary first
    int netbios_options = 0;  // NetBIOS over TCP/IP: 0 from DHCP, 1 enabled, 2 disabled
    std::wstring dns_suffix;
    int register_in_dns = 1;
    int full_dns_registration = 0;
    int mac_change = kMacKeep;
    std::wstring mac;  // as typed or as the system shows it ("00:1a:2b:3c:4d:5e")
    int present = 0;   // set by a synchronisation that found the connection; never written to XML

    // Every field back to its default, except name, device and guid.
    void Reset();
};

using AdapterList = std::vector<NETWORK_ADAPTER_CONFIG>;

// The formatted configuration XML of the records (no declaration); every
// element is written, also when its text is empty.
std::wstring WriteSettingsXml(const AdapterList& adapters);

// Empties the list, then reads every `adapter` of the top element's
// `connections`, in document order. Missing elements keep the defaults; empty
// DNS entries are left out. False, with the list empty, when the text does not
// parse or has no `connections`.
bool ReadSettingsXml(const wchar_t* xml, AdapterList& adapters);

// True when applying target would change the connection that current
// describes: the state, the addresses, the DNS settings and the NetBIOS option,
// and the MAC address when target asks to set one (compared as 12 hex digits).
// WINS servers, name, device and guid take no part.
bool AdapterConfigDiffers(const NETWORK_ADAPTER_CONFIG& current, const NETWORK_ADAPTER_CONFIG& target);

// A MAC address as the adapter's NetworkAddress value takes it: 12 upper-case
// hex digits, the separators ":" and "-" dropped. Empty when the text is not
// six bytes of hex.
std::wstring NormalizeMacAddress(std::wstring_view text);

}  // namespace vx
