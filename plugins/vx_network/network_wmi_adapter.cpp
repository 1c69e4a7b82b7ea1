/*
 * Matches a connection's record with its WMI instance and moves settings both ways. FindWmiAdapter
 * reads every instance and picks the one whose SettingID equals the record's GUID, ignoring letter
 * case. TakeMacAddress and TakeAddressSettings copy the instance's values into the record and
 * leave a field alone where WMI gave nothing. AdapterMethodCalls turns the record into an ordered
 * list of method calls. ApplyAdapterByWmi finds the instance, then runs that list on it through
 * the same AdapterWmi, collecting the names of refused methods instead of stopping at the first.
 */
#include "network_wmi_adapter.h"

#include <cwchar>

namespace vx {
namespace {

// WMI lists IPv6 entries beside the IPv4 ones (first, under Wine); the record
// holds IPv4 addresses.
std::optional<size_t> FirstIpv4(const std::vector<std::wstring>& addresses) {
    for (size_t i = 0; i < addresses.size(); ++i)
        if (!addresses[i].empty() && addresses[i].find(L':') == std::wstring::npos) return i;
    return std::nullopt;
}

// WmiMethodParameter's fields run name, values, type, so the type goes last in the aggregate
// initialiser.
WmiMethodParameter Parameter(const wchar_t* name, int type, std::vector<std::wstring> values) {
    return WmiMethodParameter{name, std::move(values), type};
}

// Integers travel as decimal text: 2 becomes L"2", sent as a single value.
WmiMethodParameter Number(const wchar_t* name, int value) {
    return Parameter(name, kWmiInteger, {std::to_wstring(value)});
}

WmiMethodParameter Text(const wchar_t* name, std::wstring value) {
    return Parameter(name, kWmiString, {std::move(value)});
}

// A position past the end gives an empty string instead of throwing. A single WINS server, for
// example, gives an empty secondary.
std::wstring EntryOrEmpty(const std::vector<std::wstring>& list, size_t index) {
    return index < list.size() ? list[index] : std::wstring();
}

}  // namespace

std::optional<WMI_ADAPTER> FindWmiAdapter(AdapterWmi& wmi, const std::wstring& guid) {
    std::vector<WMI_ADAPTER> instances;
    // An empty GUID returns nothing without querying WMI, and a failed read also gives none.
    if (guid.empty() || !wmi.ReadAdapters(instances)) return std::nullopt;
    for (WMI_ADAPTER& instance : instances)
        if (_wcsicmp(instance.setting_id.c_str(), guid.c_str()) == 0) return std::move(instance);
    return std::nullopt;
}

void TakeMacAddress(const WMI_ADAPTER& instance, NETWORK_ADAPTER_CONFIG& adapter) {
    // An empty MAC keeps whatever the record already held.
    if (!instance.mac.empty()) adapter.mac = instance.mac;
}

void TakeAddressSettings(const WMI_ADAPTER& instance, NETWORK_ADAPTER_CONFIG& adapter) {
    // -1 stands for a null property, so ip_auto keeps its value; 1 or 0 is copied as is.
    if (instance.dhcp_enabled >= 0) adapter.ip_auto = instance.dhcp_enabled;
    if (std::optional<size_t> address = FirstIpv4(instance.ip_addresses)) {
        adapter.ip = instance.ip_addresses[*address];
        adapter.mask = EntryOrEmpty(instance.subnets, *address);
    }
    if (std::optional<size_t> gateway = FirstIpv4(instance.gateways)) adapter.gateway = instance.gateways[*gateway];
    // The DNS list is replaced whole, and only when WMI gave entries; these are not filtered for
    // IPv4.
    if (!instance.dns_servers.empty()) adapter.dns_servers = instance.dns_servers;
}

std::vector<WmiMethodCall> AdapterMethodCalls(const NETWORK_ADAPTER_CONFIG& adapter) {
    std::vector<WmiMethodCall> calls;
    // Any ip_auto other than 0 counts as automatic. Only 0 produces EnableStatic and SetGateways,
    // each address, mask and gateway sent as a one-element array.
    if (adapter.ip_auto != 0) {
        calls.push_back({L"EnableDHCP", {}});
    } else {
        calls.push_back({L"EnableStatic",
                         {Parameter(L"IPAddress", kWmiStringArray, {adapter.ip}),
                          Parameter(L"SubNetMask", kWmiStringArray, {adapter.mask})}});
        // The one gateway goes with a cost metric of 1, as an integer array.
        calls.push_back({L"SetGateways",
                         {Parameter(L"DefaultIPGateway", kWmiStringArray, {adapter.gateway}),
                          Parameter(L"GatewayCostMetric", kWmiIntegerArray, {L"1"})}});
    }
    calls.push_back({L"SetDNSDomain", {Text(L"DNSDomain", adapter.dns_suffix)}});
    // FullDNSRegistrationEnabled carries register_in_dns. DomainDNSRegistrationEnabled is forced
    // to 0 whenever that is 0, so register_in_dns 0 with full_dns_registration 1 sends 0 and 0.
    calls.push_back({L"SetDynamicDNSRegistration",
                     {Number(L"FullDNSRegistrationEnabled", adapter.register_in_dns),
                      Number(L"DomainDNSRegistrationEnabled",
                             adapter.register_in_dns != 0 ? adapter.full_dns_registration : 0)}});
    // Any dns_auto other than 0 sends an empty array, which clears the static list; only 0 sends
    // the record's servers.
    std::vector<std::wstring> servers = adapter.dns_auto == 0 ? adapter.dns_servers : std::vector<std::wstring>();
    calls.push_back({L"SetDNSServerSearchOrder", {Parameter(L"DNSServerSearchOrder", kWmiStringArray, servers)}});
    // Only the first two WINS servers are sent; further entries are dropped, and missing ones go
    // as empty strings.
    calls.push_back({L"SetWINSServer",
                     {Text(L"WINSPrimaryServer", EntryOrEmpty(adapter.wins_servers, 0)),
                      Text(L"WINSSecondaryServer", EntryOrEmpty(adapter.wins_servers, 1))}});
    calls.push_back({L"SetTcpipNetbios", {Number(L"TcpipNetbiosOptions", adapter.netbios_options)}});
    return calls;
}

bool ApplyAdapterByWmi(AdapterWmi& wmi, const NETWORK_ADAPTER_CONFIG& adapter, std::vector<std::wstring>& refused) {
    // The only false result is a missing instance; a refused method still ends in true.
    std::optional<WMI_ADAPTER> instance = FindWmiAdapter(wmi, adapter.guid);
    if (!instance) return false;
    // Every call is tried whatever the earlier ones returned, in AdapterMethodCalls' order.
    // Refused names are appended, so entries already in `refused` stay.
    for (const WmiMethodCall& call : AdapterMethodCalls(adapter))
        if (!wmi.ExecMethod(instance->path, call)) refused.push_back(call.method);
    return true;
}

}  // namespace vx
