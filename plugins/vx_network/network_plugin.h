#pragma once
// CPluginNetwork: the network adapter plug-in. Its settings are one record per
// network connection (network_settings.h), kept in the order the system lists
// the connections. Applying brings each listed connection to its record (up or
// down; addresses, DNS, WINS and NetBIOS through WMI while it is up, through
// its registry keys while it is down; the MAC override) and hands back the
// settings it replaced, with each step the system refused named in its
// errors and each record it could not reach named as well (a warning when its
// adapter is not on this computer); detecting reads every connection's
// settings.
#include <memory>
#include <string>
#include <vector>

#include "plugin_sdk/list_plugin.h"
#include "network_connection_manager.h"
#include "network_settings.h"
#include "network_wmi.h"

namespace vx {

inline constexpr wchar_t kNetworkPluginId[] = L"{D44446F7-C3B3-4dfd-B08F-27DFA778DC39}";

class CPluginNetwork : public CListPlugin<NETWORK_ADAPTER_CONFIG> {
public:
    // The system's connections and WMI (or the tests' fakes).
    CPluginNetwork(ConnectionManager& connections, WmiConnector& wmi);

    // LoadSettings, then SyncWithConnections without taking the states. The
    // open page's exchange result; 0 without a page.
    int SetConfig(const wchar_t* xml) override;
    const wchar_t* ApplyConfig(const wchar_t* xml) override;
    const wchar_t* DetectConfig() override;
    const wchar_t* GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) override;

    // The index of the first record of that GUID (letter case aside), or -1.
    int FindAdapterByGuid(const std::wstring& guid) const;

    // Matches the records with the system's connections: a connection without
    // a record gets one with the defaults, appended, its `enable` from its
    // state; every found record takes the connection's name, device and GUID
    // text (the system's letter case), and with takeStatus its state. Records
    // of connections the system does not list are removed, but only after a
    // whole enumeration: while the manager is missing, the enumeration breaks
    // off or a connection cannot be described, every record stays.
    void SyncWithConnections(bool takeStatus);

protected:
    // The page of the connections and their four tabs (network_page.h).
    std::unique_ptr<CConfigPage> NewPage() override;
    bool ReadRecords(const wchar_t* xml, AdapterList& adapters) override { return ReadSettingsXml(xml, adapters); }
    std::wstring WriteRecords(const AdapterList& adapters) const override { return WriteSettingsXml(adapters); }

private:
    // An apply's messages for its result, one a line (AddApplyMessage).
    struct ApplyMessages {
        std::wstring errors;
        std::wstring warnings;
    };

    // Brings one connection to its record, if it has one; appends what it
    // replaced to backup. A step the system refuses is named in the errors, a
    // MAC address that cannot be applied in the warnings.
    void ApplyConnection(NetworkConnection& connection, const CONNECTION_PROPERTIES& properties, AdapterWmi* wmi,
                         AdapterList& backup, ApplyMessages& messages);
    // Names every record that no listed connection has, by its adapter: in the
    // warnings when the list is the system's whole (the adapter is not on this
    // computer: a profile made on another one, a laptop off its dock), in the
    // errors when it is not (the connections could not all be listed or
    // described, so its connection may be there).
    void TellRecordsNotReached(const std::vector<std::wstring>& listedGuids, bool wholeList,
                               ApplyMessages& messages) const;

    ConnectionManager& connections_;
    WmiConnector& wmi_;
};

}  // namespace vx
