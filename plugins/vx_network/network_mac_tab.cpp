/*
 * The MAC address tab exchanges the address text with the record and maps the keep, set and reset
 * radio buttons to the record's mac_change. The address box is enabled only while set is checked.
 */
#include "network_resources.h"
#include "network_tabs.h"
#include "plugin_sdk/plugin_language.h"
#include "wtl/data_exchange.h"

namespace vx {
namespace {

using vx::win::kSizeX;

}  // namespace

CNetworkConfigMACPage::CNetworkConfigMACPage()
    : CAdapterTab(IDD_MAC_TAB,
                  {{IDC_MAC_GROUP, kSizeX}, {IDC_MAC_KEEP, kSizeX}, {IDC_MAC_SET, kSizeX}, {IDC_MAC_RESET, kSizeX}},
                  false) {}

void CNetworkConfigMACPage::OnInitDialog() {
    // Filling comes before the texts are set; it touches only the text box and the radio checks.
    DoDataExchange(0);
    SetControlTextsByKey(Handle(), {
        {IDC_MAC_GROUP, L"MAC_ADDRESS"},
        {IDC_MAC_SET, L"CHANGE_MAC"},
        {IDC_MAC_KEEP, L"DONT_CHANGE_MAC"},
        {IDC_MAC_RESET, L"RESET_MAC"},
    });
}

bool CNetworkConfigMACPage::OnCommand(int id) {
    if (id != IDC_MAC_KEEP && id != IDC_MAC_SET && id != IDC_MAC_RESET) return false;
    EnableAddress();
    return true;
}

void CNetworkConfigMACPage::EnableAddress() const { Item(IDC_MAC_TEXT).Enable(IsChecked(IDC_MAC_SET)); }

int CNetworkConfigMACPage::DoDataExchange(int save) {
    if (record_ == nullptr) return 0;
    NETWORK_ADAPTER_CONFIG& record = *record_;
    vx::win::ExchangeText(Handle(), IDC_MAC_TEXT, record.mac, save != 0);
    // When no radio button is checked, the record's mac_change stays as it was.
    if (save != 0) {
        if (IsChecked(IDC_MAC_KEEP)) {
            record.mac_change = kMacKeep;
        } else if (IsChecked(IDC_MAC_SET)) {
            record.mac_change = kMacSet;
        } else if (IsChecked(IDC_MAC_RESET)) {
            record.mac_change = kMacReset;
        }
        return 1;
    }
    // A value outside the three choices leaves the radio buttons as the dialog had them.
    if (record.mac_change >= kMacKeep && record.mac_change <= kMacReset) {
        Check(IDC_MAC_KEEP, record.mac_change == kMacKeep);
        Check(IDC_MAC_SET, record.mac_change == kMacSet);
        Check(IDC_MAC_RESET, record.mac_change == kMacReset);
    }
    EnableAddress();
    return 1;
}

}  // namespace vx
