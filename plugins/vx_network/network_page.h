#pragma once
// The network plug-in's configuration page (dialog 204): a combo box of the
// computer's connections, each with a check box (the connection is to be
// up), over a tab control whose four tabs edit the settings of the connection
// chosen in the combo box. The tabs work on a copy of that connection's
// record; choosing another connection stores the copy into the list first.
// Only the first tab is made with the page; each other tab is made when it is
// first chosen, or when a store needs its controls, and then fills itself from
// the working record.
#include <windows.h>

#include <array>
#include <vector>

#include "plugin_sdk/config_page.h"
#include "plugin_sdk/dialog_tab_ctrl.h"
#include "network_check_combo.h"
#include "network_settings.h"
#include "network_tabs.h"
#include "plugin_sdk/settings_array.h"
#include "wtl/dialog_resize.h"

namespace vx {

class CPluginConfigPage : public CConfigPage {
public:
    explicit CPluginConfigPage(CSettingsArray<NETWORK_ADAPTER_CONFIG>& records);

    // 1: the tabs into the selected connection's record and every item's check
    // into its record's `enable`; 0: the combo box from the records, the tabs
    // from the selected one. Always 1.
    int ExchangeSettings(int save) override;

    bool ProcessWindowMessage(vx::win::Message& m) override;

private:
    void OnInitDialog();
    // The tab control with its four tabs; the IP tab made at once.
    void CreatePages();
    // The tab's dialog as a child of the page, filled from the working record
    // (greyed, without a record, while there is no connection to show).
    HWND MakeTab(CAdapterTab& tab);
    // The combo box anew from the records; selects the connection selected so
    // far, else the first one that is to be up, else the first.
    void FillConnections();
    void OnConnectionChanged();
    // With no connection to show, the tabs show an empty record and take no input.
    void ShowNoConnection();
    std::array<CAdapterTab*, 4> Tabs() { return {&ipTab_, &dnsTab_, &winsTab_, &macTab_}; }
    // The tabs whose dialogs are made, in tab order.
    std::vector<CAdapterTab*> MadeTabs();

    vx::win::DialogResize resize_;
    CDialogTabCtrl tabs_;
    int selected_ = -1;  // the record the tabs show, -1 before the first fill
    bool noConnection_ = false;  // the last fill found no connection to show
    CCheckComboCtrl connections_;
    CNetworkConfigIPAddressPage ipTab_;
    CNetworkConfigDNSPage dnsTab_;
    CNetworkConfigWINSPage winsTab_;
    CNetworkConfigMACPage macTab_;
    NETWORK_ADAPTER_CONFIG working_;
    CSettingsArray<NETWORK_ADAPTER_CONFIG>& records_;
};

}  // namespace vx
