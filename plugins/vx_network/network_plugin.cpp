#include "network_plugin.h"

#include <commctrl.h>

#include <cwchar>
#include <optional>

#include "network_page.h"
#include "network_registry.h"
#include "network_wmi_adapter.h"
#include "plugin_sdk/apply_result.h"
#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"

namespace vx {
namespace {

// A change of the adapter's MAC override that an apply carries out.
struct MacOverrideChange {
    std::wstring previous;  // the override before, as it stood; empty for none
    std::wstring wanted;    // 12 hex digits, or empty to remove the override
};

// The change of the override that target asks for and the adapter does not
// yet have; none when the record keeps the MAC or the adapter already has it.
// A MAC address that does not read as one, and an adapter whose override
// cannot be read (its key is missing), change nothing either: they are told
// in the warnings, naming the connection.
std::optional<MacOverrideChange> PendingMacChange(const NETWORK_ADAPTER_CONFIG& current,
                                                  const NETWORK_ADAPTER_CONFIG& target, const std::wstring& name,
                                                  std::wstring& warnings) {
    if (target.enable == 0) return std::nullopt;
    std::wstring wanted;
    if (target.mac_change == kMacSet) {
        wanted = NormalizeMacAddress(target.mac);
        if (wanted.empty()) {
            AddApplyMessage(warnings, L"MAC_ADDRESS_NOT_VALID", name + L" (" + target.mac + L")");
            return std::nullopt;
        }
        if (NormalizeMacAddress(current.mac) == wanted) return std::nullopt;
    } else if (target.mac_change != kMacReset) {
        return std::nullopt;
    }
    std::optional<std::wstring> previous = ReadNetworkAddress(target.guid);
    if (!previous) {
        AddApplyMessage(warnings, L"MAC_ADDRESS_NOT_READ", name);
        return std::nullopt;
    }
    bool alreadySet = wanted.empty() ? previous->empty() : NormalizeMacAddress(*previous) == wanted;
    if (alreadySet) return std::nullopt;
    return MacOverrideChange{*previous, wanted};
}

// The record's settings from its registry keys, then its MAC address from
// WMI; false, without the MAC, when the keys cannot be read whole.
bool ReadAdapterSettings(NETWORK_ADAPTER_CONFIG& adapter, AdapterWmi* wmi) {
    if (!ReadTcpipSettings(adapter)) return false;
    if (wmi)
        if (std::optional<WMI_ADAPTER> instance = FindWmiAdapter(*wmi, adapter.guid)) TakeMacAddress(*instance, adapter);
    return true;
}

// The current settings of a connection, `enable` from its state.
NETWORK_ADAPTER_CONFIG ReadCurrentSettings(const CONNECTION_PROPERTIES& properties, AdapterWmi* wmi) {
    NETWORK_ADAPTER_CONFIG current;
    current.guid = properties.guid;
    current.device = properties.device;
    current.name = properties.name;
    ReadAdapterSettings(current, wmi);
    current.enable = IsConnectionUp(properties.status) ? 1 : 0;
    return current;
}

// "<tr><td>label</td><td>server<br/>server<br/></td></tr>"; nothing without a server.
std::wstring DnsServersRow(const std::wstring& label, const std::vector<std::wstring>& servers) {
    if (servers.empty()) return {};
    std::wstring row = L"<tr><td>" + EscapeHtmlText(label) + L"</td><td>";
    for (const std::wstring& server : servers) row += EscapeHtmlText(server) + L"<br/>";
    return row + L"</td></tr>";
}

// What a message names of a record whose connection was not reached: its
// adapter, as the profile has it (a profile holds no connection name).
std::wstring AdapterSubject(const NETWORK_ADAPTER_CONFIG& adapter) {
    return adapter.device.empty() ? adapter.guid : adapter.device + L" (" + adapter.guid + L")";
}

bool IsListed(const std::vector<std::wstring>& guids, const std::wstring& guid) {
    for (const std::wstring& listed : guids)
        if (_wcsicmp(listed.c_str(), guid.c_str()) == 0) return true;
    return false;
}

std::wstring AdapterSummary(const NETWORK_ADAPTER_CONFIG& adapter) {
    std::wstring html = kHtmlTableStart;
    html += HtmlCaptionRow(adapter.name);
    html += HtmlDataRow(Translate(L"STATE"), Translate(adapter.enable == 1 ? L"ON" : L"OFF"));
    html += HtmlDataRow(Translate(L"DESCRIPTION"), adapter.device);
    html += HtmlDataRow(Translate(L"DHCP_ENABLED"), Translate(adapter.ip_auto == 1 ? L"YES" : L"NO"));
    html += HtmlDataRow(Translate(L"IP_ADDRESS"), adapter.ip);
    html += HtmlDataRow(Translate(L"NET_MASK"), adapter.mask);
    html += HtmlDataRow(Translate(L"GATEWAY"), adapter.gateway);
    html += DnsServersRow(Translate(L"DNS_SERVER"), adapter.dns_servers);
    html += kHtmlTableEndBeforeNext;
    return html;
}

}  // namespace

constexpr PluginIdentity kPluginIdentity{
    .pid = kNetworkPluginId,
    .name = L"Network configuration settings",
    .runsAsSystem = true,
    .order = 200,
    .configOrder = 99,
    .configName = L"Network connections",
    .type = kTypeNetwork,
    .canApply = true,
    .canDetect = true,
};

CPluginNetwork::CPluginNetwork(ConnectionManager& connections, WmiConnector& wmi)
    : CListPlugin<NETWORK_ADAPTER_CONFIG>(kPluginIdentity), connections_(connections), wmi_(wmi) {}

std::unique_ptr<CConfigPage> CPluginNetwork::NewPage() {
    // The page's tab control and address fields.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_INTERNET_CLASSES};
    ::InitCommonControlsEx(&controls);
    return std::make_unique<CPluginConfigPage>(settings);
}

int CPluginNetwork::SetConfig(const wchar_t* xml) {
    LoadSettings(xml);
    SyncWithConnections(false);
    CConfigPage* open = OpenPage();
    return open ? open->ExchangeSettings(0) : 0;
}

int CPluginNetwork::FindAdapterByGuid(const std::wstring& guid) const {
    for (size_t i = 0; i < settings.GetCount(); ++i)
        if (_wcsicmp(settings.GetAt(i).guid.c_str(), guid.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

void CPluginNetwork::SyncWithConnections(bool takeStatus) {
    for (NETWORK_ADAPTER_CONFIG& record : settings) record.present = 0;
    ConnectionList connections;
    bool whole = connections_.EnumerateConnections(connections);
    for (const std::unique_ptr<NetworkConnection>& connection : connections) {
        CONNECTION_PROPERTIES properties;
        if (!connection->GetProperties(properties)) {
            whole = false;
            continue;
        }
        int index = FindAdapterByGuid(properties.guid);
        bool added = index < 0;
        if (added) index = static_cast<int>(settings.Add(NETWORK_ADAPTER_CONFIG{}));
        NETWORK_ADAPTER_CONFIG& record = settings.GetAt(index);
        if (added || takeStatus) record.enable = IsConnectionUp(properties.status) ? 1 : 0;
        record.name = properties.name;
        record.device = properties.device;
        record.guid = properties.guid;
        record.present = 1;
    }
    if (!whole) return;
    for (size_t i = settings.GetCount(); i-- > 0;)
        if (settings.GetAt(i).present == 0) settings.RemoveAt(i);
}

void CPluginNetwork::ApplyConnection(NetworkConnection& connection, const CONNECTION_PROPERTIES& properties,
                                     AdapterWmi* wmi, AdapterList& backup, ApplyMessages& messages) {
    int index = FindAdapterByGuid(properties.guid);
    if (index < 0) return;
    // The system's own GUID text finds the registry keys and the WMI instance.
    NETWORK_ADAPTER_CONFIG target = settings.GetAt(index);
    target.guid = properties.guid;
    const std::wstring& name = properties.name;
    std::wstring& errors = messages.errors;
    NETWORK_ADAPTER_CONFIG current = ReadCurrentSettings(properties, wmi);
    std::optional<MacOverrideChange> macChange = PendingMacChange(current, target, name, messages.warnings);
    if (!AdapterConfigDiffers(current, target) && !macChange) return;

    auto writeSettings = [&] {
        if (!WriteTcpipSettings(target)) AddApplyMessage(errors, L"NETWORK_SETTINGS_NOT_WRITTEN", name);
    };
    auto disconnect = [&] {
        const bool down = connection.Disconnect();
        if (!down) AddApplyMessage(errors, L"CONNECTION_NOT_DISCONNECTED", name);
        return down;
    };

    if (target.enable == 0) {
        if (!IsConnectionUp(properties.status)) return;
        disconnect();
        // Down now: its settings go to the registry, so that restoring a
        // connection that was down brings its old settings back too.
        writeSettings();
        backup.push_back(std::move(current));
        return;
    }

    bool connected = properties.status == kStatusConnected;
    if (macChange) {
        if (WriteNetworkAddress(target.guid, macChange->wanted)) {
            // The backup puts the old override back, or removes the new one.
            current.mac_change = macChange->previous.empty() ? kMacReset : kMacSet;
            if (!macChange->previous.empty()) current.mac = macChange->previous;
            // The adapter takes a new address when it starts: restart it, its
            // settings going by the registry.
            if (connected && disconnect()) connected = false;
        } else {
            AddApplyMessage(errors, L"MAC_ADDRESS_NOT_SET", name);
        }
    }
    if (connected) {
        std::vector<std::wstring> refused;
        if (!wmi || !ApplyAdapterByWmi(*wmi, target, refused))
            AddApplyMessage(errors, L"NETWORK_SETTINGS_NOT_SET", name);
        for (const std::wstring& method : refused)
            AddApplyMessage(errors, L"NETWORK_SETTING_REFUSED", name + L": " + method);
    } else {
        writeSettings();
        if (!connection.Connect()) AddApplyMessage(errors, L"CONNECTION_NOT_CONNECTED", name);
    }
    backup.push_back(std::move(current));
}

void CPluginNetwork::TellRecordsNotReached(const std::vector<std::wstring>& listedGuids, bool wholeList,
                                           ApplyMessages& messages) const {
    for (const NETWORK_ADAPTER_CONFIG& record : settings) {
        if (IsListed(listedGuids, record.guid)) continue;
        if (wholeList) {
            AddApplyMessage(messages.warnings, L"ADAPTER_NOT_PRESENT", AdapterSubject(record));
        } else {
            AddApplyMessage(messages.errors, L"CONNECTIONS_NOT_LISTED", AdapterSubject(record));
        }
    }
}

const wchar_t* CPluginNetwork::ApplyConfig(const wchar_t* xml) {
    if (!LoadSettings(xml)) return nullptr;
    std::unique_ptr<AdapterWmi> wmi = wmi_.Connect();
    AdapterList backup;
    ApplyMessages messages;
    ConnectionList connections;
    bool wholeList = connections_.EnumerateConnections(connections);
    std::vector<std::wstring> listedGuids;
    for (const std::unique_ptr<NetworkConnection>& connection : connections) {
        CONNECTION_PROPERTIES properties;
        if (!connection->GetProperties(properties)) {
            // Its record, if it has one, cannot be told apart from one whose adapter is absent.
            wholeList = false;
            continue;
        }
        listedGuids.push_back(properties.guid);
        ApplyConnection(*connection, properties, wmi.get(), backup, messages);
    }
    TellRecordsNotReached(listedGuids, wholeList, messages);
    if (backup.empty() && messages.errors.empty() && messages.warnings.empty()) return nullptr;
    return BuildApplyResult(messages.errors, messages.warnings, backup.empty() ? L"" : WriteSettingsXml(backup));
}

const wchar_t* CPluginNetwork::DetectConfig() {
    SyncWithConnections(true);
    std::unique_ptr<AdapterWmi> wmi = wmi_.Connect();
    for (size_t i = 0; i < settings.GetCount(); ++i) {
        NETWORK_ADAPTER_CONFIG detected = settings.GetAt(i);
        int enable = detected.enable;
        detected.Reset();
        if (!ReadAdapterSettings(detected, wmi.get())) continue;
        detected.enable = enable;
        settings.SetAt(i, std::move(detected));
    }
    std::wstring xml;
    BuildConfigXml(xml);
    return SetDetectResult(L"", L"", std::move(xml));
}

// The connections of a detected configuration, each in a table of its state
// and addresses as WMI shows them now.
const wchar_t* CPluginNetwork::GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) {
    InitLanguage(module, languageId);
    if (!LoadSettings(xml)) return nullptr;
    SyncWithConnections(true);
    std::unique_ptr<AdapterWmi> wmi = wmi_.Connect();
    std::wstring html;
    for (NETWORK_ADAPTER_CONFIG adapter : settings) {
        if (wmi)
            if (std::optional<WMI_ADAPTER> instance = FindWmiAdapter(*wmi, adapter.guid))
                TakeAddressSettings(*instance, adapter);
        html += AdapterSummary(adapter);
    }
    return SetInfoHtml(std::move(html));
}

}  // namespace vx
