#pragma once
// The sound plug-in's configuration page: the default output device, the
// master volume with its mute state and the sound scheme, each group with the
// check box that switches its change on. The lists are read anew each time
// the page shows settings: the output devices (endpoints on Vista and later,
// wave devices before) and the schemes by display name. A device or scheme
// this computer lacks (a profile made elsewhere) shows no choice and stays in
// the settings until the user picks one.
#include "plugin_sdk/config_store.h"
#include "plugin_sdk/form_page.h"
#include "sound_scheme.h"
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
    // Each item carries its index in the scheme list.
    void FillSchemeList();
    void FillDeviceList();

    CConfigStore& store_;
    vx::win::ComboBox schemeList_;
    vx::win::ComboBox deviceList_;
    HWND trackbar_ = nullptr;
    SoundSchemeList schemes_;
};

}  // namespace vx
