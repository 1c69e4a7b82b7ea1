#pragma once
// A connection's record against its WMI instance: the instance found by the
// connection's GUID, the record refreshed from it, and the method calls that
// bring an up connection to the record's settings.
#include <optional>

#include "network_settings.h"
#include "network_wmi.h"

namespace vx {

// The instance whose SettingID is the guid (letter case aside); none when WMI
// has no such instance or cannot be read.
std::optional<WMI_ADAPTER> FindWmiAdapter(AdapterWmi& wmi, const std::wstring& guid);

// The record's `mac` from the instance's MAC address, when it has one.
void TakeMacAddress(const WMI_ADAPTER& instance, NETWORK_ADAPTER_CONFIG& adapter);

// The record's address settings from the instance, as the summary shows them:
// DHCP, the first IPv4 address with its mask, the first IPv4 gateway and the
// DNS servers. Properties WMI leaves empty leave their fields.
void TakeAddressSettings(const WMI_ADAPTER& instance, NETWORK_ADAPTER_CONFIG& adapter);

// The methods that set the record on its instance, in order: EnableDHCP, or
// EnableStatic and SetGateways; then SetDNSDomain, SetDynamicDNSRegistration,
// SetDNSServerSearchOrder (an empty list for automatic DNS), SetWINSServer
// and SetTcpipNetbios.
std::vector<WmiMethodCall> AdapterMethodCalls(const NETWORK_ADAPTER_CONFIG& adapter);

// Runs AdapterMethodCalls on the record's instance; a failing method does not
// stop the others, and is added to `refused` by its name. False when the
// instance is not found.
bool ApplyAdapterByWmi(AdapterWmi& wmi, const NETWORK_ADAPTER_CONFIG& adapter, std::vector<std::wstring>& refused);

}  // namespace vx
