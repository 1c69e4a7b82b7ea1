#pragma once
// The power plug-in's configuration page: a check box that switches the
// change of the power scheme on, and the installed schemes in the order the
// system lists them, of which the user picks the one to activate. A scheme
// this computer lacks (a profile made elsewhere) shows no choice and stays in
// the settings until the user picks one.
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
    void FillPowerSchemeList();

    CConfigStore& store_;
    vx::win::ComboBox schemes_;
};

}  // namespace vx
