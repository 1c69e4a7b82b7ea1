#pragma once
// The display plug-in's configuration page: a check box that switches the
// change of the display mode on, the resolutions the driver offers (each
// once, with its refresh rate when the driver names one) and its colour
// depths of 8 bits and more, in the driver's order. The lists open on the
// stored mode, or on the current one where the settings name none; a mode
// the driver does not offer (a profile made on another computer) shows no
// choice and stays in the settings until the user picks one.
#include <vector>

#include "plugin_sdk/config_store.h"
#include "display_settings.h"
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
    // Lists the driver's modes; a resolution item's data is its mode's index
    // in modes_, a colour item's data its depth.
    void FillModeLists();
    // The mode the settings name, the current mode's numbers for what they lack.
    DISPLAY_MODE StoredMode() const;

    CConfigStore& store_;
    vx::win::ComboBox resolutions_;
    vx::win::ComboBox colorDepths_;
    std::vector<DISPLAY_MODE> modes_;
};

}  // namespace vx
