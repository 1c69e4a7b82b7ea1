/*
 * Copies the advanced proxy settings between the dialog's controls and the config store, and
 * handles the dialog's messages. WM_INITDIALOG caps the port edits, fills the controls with
 * ExchangeSettings(0) and sets their enable states, then sets the translated captions. A clicked
 * OK saves with ExchangeSettings(1) and ends the dialog, while Cancel only ends it. Clicking
 * either check box reruns its Update helper, and the layout gives the SOCKS server path and the
 * caption ids that differ between templates.
 */
#include "advanced_proxy_dialog.h"

#include "browser_paths.h"
#include "browser_resources.h"
#include "plugin_sdk/dialog_functions.h"
#include "plugin_sdk/plugin_language.h"
#include "proxy_port.h"
#include "wtl/reflection.h"

namespace vx {
namespace {

// One protocol's server and port control ids and its port path; the server paths are kept apart
// because the SOCKS one comes from the layout.
struct ProxyRow {
    int serverId;
    int portId;
    const wchar_t* portPath;
};

// Only BST_CHECKED counts, so an indeterminate box reads as clear.
bool Ticked(const vx::win::Window& box) { return box.Send(BM_GETCHECK) == BST_CHECKED; }

}  // namespace

const AdvancedProxyLayout kFirefoxAdvancedProxyLayout{kProxySocksServer, IDC_ADVANCED_SERVERS_GROUP,
                                                      IDC_ADVANCED_TYPE_LABEL, IDC_ADVANCED_EXCEPTIONS_GROUP,
                                                      IDC_ADVANCED_SEPARATORS_LABEL};

// store_ and layout_ are held by reference, so both must outlive the dialog.
CFFAdvancedProxySettings::CFFAdvancedProxySettings(CConfigStore& store, const AdvancedProxyLayout& layout)
    : DialogImpl(IDD_ADVANCED_PROXY), store_(store), layout_(layout) {}

// A nonzero save copies the controls into the store, and zero copies the store into the controls;
// it returns 1 either way.
int CFFAdvancedProxySettings::ExchangeSettings(int save) {
    const ProxyRow rows[] = {
        {IDC_ADVANCED_HTTP_SERVER, IDC_ADVANCED_HTTP_PORT, kProxyHttpPort},
        {IDC_ADVANCED_SSL_SERVER, IDC_ADVANCED_SSL_PORT, kProxyHttpsPort},
        {IDC_ADVANCED_FTP_SERVER, IDC_ADVANCED_FTP_PORT, kProxyFtpPort},
        {IDC_ADVANCED_SOCKS_SERVER, IDC_ADVANCED_SOCKS_PORT, kProxySocksPort},
    };
    const wchar_t* serverPaths[] = {kProxyHttpServer, kProxyHttpsServer, kProxyFtpServer, layout_.socksServerPath};
    vx::win::Window useSame = Item(IDC_ADVANCED_USE_SAME);
    vx::win::Window exceptions = Item(IDC_ADVANCED_EXCEPTIONS_ENABLE);
    if (save) {
        store_.SetInt(kProxyUseSame, Ticked(useSame) ? 1 : 0);
        for (size_t i = 0; i < 4; ++i) {
            store_.SetString(serverPaths[i], GetDlgItemString(Handle(), rows[i].serverId));
            // The port text is passed through PortTextToStore along with the port already stored.
            store_.SetString(rows[i].portPath,
                              PortTextToStore(GetDlgItemString(Handle(), rows[i].portId), store_.GetString(rows[i].portPath)));
        }
        store_.SetInt(kProxyExceptionsEnable, Ticked(exceptions) ? 1 : 0);
        store_.SetString(kProxyExceptionsList, GetDlgItemString(Handle(), IDC_ADVANCED_EXCEPTIONS_LIST));
        return 1;
    }
    // use_same defaults to 1, so a store without it shows the box ticked.
    useSame.Send(BM_SETCHECK, store_.GetInt(kProxyUseSame, 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
    // The HTTP server and port fill any row whose protocol has nothing stored: with only http set,
    // the FTP row shows the HTTP server and port.
    const std::wstring httpServer = store_.GetString(kProxyHttpServer);
    const std::wstring httpPort = store_.GetString(kProxyHttpPort);
    for (size_t i = 0; i < 4; ++i) {
        Item(rows[i].serverId).SetText(store_.GetString(serverPaths[i], httpServer));
        Item(rows[i].portId).SetText(store_.GetString(rows[i].portPath, httpPort));
    }
    exceptions.Send(BM_SETCHECK, store_.GetInt(kProxyExceptionsEnable, 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
    Item(IDC_ADVANCED_EXCEPTIONS_LIST).SetText(store_.GetString(kProxyExceptionsList));
    // These read the check marks just set, so they must run after them.
    UpdateExceptionControls();
    UpdateSameControls();
    return 1;
}

void CFFAdvancedProxySettings::TranslateTexts() const {
    SetControlTextsByKey(Handle(), {
        {layout_.serversGroupId, L"SERVERS"},
        {layout_.typeLabelId, L"PROXY_TYPE"},
        {IDC_ADVANCED_ADDRESS_LABEL, L"PROXY_ADDRESS"},
        {IDC_ADVANCED_PORT_LABEL, L"PROXY_PORT"},
        {IDC_ADVANCED_SECURE_LABEL, L"PROXY_SECURE"},
        {IDC_ADVANCED_USE_SAME, L"USE_SAME_PROXY"},
        {layout_.exceptionsGroupId, L"EXCEPTIONS"},
        {IDC_ADVANCED_EXCEPTIONS_ENABLE, L"PROXY_EXCEPTIONS"},
        {layout_.separatorsLabelId, L"SEPARATORS"},
        {IDOK, L"OK"},
        {IDCANCEL, L"CANCEL"},
    }, L"ADVANCED_PROXY_SETTINGS");
}

void CFFAdvancedProxySettings::UpdateSameControls() const {
    const bool separate = !Ticked(Item(IDC_ADVANCED_USE_SAME));
    // Assumes the ids from the SSL server to the SOCKS port are consecutive; each id in that range
    // is enabled or greyed.
    for (int id = IDC_ADVANCED_SSL_SERVER; id <= IDC_ADVANCED_SOCKS_PORT; ++id) Item(id).Enable(separate);
}

void CFFAdvancedProxySettings::UpdateExceptionControls() const {
    Item(IDC_ADVANCED_EXCEPTIONS_LIST).Enable(Ticked(Item(IDC_ADVANCED_EXCEPTIONS_ENABLE)));
}

bool CFFAdvancedProxySettings::ProcessWindowMessage(vx::win::Message& m) {
    switch (m.id) {
    case WM_INITDIALOG:
        ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        Center();
        for (int port : {IDC_ADVANCED_HTTP_PORT, IDC_ADVANCED_SSL_PORT, IDC_ADVANCED_FTP_PORT, IDC_ADVANCED_SOCKS_PORT})
            Item(port).Send(EM_LIMITTEXT, 5);
        ExchangeSettings(0);
        TranslateTexts();
        return m.Handled(TRUE);
    case WM_COMMAND:
        switch (m.CommandId()) {
        case IDOK:
            // A click on OK (or the menu command) stores and closes.
            if (m.CommandCode() != BN_CLICKED) break;
            ExchangeSettings(1);
            EndDialog(IDOK);
            return m.Handled(0);
        case IDCANCEL:
            EndDialog(IDCANCEL);
            return m.Handled(0);
        case IDC_ADVANCED_USE_SAME:
            UpdateSameControls();
            return m.Handled(0);
        case IDC_ADVANCED_EXCEPTIONS_ENABLE:
            UpdateExceptionControls();
            return m.Handled(0);
        }
        // Other commands, and IDOK with a code other than BN_CLICKED, fall through to
        // ReflectNotifications.
        break;
    }
    return vx::win::ReflectNotifications(m);
}

}  // namespace vx
