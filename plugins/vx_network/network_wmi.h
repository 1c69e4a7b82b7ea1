#pragma once
// The TCP/IP configuration of the adapters in WMI (Win32_NetworkAdapterConfiguration
// in ROOT\CIMV2): their instances read, and the instances' methods called with
// typed parameters. SystemWmiConnector answers on Windows; the tests give a
// recording fake.
#include <memory>
#include <string>
#include <vector>

namespace vx {

// How a parameter's values go to WMI: a string or integer is a single BSTR of
// its first value; the arrays are safe arrays of BSTR, one element a value.
enum WmiParameterType : int {
    kWmiString = 1,
    kWmiInteger = 2,
    kWmiStringArray = 4,
    kWmiIntegerArray = 5,
};

struct WmiMethodParameter {
    std::wstring name;
    std::vector<std::wstring> values;  // integers as their decimal text
    int type = kWmiString;
};

struct WmiMethodCall {
    std::wstring method;
    std::vector<WmiMethodParameter> parameters;
};

// One instance, as far as the plug-in reads it. The lists hold the entries of
// the array properties in order (empty when a property is null).
struct WMI_ADAPTER {
    std::wstring path;        // __RELPATH, the instance the methods run on
    std::wstring setting_id;  // the connection's GUID
    int dhcp_enabled = -1;    // 1 or 0; -1 when the property is null
    std::vector<std::wstring> ip_addresses;
    std::vector<std::wstring> subnets;
    std::vector<std::wstring> gateways;
    std::vector<std::wstring> dns_servers;
    std::wstring mac;  // the system's form, pairs separated by ":"
};

// An open WMI connection; it is closed with the object.
class AdapterWmi {
public:
    virtual ~AdapterWmi() = default;
    // Every instance in the order WMI lists them; false when the query fails.
    virtual bool ReadAdapters(std::vector<WMI_ADAPTER>& adapters) = 0;
    // Runs the method on the instance; false when it could not be called or
    // the system refused it (its return value other than 0 or 1).
    virtual bool ExecMethod(const std::wstring& instancePath, const WmiMethodCall& call) = 0;
};

class WmiConnector {
public:
    virtual ~WmiConnector() = default;
    // Null when WMI cannot be reached.
    virtual std::unique_ptr<AdapterWmi> Connect() = 0;
};

// IWbemLocator, ROOT\CIMV2 with the caller's identity (impersonation), and the
// class object of Win32_NetworkAdapterConfiguration, on the calling thread
// (which has COM initialised).
class SystemWmiConnector : public WmiConnector {
public:
    std::unique_ptr<AdapterWmi> Connect() override;
};

}  // namespace vx
