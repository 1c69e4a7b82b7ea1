#include "network_settings.h"

#include <cwchar>
#include <cwctype>
#include <memory>

#include "config_xml.h"

namespace vx {
namespace {

void AddAddressElements(xml::Node& parent, const std::vector<std::wstring>& addresses) {
    for (const std::wstring& address : addresses) AddTextElement(parent, L"ip", address);
}

// Leading decimal digits with an optional sign; other text reads as 0. The
// value stays as it was when the child is missing or empty.
void ReadChildNumber(const xml::Node& parent, const wchar_t* name, int& value) {
    const std::wstring text = ChildValue(parent, name);
    if (!text.empty()) value = static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

// The values of the `ip` children, in document order.
std::vector<std::wstring> AddressChildren(const xml::Node& parent) {
    std::vector<std::wstring> addresses;
    for (const xml::Node& child : parent.Elements(L"ip")) addresses.push_back(ElementValue(child));
    return addresses;
}

NETWORK_ADAPTER_CONFIG ReadAdapter(const xml::Node& element) {
    NETWORK_ADAPTER_CONFIG adapter;
    adapter.guid = ChildValue(element, L"guid");
    adapter.device = ChildValue(element, L"device");
    ReadChildNumber(element, L"enable", adapter.enable);

    if (const xml::Node* ip = element.Child(L"ip")) {
        ReadChildNumber(*ip, L"auto", adapter.ip_auto);
        adapter.ip = ChildValue(*ip, L"ip");
        adapter.mask = ChildValue(*ip, L"mask");
        adapter.gateway = ChildValue(*ip, L"gateway");
    }

    if (const xml::Node* dns = element.Child(L"dns")) {
        ReadChildNumber(*dns, L"auto", adapter.dns_auto);
        // An empty entry is no server: WMI refuses a list that holds one.
        for (std::wstring& server : AddressChildren(*dns))
            if (!server.empty()) adapter.dns_servers.push_back(std::move(server));
        adapter.dns_suffix = ChildValue(*dns, L"dns_suffix");
        ReadChildNumber(*dns, L"register_in_dns", adapter.register_in_dns);
        ReadChildNumber(*dns, L"full_dns_registration", adapter.full_dns_registration);
    }

    if (const xml::Node* wins = element.Child(L"wins")) {
        adapter.wins_servers = AddressChildren(*wins);
        ReadChildNumber(*wins, L"tcpipNetbiosOptions", adapter.netbios_options);
    }

    if (const xml::Node* mac = element.Child(L"mac")) {
        ReadChildNumber(*mac, L"change", adapter.mac_change);
        adapter.mac = ChildValue(*mac, L"mac");
    }
    return adapter;
}

bool IsHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

}  // namespace

void NETWORK_ADAPTER_CONFIG::Reset() {
    NETWORK_ADAPTER_CONFIG fresh;
    fresh.name = std::move(name);
    fresh.device = std::move(device);
    fresh.guid = std::move(guid);
    *this = std::move(fresh);
}

std::wstring WriteSettingsXml(const AdapterList& adapters) {
    std::unique_ptr<xml::Node> root = xml::Node::NewElement(L"plugin");
    xml::Node* connections = root->AddElement(L"connections");
    for (const NETWORK_ADAPTER_CONFIG& adapter : adapters) {
        xml::Node* element = connections->AddElement(L"adapter");
        AddTextElement(*element, L"guid", adapter.guid);
        AddTextElement(*element, L"device", adapter.device);
        AddNumberElement(*element, L"enable", adapter.enable);

        xml::Node* ip = element->AddElement(L"ip");
        AddNumberElement(*ip, L"auto", adapter.ip_auto);
        AddTextElement(*ip, L"ip", adapter.ip);
        AddTextElement(*ip, L"mask", adapter.mask);
        AddTextElement(*ip, L"gateway", adapter.gateway);

        xml::Node* dns = element->AddElement(L"dns");
        AddNumberElement(*dns, L"auto", adapter.dns_auto);
        AddAddressElements(*dns, adapter.dns_servers);
        AddTextElement(*dns, L"dns_suffix", adapter.dns_suffix);
        AddNumberElement(*dns, L"register_in_dns", adapter.register_in_dns);
        AddNumberElement(*dns, L"full_dns_registration", adapter.full_dns_registration);

        xml::Node* wins = element->AddElement(L"wins");
        AddAddressElements(*wins, adapter.wins_servers);
        AddNumberElement(*wins, L"tcpipNetbiosOptions", adapter.netbios_options);

        xml::Node* mac = element->AddElement(L"mac");
        AddNumberElement(*mac, L"change", adapter.mac_change);
        AddTextElement(*mac, L"mac", adapter.mac);
    }
    return xml::ToXmlString(*root);
}

bool ReadSettingsXml(const wchar_t* xml, AdapterList& adapters) {
    adapters.clear();
    if (!xml) return false;
    xml::ParseResult parsed = xml::ParseText(xml);
    const xml::Node* top = ConfigTopElement(parsed);
    const xml::Node* connections = top ? top->Child(L"connections") : nullptr;
    if (!connections) return false;
    for (size_t i = 0; i < connections->NodeCount(); ++i) {
        const xml::Node* child = connections->NodeAt(i);
        if (child->IsElement() && xml::NamesEqual(child->Name(), L"adapter")) adapters.push_back(ReadAdapter(*child));
    }
    return true;
}

bool AdapterConfigDiffers(const NETWORK_ADAPTER_CONFIG& current, const NETWORK_ADAPTER_CONFIG& target) {
    if (current.enable != target.enable || current.ip_auto != target.ip_auto || current.ip != target.ip ||
        current.mask != target.mask || current.gateway != target.gateway || current.dns_auto != target.dns_auto ||
        current.netbios_options != target.netbios_options || current.dns_suffix != target.dns_suffix ||
        current.register_in_dns != target.register_in_dns ||
        current.full_dns_registration != target.full_dns_registration || current.dns_servers != target.dns_servers)
        return true;
    if (target.mac_change != kMacSet) return false;
    // A MAC address that cannot be written asks for nothing.
    std::wstring wanted = NormalizeMacAddress(target.mac);
    return !wanted.empty() && NormalizeMacAddress(current.mac) != wanted;
}

std::wstring NormalizeMacAddress(std::wstring_view text) {
    std::wstring digits;
    for (wchar_t c : text) {
        if (c == L':' || c == L'-') continue;
        if (!IsHexDigit(c)) return {};
        digits += static_cast<wchar_t>(std::towupper(c));
    }
    return digits.size() == 12 ? digits : std::wstring();
}

}  // namespace vx
