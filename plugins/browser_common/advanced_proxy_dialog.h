#pragma once
// CFFAdvancedProxySettings: the modal "Advanced proxy settings" dialog (101)
// that a browser plug-in's CONNECTION page opens: a server and port for HTTP,
// secure (SSL), FTP and SOCKS, "use the same proxy server for all protocols"
// (which greys the secure, FTP and SOCKS rows), and the exception list, used
// while its check box is ticked. It edits the plug-in's store:
//
//   proxy/<p>/server, proxy/<p>/port   p = http, https, ftp, socks; shown with
//                                      the HTTP values where a protocol has none
//   proxy/use_same                     default 1
//   proxy/exceptions/enable            default 1
//   proxy/exceptions/list              entries separated by ';' or line breaks
//
// OK stores every control (greyed ones too) and closes; Cancel closes and the
// store stays as it was. A port is stored as its number 1-65535, or empty
// when the text is not one.
//
// The layout names what differs between the browsers' templates: the
// Firefox template (advanced_proxy_dialog.rc, kFirefoxAdvancedProxyLayout)
// keeps the SOCKS server in proxy/socks/server; a template whose group boxes
// and labels carry other ids, or that keeps the SOCKS server elsewhere (the
// text of proxy/socks itself), passes its own layout.
#include "plugin_sdk/config_store.h"
#include "wtl/dialog_impl.h"

namespace vx {

struct AdvancedProxyLayout {
    const wchar_t* socksServerPath;
    // Controls whose caption the language gives: the group boxes "Servers"
    // and "Exceptions", the label "Type" above the rows and the note on
    // separators below the list.
    int serversGroupId;
    int typeLabelId;
    int exceptionsGroupId;
    int separatorsLabelId;
};

extern const AdvancedProxyLayout kFirefoxAdvancedProxyLayout;

class CFFAdvancedProxySettings : public vx::win::DialogImpl {
public:
    explicit CFFAdvancedProxySettings(CConfigStore& store,
                                      const AdvancedProxyLayout& layout = kFirefoxAdvancedProxyLayout);

    bool ProcessWindowMessage(vx::win::Message& m) override;

private:
    int ExchangeSettings(int save);
    void TranslateTexts() const;
    // The secure, FTP and SOCKS rows are enabled exactly while "use the same" is clear.
    void UpdateSameControls() const;
    // The list is enabled exactly while its check box is ticked.
    void UpdateExceptionControls() const;

    CConfigStore& store_;
    const AdvancedProxyLayout& layout_;
};

}  // namespace vx
