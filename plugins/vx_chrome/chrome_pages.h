#pragma once
// The Chrome plug-in's two tabs in the tabbed browser window.
//
// CIEConfigGeneralPage (dialog 207): the home page, written only while "Set
// home page" is ticked ("Use blank" puts about:blank in):
//   general/set_home_page (default 0), general/home_page (default about:blank)
//
// CIEConfigConnectionPage (dialog 206): the dial-up entry whose options are
// set (the phone book's entries, sorted) and when it is dialled (never: the
// LAN's options are set), automatic detection, the configuration script, and
// the proxy server with "Advanced" for the other protocols and the exceptions:
//   dial/mode (1 never; 2 without a network; 4 always)
//   dial/connection, proxy/auto_detect, proxy/use_configuration_script,
//   proxy/configuration_script, proxy/enable, proxy/http/server,
//   proxy/http/port, proxy/bypass_for_local
// A mode no button stands for, or an entry this computer's phone book lacks
// (a profile made elsewhere), shows no choice and is stored as it was until
// the user chooses another.
// The entry list is greyed while "never dial" is chosen; the server, port,
// bypass and Advanced while "Use proxy server" is clear (their texts are still
// stored); the script address while its check box is clear. "Advanced" stores
// the page first, so the dialog sees what was just typed, and shows the store
// again after the dialog's OK.
#include "chrome_system.h"
#include "plugin_sdk/config_store.h"
#include "plugin_sdk/form_page.h"

namespace vx {

class CIEConfigGeneralPage : public CFormPage {
public:
    explicit CIEConfigGeneralPage(CConfigStore& store);

protected:
    void InitControls() override;
    void TranslateTexts() override;
    int ExchangeControls(int save) override;
    bool OnCommand(vx::win::Message& m) override;

private:
    void UpdateHomeControls() const;

    CConfigStore& store_;
};

class CIEConfigConnectionPage : public CFormPage {
public:
    CIEConfigConnectionPage(CConfigStore& store, PhoneBook& phoneBook);

protected:
    void InitControls() override;
    void TranslateTexts() override;
    int ExchangeControls(int save) override;
    bool OnCommand(vx::win::Message& m) override;

private:
    void FillConnections() const;
    void UpdateDialControls() const;
    void UpdateProxyControls() const;
    void UpdateScriptControls() const;
    void OnAdvanced();

    CConfigStore& store_;
    PhoneBook& phoneBook_;
};

}  // namespace vx
