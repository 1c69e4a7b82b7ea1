/*
 * Maps each connection record to its XML elements through nested field tables, and compares and
 * normalises records for applying them. kAdapterFields names the adapter's own elements and nests
 * the ip, dns, wins and mac groups; writing and reading both walk these same tables, so an element
 * added to a table is both written and read. name and present appear in no table, which keeps them
 * out of the XML.
 */
#include "network_settings.h"

#include <cwchar>
#include <cwctype>
#include <memory>

#include "plugin_sdk/record_fields.h"

namespace vx {
namespace {

using Adapter = NETWORK_ADAPTER_CONFIG;

// Three groups each have an element named "ip": the fixed address here and the server lists in dns
// and wins; each is read only inside its own group.
const RecordFields<Adapter> kIpFields{{
    NumberField(L"auto", &Adapter::ip_auto),
    TextField(L"ip", &Adapter::ip),
    TextField(L"mask", &Adapter::mask),
    TextField(L"gateway", &Adapter::gateway),
}};

const RecordFields<Adapter> kDnsFields{{
    NumberField(L"auto", &Adapter::dns_auto),
    TextListField(L"ip", &Adapter::dns_servers),
    TextField(L"dns_suffix", &Adapter::dns_suffix),
    NumberField(L"register_in_dns", &Adapter::register_in_dns),
    NumberField(L"full_dns_registration", &Adapter::full_dns_registration),
}};

const RecordFields<Adapter> kWinsFields{{
    TextListField(L"ip", &Adapter::wins_servers),
    NumberField(L"tcpipNetbiosOptions", &Adapter::netbios_options),
}};

const RecordFields<Adapter> kMacFields{{
    NumberField(L"change", &Adapter::mac_change),
    TextField(L"mac", &Adapter::mac),
}};

const RecordFields<Adapter> kAdapterFields{{
    TextField(L"guid", &Adapter::guid),
    TextField(L"device", &Adapter::device),
    NumberField(L"enable", &Adapter::enable),
    GroupField(L"ip", kIpFields),
    GroupField(L"dns", kDnsFields),
    GroupField(L"wins", kWinsFields),
    GroupField(L"mac", kMacFields),
}};

// Accepts ASCII hex only, so other Unicode digits make the address invalid.
bool IsHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

}  // namespace

void NETWORK_ADAPTER_CONFIG::Reset() {
    // Builds a default record and moves only the three identity fields into it, so the defaults
    // are set only by the member initialisers.
    NETWORK_ADAPTER_CONFIG fresh;
    fresh.name = std::move(name);
    fresh.device = std::move(device);
    fresh.guid = std::move(guid);
    *this = std::move(fresh);
}

std::wstring WriteSettingsXml(const AdapterList& adapters) {
    return WriteRecordList(L"connections", L"adapter", kAdapterFields, adapters);
}

bool ReadSettingsXml(const wchar_t* xml, AdapterList& adapters) {
    if (!ReadRecordList(xml, L"connections", L"adapter", kAdapterFields, adapters)) return false;
    // An empty entry is no server: WMI refuses a list that holds one.
    for (Adapter& adapter : adapters) std::erase(adapter.dns_servers, std::wstring());
    return true;
}

bool AdapterConfigDiffers(const NETWORK_ADAPTER_CONFIG& current, const NETWORK_ADAPTER_CONFIG& target) {
    if (current.enable != target.enable || current.ip_auto != target.ip_auto || current.ip != target.ip ||
        current.mask != target.mask || current.gateway != target.gateway || current.dns_auto != target.dns_auto ||
        current.netbios_options != target.netbios_options || current.dns_suffix != target.dns_suffix ||
        current.register_in_dns != target.register_in_dns ||
        current.full_dns_registration != target.full_dns_registration || current.dns_servers != target.dns_servers)
        return true;
    // Only kMacSet counts here: with kMacKeep or kMacReset the MAC address never makes the records
    // differ.
    if (target.mac_change != kMacSet) return false;
    // A MAC address that cannot be written asks for nothing.
    std::wstring wanted = NormalizeMacAddress(target.mac);
    // "00:1a:2b:3c:4d:5e" and "001A2B3C4D5E" both give 001A2B3C4D5E, so they match and nothing is
    // asked.
    return !wanted.empty() && NormalizeMacAddress(current.mac) != wanted;
}

std::wstring NormalizeMacAddress(std::wstring_view text) {
    std::wstring digits;
    for (wchar_t c : text) {
        // Separators may stand anywhere and in any number: "0-0:1A2B3C4D5E" still gives twelve
        // digits and passes.
        if (c == L':' || c == L'-') continue;
        if (!IsHexDigit(c)) return {};
        digits += static_cast<wchar_t>(std::towupper(c));
    }
    return digits.size() == 12 ? digits : std::wstring();
}

}  // namespace vx
