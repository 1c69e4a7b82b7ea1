#include "network_page.h"

#include <commctrl.h>

#include <array>
#include <string>

#include "network_resources.h"
#include "plugin_sdk/plugin_language.h"
#include "wtl/reflection.h"
#include "wtl/tab_page_texture.h"

namespace vx {
namespace {

using vx::win::kSizeX;
using vx::win::kSizeY;

}  // namespace

CPluginConfigPage::CPluginConfigPage(CSettingsArray<NETWORK_ADAPTER_CONFIG>& records)
    : CConfigPage(IDD_NETWORK_PAGE), records_(records) {}

bool CPluginConfigPage::ProcessWindowMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG:
        OnInitDialog();
        return m.Handled(FALSE);
    case WM_COMMAND:
        if (m.CommandId() == IDOK) return m.Handled(ExchangeSettings(1));
        if (m.CommandId() == IDC_CONNECTIONS && m.CommandCode() == CBN_SELCHANGE) return OnConnectionChanged(), m.Handled();
        break;
    }
    if (resize_.ProcessWindowMessage(m)) return true;
    return vx::win::ReflectNotifications(m);
}

void CPluginConfigPage::OnInitDialog() {
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    resize_.Init(Handle(), {{IDC_CONNECTIONS, kSizeX}, {IDC_TABS, kSizeX | kSizeY}}, false);
    CreatePages();
    connections_.SubclassWindow(Item(IDC_CONNECTIONS));
    SetControlTextsByKey(Handle(), {{IDC_CONNECTION_LABEL, L"NETWORK_CONNECTION"}});
}

void CPluginConfigPage::CreatePages() {
    const std::array<std::pair<CAdapterTab*, const wchar_t*>, 4> tabs{{{&ipTab_, L"TAB_IP_ADDRESS"},
                                                                       {&dnsTab_, L"TAB_DNS"},
                                                                       {&winsTab_, L"TAB_WINS"},
                                                                       {&macTab_, L"TAB_MAC"}}};
    // Making a tab's dialog costs more than all else the page does as it
    // opens: the tabs not on view wait until they are chosen.
    HWND first = MakeTab(ipTab_);
    tabs_.SubclassWindow(Item(IDC_TABS));
    for (size_t i = 0; i < tabs.size(); ++i) {
        std::wstring text = Translate(tabs[i].second);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        CAdapterTab* tab = tabs[i].first;
        if (i == 0) {
            tabs_.AddPage(first, 0, item);
        } else {
            tabs_.AddPage([this, tab] { return MakeTab(*tab); }, static_cast<int>(i), item);
        }
    }
    tabs_.SelectPage();
}

HWND CPluginConfigPage::MakeTab(CAdapterTab& tab) {
    tab.SetRecord(&working_);
    tab.Create(Handle());
    vx::win::EnableTabPageTexture(tab.Handle());
    if (noConnection_) {
        tab.EnableControls(false);
        tab.SetRecord(nullptr);
    }
    return tab.Handle();
}

std::vector<CAdapterTab*> CPluginConfigPage::MadeTabs() {
    std::vector<CAdapterTab*> made;
    for (CAdapterTab* tab : Tabs())
        if (tab->Handle() != nullptr) made.push_back(tab);
    return made;
}

void CPluginConfigPage::FillConnections() {
    connections_.ResetContent();
    if (selected_ >= static_cast<int>(records_.GetCount())) selected_ = -1;
    int firstUp = -1;
    for (size_t i = 0; i < records_.GetCount(); ++i) {
        const NETWORK_ADAPTER_CONFIG& record = records_.GetAt(i);
        connections_.AddItem(record.name, record.enable != 0, static_cast<int>(i));
        if (firstUp < 0 && record.enable != 0) firstUp = static_cast<int>(i);
    }
    if (selected_ < 0) selected_ = firstUp;
    if (connections_.Combo().Count() > 0) connections_.Combo().SetCurSel(selected_ < 0 ? 0 : selected_);
}

int CPluginConfigPage::ExchangeSettings(int save) {
    if (save == 0) {
        FillConnections();
        if (selected_ < 0) selected_ = connections_.Combo().CurSel();
        if (selected_ < 0) {
            ShowNoConnection();
            return 1;
        }
        noConnection_ = false;
        working_ = records_.GetAt(static_cast<size_t>(connections_.ItemValue(selected_)));
        for (CAdapterTab* tab : MadeTabs()) {
            tab->SetRecord(&working_);
            tab->EnableControls(true);
            tab->DoDataExchange(0);
        }
        return 1;
    }
    if (selected_ < 0) return 1;
    // A hidden IP or DNS tab stored itself as it was hidden; storing it again
    // would put its stale view of the DNS servers over the tab on view. The
    // WINS and MAC tabs store always: one not chosen yet is made for it, so
    // that it stores what it shows, as it would have been made with the page.
    HWND onView = tabs_.Container().ActivePage();
    std::array<CAdapterTab*, 4> tabs = Tabs();
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i]->ExchangesOnShow() && tabs[i]->Handle() != onView) continue;
        if (tabs_.Container().Page(static_cast<int>(i)) != nullptr) tabs[i]->DoDataExchange(1);
    }
    // The records may have been read anew since the combo box was filled
    // (an apply loads the list): items without a record are passed over.
    size_t count = records_.GetCount();
    auto recordOf = [this](int item) { return static_cast<size_t>(connections_.ItemValue(item)); };
    if (recordOf(selected_) < count) records_.SetAt(recordOf(selected_), working_);
    for (int item = 0; item < connections_.Combo().Count(); ++item)
        if (recordOf(item) < count) records_.GetAt(recordOf(item)).enable = connections_.GetCheck(item) ? 1 : 0;
    return 1;
}

void CPluginConfigPage::ShowNoConnection() {
    noConnection_ = true;
    working_ = NETWORK_ADAPTER_CONFIG{};
    for (CAdapterTab* tab : MadeTabs()) {
        tab->SetRecord(&working_);
        tab->DoDataExchange(0);
        tab->EnableControls(false);
        // Without a record a tab neither fills nor stores itself when shown or hidden.
        tab->SetRecord(nullptr);
    }
}

void CPluginConfigPage::OnConnectionChanged() {
    ExchangeSettings(1);
    selected_ = connections_.Combo().CurSel();
    if (selected_ >= 0) ExchangeSettings(0);
}

}  // namespace vx
