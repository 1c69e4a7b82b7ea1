#pragma once
// The printer plug-in's configuration page: a check box that switches the
// change of the default printer on, and the installed printers in the order
// the system lists them, of which the user picks the one to make the default.
// The list opens on the current default printer unless the settings name an
// installed printer.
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
    // Lists the installed printers and selects the default printer.
    void FillPrinterList();

    CConfigStore& store_;
    vx::win::ComboBox printers_;
};

}  // namespace vx
