#pragma once
// The printer plug-in's configuration page: a check box that switches the
// change of the default printer on, and the installed printers in the order
// the system lists them, of which the user picks the one to make the default.
// The list opens on the printer the settings name; on the current default
// printer when they name none. A printer this computer lacks (a profile made
// elsewhere) shows no choice and stays in the settings until the user picks one.
#include "plugin_sdk/config_store.h"
#include "plugin_sdk/form_page.h"
#include "wtl/combo_box.h"

namespace vx {

class CPluginConfigPage : public CFormPage {
public:
    explicit CPluginConfigPage(CConfigStore& store);

protected:
    void InitControls() override;
    void TranslateTexts() override;
    int ExchangeControls(int save) override;

private:
    // Lists the installed printers; the default printer's item, or -1.
    int FillPrinterList();

    CConfigStore& store_;
    vx::win::ComboBox printers_;
};

}  // namespace vx
