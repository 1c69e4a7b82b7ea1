#pragma once
// CFFConfigConnectionPage: the CONNECTION tab of the Firefox plug-in's window
// (dialog 206): the connection type as four radio buttons, the HTTP proxy of a
// manual configuration (its server, port and "Advanced" for the other
// protocols and the exceptions) and the configuration script's address. It
// edits the plug-in's store:
//
//   connection/type              0 direct, 1 manual, 2 script address,
//                                4 auto-detect
//   proxy/http/server, proxy/http/port
//   proxy/configuration_script
//
// A type no button stands for (the system's proxy, 5, of a profile made
// elsewhere) shows no choice and is stored as it was until the user chooses
// one; so is a port that is no number from 1 to 65535 while its field is
// left as it is.
// The manual proxy's controls are enabled only while "Manual proxy
// configuration" is chosen, the script address only while its button is.
// "Advanced" stores the page first, so the dialog sees what was just typed,
// and shows the store again after the dialog's OK.
#include "plugin_sdk/config_store.h"
#include "plugin_sdk/form_page.h"

namespace vx {

class CFFConfigConnectionPage : public CFormPage {
public:
    explicit CFFConfigConnectionPage(CConfigStore& store);

protected:
    void InitControls() override;
    void TranslateTexts() override;
    int ExchangeControls(int save) override;
    bool OnCommand(vx::win::Message& m) override;

private:
    void UpdateProxyControls() const;
    void UpdateScriptControls() const;
    void OnAdvanced();

    CConfigStore& store_;
};

}  // namespace vx
