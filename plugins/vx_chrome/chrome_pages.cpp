#include "chrome_pages.h"

#include <string>
#include <vector>

#include "advanced_proxy_dialog.h"
#include "browser_paths.h"
#include "chrome_resources.h"
#include "chrome_settings.h"
#include "plugin_sdk/dialog_functions.h"
#include "plugin_sdk/plugin_language.h"
#include "proxy_port.h"
#include "wtl/combo_box.h"

namespace vx {
namespace {

// The advanced proxy dialog of this plug-in's template: the SOCKS server is
// the text of proxy/socks itself.
const AdvancedProxyLayout kChromeAdvancedProxyLayout{kChromeSocksServer, IDC_IE_ADVANCED_SERVERS_GROUP,
                                                     IDC_IE_ADVANCED_TYPE_LABEL, IDC_IE_ADVANCED_EXCEPTIONS_GROUP,
                                                     IDC_IE_ADVANCED_SEPARATORS_LABEL};

constexpr RadioChoice kDialButtons[] = {
    {kDialNever, IDC_IE_DIAL_NEVER}, {kDialNoNetwork, IDC_IE_DIAL_NO_NETWORK}, {kDialAlways, IDC_IE_DIAL_ALWAYS}};

// The flags shown as check boxes on the connection page.
struct FlagBox {
    int boxId;
    const wchar_t* path;
};
constexpr FlagBox kFlagBoxes[] = {{IDC_IE_AUTO_DETECT, kProxyAutoDetect},
                                  {IDC_IE_USE_SCRIPT, kProxyUseScript},
                                  {IDC_IE_PROXY_ENABLE, kProxyEnable},
                                  {IDC_IE_BYPASS_LOCAL, kProxyBypassLocal}};

bool Ticked(const vx::win::Window& box) { return box.Send(BM_GETCHECK) == BST_CHECKED; }
void Tick(const vx::win::Window& box, bool on) { box.Send(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED); }

}  // namespace

CIEConfigGeneralPage::CIEConfigGeneralPage(CConfigStore& store)
    : CFormPage(IDD_IE_GENERAL_PAGE,
                {{IDC_IE_HOME_GROUP, vx::win::kSizeX},
                 {IDC_IE_HOME_PAGE, vx::win::kSizeX},
                 {IDC_IE_USE_BLANK, vx::win::kMoveX}}),
      store_(store) {}

void CIEConfigGeneralPage::InitControls() { ExchangeSettings(0); }

void CIEConfigGeneralPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {{IDC_IE_HOME_GROUP, L"HOME_PAGE"},
                                    {IDC_IE_SET_HOME_PAGE, L"SET_HOME_PAGE"},
                                    {IDC_IE_USE_BLANK, L"USE_BLANK"}});
}

int CIEConfigGeneralPage::ExchangeControls(int save) {
    if (save) {
        store_.SetString(kGeneralHomePage, GetDlgItemString(Handle(), IDC_IE_HOME_PAGE));
        store_.SetInt(kGeneralSetHomePage, Ticked(Item(IDC_IE_SET_HOME_PAGE)) ? 1 : 0);
        return 1;
    }
    Item(IDC_IE_HOME_PAGE).SetText(store_.GetString(kGeneralHomePage, kBlankPage));
    Tick(Item(IDC_IE_SET_HOME_PAGE), store_.GetInt(kGeneralSetHomePage) != 0);
    UpdateHomeControls();
    return 1;
}

bool CIEConfigGeneralPage::OnCommand(vx::win::Message& m) {
    switch (m.CommandId()) {
    case IDC_IE_USE_BLANK:
        Item(IDC_IE_HOME_PAGE).SetText(kBlankPage);
        return m.Handled(0);
    case IDC_IE_SET_HOME_PAGE:
        UpdateHomeControls();
        return m.Handled(0);
    default:
        return false;
    }
}

void CIEConfigGeneralPage::UpdateHomeControls() const {
    const bool on = Ticked(Item(IDC_IE_SET_HOME_PAGE));
    Item(IDC_IE_HOME_PAGE).Enable(on);
    Item(IDC_IE_USE_BLANK).Enable(on);
}

CIEConfigConnectionPage::CIEConfigConnectionPage(CConfigStore& store, PhoneBook& phoneBook)
    : CFormPage(IDD_IE_CONNECTION_PAGE,
                {{IDC_IE_DIAL_GROUP, vx::win::kSizeX},
                 {IDC_IE_CONNECTIONS, vx::win::kSizeX},
                 {IDC_IE_SCRIPT_GROUP, vx::win::kSizeX},
                 {IDC_IE_SCRIPT_URL, vx::win::kSizeX},
                 {IDC_IE_PROXY_GROUP, vx::win::kSizeX},
                 {IDC_IE_DIAL_NEVER, vx::win::kSizeX},
                 {IDC_IE_DIAL_NO_NETWORK, vx::win::kSizeX},
                 {IDC_IE_DIAL_ALWAYS, vx::win::kSizeX},
                 {IDC_IE_AUTO_DETECT, vx::win::kSizeX},
                 {IDC_IE_USE_SCRIPT, vx::win::kSizeX},
                 {IDC_IE_PROXY_ENABLE, vx::win::kSizeX},
                 {IDC_IE_BYPASS_LOCAL, vx::win::kSizeX}}),
      store_(store),
      phoneBook_(phoneBook) {}

