#pragma once
// CConfigConnectionPage: the CONNECTION tab of the Opera plug-in's window
// (dialog 206): for HTTP, HTTPS, FTP, Gopher and WAIS a check box with the
// proxy's server and port, the proxy for local names, the addresses reached
// without proxy (a multi-line list) and the automatic configuration script's
// address. It edits the plug-in's store (opera_settings.h):
//
//   proxy/<p>/enable, proxy/<p>/server, proxy/<p>/port   p = http, https, ftp, gopher, wais
//   proxy/use_for_local
//   proxy/exceptions/enable, proxy/exceptions/list      the list as typed, line breaks included
//   proxy/script/enable, proxy/script/url
//
// Flags show with default 0, texts with default "". A protocol's server and
// port are enabled only while its check box is ticked, the list and the
// script address likewise; a cleared protocol keeps its texts, which are
// stored all the same. A port is stored as its number 1-65535, or empty when
// the text is not one.
#include "plugin_sdk/config_store.h"
#include "plugin_sdk/form_page.h"

namespace vx {

class CConfigConnectionPage : public CFormPage {
public:
    explicit CConfigConnectionPage(CConfigStore& store);

protected:
    void InitControls() override;
    void TranslateTexts() override;
    int ExchangeControls(int save) override;
    bool OnCommand(vx::win::Message& m) override;

private:
    void UpdateControls() const;

    CConfigStore& store_;
};

}  // namespace vx
