#pragma once
// The template plug-in's configuration page: a check box that switches the
// change of the text on, and the text.
#include "plugin_sdk/config_store.h"
#include "plugin_sdk/form_page.h"

namespace vx {

class CPluginConfigPage : public CFormPage {
public:
    explicit CPluginConfigPage(CConfigStore& store);

protected:
    void TranslateTexts() override;
    int ExchangeControls(int save) override;

private:
    CConfigStore& store_;
};

}  // namespace vx
