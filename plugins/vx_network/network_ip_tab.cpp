/*
 * The IP address tab shows a record's address mode, address, mask, gateway and first two DNS
 * servers, enabling the manual fields only for the chosen modes. It writes them back into the same
 * record, which the page also hands to the DNS tab.
 */
#include "network_address_field.h"
#include "network_resources.h"
#include "network_tabs.h"
#include "plugin_sdk/plugin_language.h"

namespace vx {
namespace {

using vx::win::kSizeX;

}  // namespace

CNetworkConfigIPAddressPage::CNetworkConfigIPAddressPage()
    : CAdapterTab(IDD_IP_TAB, {{IDC_IP_GROUP, kSizeX}, {IDC_IP_DNS_GROUP, kSizeX}}, true) {}

void CNetworkConfigIPAddressPage::OnInitDialog() {
    // WS_EX_CONTROLPARENT lets the Tab key move from the page into this tab's controls.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    SetControlTextsByKey(Handle(), {
        {IDC_IP_AUTO, L"OBTAIN_IP_AUTOMATICALLY"},
        {IDC_IP_MANUAL, L"USE_MANUAL_IP"},
        {IDC_IP_ADDRESS_LABEL, L"IP_ADDRESS_LABEL"},
        {IDC_IP_MASK_LABEL, L"NET_MASK_LABEL"},
        {IDC_IP_GATEWAY_LABEL, L"GATEWAY_LABEL"},
        {IDC_DNS_AUTO, L"OBTAIN_DNS_AUTOMATICALLY"},
        {IDC_DNS_MANUAL, L"USE_MANUAL_DNS"},
        {IDC_PREFERRED_DNS_LABEL, L"PREFFERED_DNS"},
        {IDC_ALTERNATE_DNS_LABEL, L"ALTERNATIVE_DNS"},
    });
    DoDataExchange(0);
}

bool CNetworkConfigIPAddressPage::OnCommand(int id) {
    if (id == IDC_IP_AUTO || id == IDC_IP_MANUAL) {
        OnIpModeChanged();
    } else if (id == IDC_DNS_AUTO || id == IDC_DNS_MANUAL) {
        OnDnsModeChanged();
    } else {
        return false;
    }
    return true;
}

void CNetworkConfigIPAddressPage::OnIpModeChanged() {
    bool automatic = IsChecked(IDC_IP_AUTO);
    for (int id : {IDC_IP_ADDRESS, IDC_IP_MASK, IDC_IP_GATEWAY}) Item(id).Enable(!automatic);
    // Automatic DNS is offered only with an automatic address. Choosing manual IP forces manual
    // DNS, and going back to automatic restores the record's DNS choice.
    Item(IDC_DNS_AUTO).Enable(automatic);
    bool dnsAutomatic = automatic && record_ != nullptr && record_->dns_auto == 1;
    Check(IDC_DNS_AUTO, dnsAutomatic);
    Check(IDC_DNS_MANUAL, !dnsAutomatic);
    OnDnsModeChanged();
}

void CNetworkConfigIPAddressPage::OnDnsModeChanged() {
    bool manual = !IsChecked(IDC_DNS_AUTO);
    Item(IDC_PREFERRED_DNS).Enable(manual);
    Item(IDC_ALTERNATE_DNS).Enable(manual);
}

int CNetworkConfigIPAddressPage::DoDataExchange(int save) {
    // Without a record, as when no connection is chosen, the tab neither fills nor stores.
    if (record_ == nullptr) return 0;
    NETWORK_ADAPTER_CONFIG& record = *record_;
    if (save == 0) {
        Check(IDC_IP_AUTO, record.ip_auto == 1);
        Check(IDC_IP_MANUAL, record.ip_auto != 1);
        ShowAddress(Item(IDC_IP_ADDRESS), record.ip);
        ShowAddress(Item(IDC_IP_MASK), record.mask);
        ShowAddress(Item(IDC_IP_GATEWAY), record.gateway);
        const std::vector<std::wstring>& servers = record.dns_servers;
        ShowAddress(Item(IDC_PREFERRED_DNS), servers.empty() ? std::wstring() : servers[0]);
        ShowAddress(Item(IDC_ALTERNATE_DNS), servers.size() < 2 ? std::wstring() : servers[1]);
        Check(IDC_DNS_MANUAL, record.dns_auto == 0);
        Check(IDC_DNS_AUTO, record.dns_auto == 1);
        // This sets the DNS radio buttons again from the IP mode and the record, overriding the
        // two checks just made.
        OnIpModeChanged();
        return 1;
    }
    record.ip_auto = IsChecked(IDC_IP_AUTO) ? 1 : 0;
    record.ip = ReadAddress(Item(IDC_IP_ADDRESS));
    record.mask = ReadAddress(Item(IDC_IP_MASK));
    record.gateway = ReadAddress(Item(IDC_IP_GATEWAY));
    record.dns_auto = IsChecked(IDC_DNS_AUTO) ? 1 : 0;
    std::vector<std::wstring> servers;
    for (int id : {IDC_PREFERRED_DNS, IDC_ALTERNATE_DNS}) {
        std::wstring address = ReadAddress(Item(id));
        if (IsAddressSet(address)) servers.push_back(std::move(address));
    }
    // The DNS tab lists servers beyond the two fields; they stay behind them.
    if (!servers.empty() && record.dns_servers.size() > 2)
        servers.insert(servers.end(), record.dns_servers.begin() + 2, record.dns_servers.end());
    record.dns_servers = std::move(servers);
    return 1;
}

}  // namespace vx
