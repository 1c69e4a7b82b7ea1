#include "browser_config_window.h"

#include <utility>

#include "browser_resources.h"
#include "plugin_sdk/plugin_language.h"
#include "wtl/reflection.h"
#include "wtl/tab_page_texture.h"

namespace vx {

CBrowserConfigWindow::CBrowserConfigWindow(std::unique_ptr<CConfigPage> generalPage,
                                           std::unique_ptr<CConfigPage> connectionPage)
    : CConfigPage(IDD_BROWSER_WINDOW), general_(std::move(generalPage)), connection_(std::move(connectionPage)) {}

// A connection page not made yet fills itself from the settings when it is
// made, and has nothing to store: what its settings were given stays as it was.
int CBrowserConfigWindow::ExchangeSettings(int save) {
    general_->ExchangeSettings(save);
    if (IsConnectionMade()) connection_->ExchangeSettings(save);
    return 1;
}

// Making the connection page's dialog costs as much as the rest of the window:
// it waits until its tab is chosen.
void CBrowserConfigWindow::CreateTabs() {
    HWND general = MakePage(*general_);
    tabs_.SubclassWindow(Item(IDC_BROWSER_TABS));
    auto item = [](std::wstring& text) {
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = text.data();
        return tab;
    };
    std::wstring generalText = Translate(L"GENERAL"), connectionText = Translate(L"CONNECTION");
    tabs_.AddPage(general, kGeneralTab, item(generalText));
    tabs_.AddPage([this] { return MakePage(*connection_); }, kConnectionTab, item(connectionText));
    tabs_.SelectPage();
}

HWND CBrowserConfigWindow::MakePage(CConfigPage& page) {
    page.Create(Handle());
    win::EnableTabPageTexture(page.Handle());
    return page.Handle();
}

bool CBrowserConfigWindow::ProcessWindowMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG:
        ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        resize_.Init(Handle(), {{IDC_BROWSER_TABS, vx::win::kSizeX | vx::win::kSizeY}}, false);
        CreateTabs();
        ExchangeSettings(0);
        return m.Handled(FALSE);
    case WM_COMMAND:
        if (m.CommandId() == IDOK) return m.Handled(ExchangeSettings(1));
        break;
    }
    if (resize_.ProcessWindowMessage(m)) return true;
    return vx::win::ReflectNotifications(m);
}

}  // namespace vx
