#pragma once
// CBrowserConfigWindow: the configuration window of the three browser
// plug-ins (Firefox, Chrome, Opera), one tab control (dialog 205 of
// browser_window.rc) holding two child dialogs of the plug-in's own, the
// GENERAL page (tab 0) and the CONNECTION page (tab 1). It is the page that a
// plug-in's NewPage returns, so CPagePlugin's slots drive it:
//
//   std::unique_ptr<CConfigPage> CPluginOpera::NewPage() {
//       return std::make_unique<CBrowserConfigWindow>(std::make_unique<CFFConfigGeneralPage>(store),
//                                                     std::make_unique<CConfigConnectionPage>(store));
//   }
//
// Its exchange runs the general page's, then the connection page's (save 1:
// controls into the settings on OK and PluginSaveConfig; 0: settings into the
// controls on creation and PluginSetConfig) and answers 1. The window's OK
// (IDOK) stores both pages. When the window is created the GENERAL tab is
// selected and its page made, filled from the settings and shown; the
// CONNECTION page is made when its tab is first chosen and fills itself from
// the settings then; until then a store leaves its settings as they were. The pages get the themed tab
// background where visual styles exist. The tab control grows with the
// window, and the visible page with it.
#include <memory>

#include "plugin_sdk/config_page.h"
#include "plugin_sdk/dialog_tab_ctrl.h"
#include "wtl/dialog_resize.h"

namespace vx {

class CBrowserConfigWindow : public CConfigPage {
public:
    CBrowserConfigWindow(std::unique_ptr<CConfigPage> generalPage, std::unique_ptr<CConfigPage> connectionPage);

    int ExchangeSettings(int save) override;
    bool ProcessWindowMessage(vx::win::Message& m) override;

private:
    static constexpr int kGeneralTab = 0;
    static constexpr int kConnectionTab = 1;

    void CreateTabs();
    // The page's dialog as a child of the window, with the tab background.
    HWND MakePage(CConfigPage& page);
    bool IsConnectionMade() const { return connection_->IsWindow(); }

    vx::win::DialogResize resize_;
    CDialogTabCtrl tabs_;
    std::unique_ptr<CConfigPage> general_;
    std::unique_ptr<CConfigPage> connection_;
};

}  // namespace vx