void CIEConfigConnectionPage::InitControls() {
    Item(IDC_IE_HTTP_PORT).Send(EM_LIMITTEXT, 5);
    FillConnections();
    ExchangeSettings(0);
}

void CIEConfigConnectionPage::FillConnections() const {
    vx::win::ComboBox list(Item(IDC_IE_CONNECTIONS));
    list.ResetContent();
    std::vector<std::wstring> names;
    if (!phoneBook_.ListEntries(names)) return;
    for (const std::wstring& name : names) list.AddString(name);
}

void CIEConfigConnectionPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {{IDC_IE_DIAL_GROUP, L"CONNECTIONS"},
                                    {IDC_IE_CONNECTION_LABEL, L"CONNECTION_LABEL"},
                                    {IDC_IE_DIAL_NEVER, L"DIAL_NEVER"},
                                    {IDC_IE_DIAL_NO_NETWORK, L"DIAL_NO_NETWORK"},
                                    {IDC_IE_DIAL_ALWAYS, L"DIAL_ALWAYS"},
                                    {IDC_IE_SCRIPT_GROUP, L"AUTOMATIC_CONFIGURATION"},
                                    {IDC_IE_AUTO_DETECT, L"AUTOMATICALLY_DETECT"},
                                    {IDC_IE_USE_SCRIPT, L"USE_CONFIGURATION_SCRIPT"},
                                    {IDC_IE_PROXY_GROUP, L"PROXY_SERVER"},
                                    {IDC_IE_PROXY_ENABLE, L"PROXY_ENABLE"},
                                    {IDC_IE_SERVER_LABEL, L"SERVER"},
                                    {IDC_IE_PORT_LABEL, L"PORT"},
                                    {IDC_IE_BYPASS_LOCAL, L"BYPASS_FOR_LOCAL"},
                                    {IDC_IE_ADVANCED, L"PROXY_ADVANCED"}});
}

int CIEConfigConnectionPage::ExchangeControls(int save) {
    ExchangeRadioGroup(Handle(), kDialButtons, store_, kDialMode, kDialNever, save);
    // The entry of exactly that name, letter case included.
    ExchangeComboText(Handle(), IDC_IE_CONNECTIONS, store_, kDialConnection, save, NameCase::kMatters);
    if (save) {
        for (const FlagBox& box : kFlagBoxes) store_.SetInt(box.path, Ticked(Item(box.boxId)) ? 1 : 0);
        store_.SetString(kProxyScript, GetDlgItemString(Handle(), IDC_IE_SCRIPT_URL));
        store_.SetString(kProxyHttpServer, GetDlgItemString(Handle(), IDC_IE_HTTP_SERVER));
        store_.SetString(kProxyHttpPort,
                         PortTextToStore(GetDlgItemString(Handle(), IDC_IE_HTTP_PORT), store_.GetString(kProxyHttpPort)));
        return 1;
    }
    for (const FlagBox& box : kFlagBoxes) Tick(Item(box.boxId), store_.GetInt(box.path) != 0);
    Item(IDC_IE_SCRIPT_URL).SetText(store_.GetString(kProxyScript));
    Item(IDC_IE_HTTP_SERVER).SetText(store_.GetString(kProxyHttpServer));
    Item(IDC_IE_HTTP_PORT).SetText(store_.GetString(kProxyHttpPort));
    UpdateDialControls();
    UpdateProxyControls();
    UpdateScriptControls();
    return 1;
}

bool CIEConfigConnectionPage::OnCommand(vx::win::Message& m) {
    switch (m.CommandId()) {
    case IDC_IE_DIAL_NEVER:
    case IDC_IE_DIAL_NO_NETWORK:
    case IDC_IE_DIAL_ALWAYS:
        UpdateDialControls();
        return m.Handled(0);
    case IDC_IE_PROXY_ENABLE:
        UpdateProxyControls();
        return m.Handled(0);
    case IDC_IE_USE_SCRIPT:
        UpdateScriptControls();
        return m.Handled(0);
    case IDC_IE_ADVANCED:
        OnAdvanced();
        return m.Handled(0);
    default:
        return false;
    }
}

void CIEConfigConnectionPage::UpdateDialControls() const {
    Item(IDC_IE_CONNECTIONS).Enable(!Ticked(Item(IDC_IE_DIAL_NEVER)));
}

void CIEConfigConnectionPage::UpdateProxyControls() const {
    const bool on = Ticked(Item(IDC_IE_PROXY_ENABLE));
    for (int id : {IDC_IE_HTTP_SERVER, IDC_IE_HTTP_PORT, IDC_IE_BYPASS_LOCAL, IDC_IE_ADVANCED}) Item(id).Enable(on);
}

void CIEConfigConnectionPage::UpdateScriptControls() const {
    Item(IDC_IE_SCRIPT_URL).Enable(Ticked(Item(IDC_IE_USE_SCRIPT)));
}

void CIEConfigConnectionPage::OnAdvanced() {
    ExchangeSettings(1);
    CFFAdvancedProxySettings dialog(store_, kChromeAdvancedProxyLayout);
    if (dialog.DoModal(::GetActiveWindow()) == IDOK) ExchangeSettings(0);
}

}  // namespace vx
