/*
 * A dialog page that edits proxy settings held in a CConfigStore. Each protocol has a row of check
 * box, server and port, and further check boxes cover local use, an exception list and an
 * automatic configuration script. ExchangeControls copies between the store and the controls in
 * the direction its argument selects. UpdateControls enables each text field only while the box
 * that gates it is ticked, and it runs both after loading and, through OnCommand, on each click of
 * such a box. kRows and kFlags tie control IDs to store paths.
 */
#include "opera_connection_page.h"

#include <iterator>
#include <vector>

#include "plugin_sdk/dialog_functions.h"
#include "opera_resources.h"
#include "opera_settings.h"
#include "plugin_sdk/plugin_language.h"
#include "proxy_port.h"

namespace vx {
namespace {

// Each protocol's controls, in the order of kOperaProtocols.
struct ProtocolRow {
    int checkId;
    int serverId;
    int portId;
};
constexpr ProtocolRow kRows[] = {
    {IDC_OPERA_HTTP, IDC_OPERA_HTTP_SERVER, IDC_OPERA_HTTP_PORT},
    {IDC_OPERA_HTTPS, IDC_OPERA_HTTPS_SERVER, IDC_OPERA_HTTPS_PORT},
    {IDC_OPERA_FTP, IDC_OPERA_FTP_SERVER, IDC_OPERA_FTP_PORT},
    {IDC_OPERA_GOPHER, IDC_OPERA_GOPHER_SERVER, IDC_OPERA_GOPHER_PORT},
    {IDC_OPERA_WAIS, IDC_OPERA_WAIS_SERVER, IDC_OPERA_WAIS_PORT},
};
// Row i is paired with kOperaProtocols[i] by index, so both tables must have the same length and
// order.
static_assert(std::size(kRows) == std::size(kOperaProtocols));

// The check boxes besides the protocols' and their settings.
struct FlagBox {
    int checkId;
    const wchar_t* path;
};
constexpr FlagBox kFlags[] = {
    {IDC_OPERA_USE_FOR_LOCAL, kProxyUseForLocal},
    {IDC_OPERA_EXCEPTIONS_ENABLE, kProxyExceptionsEnable},
    {IDC_OPERA_SCRIPT_ENABLE, kProxyScriptEnable},
};

// Only BST_CHECKED counts, so an indeterminate box reads as unticked.
bool Ticked(const vx::win::Window& box) { return box.Send(BM_GETCHECK) == BST_CHECKED; }

// Wide controls grow with the page, while the port label, colons and port fields move to stay at
// its right edge.
std::vector<vx::win::ResizeRule> ResizeRules() {
    std::vector<vx::win::ResizeRule> rules = {
        {IDC_OPERA_SERVERS_GROUP, vx::win::kSizeX},     {IDC_OPERA_PORT_LABEL, vx::win::kMoveX},
        {IDC_OPERA_USE_FOR_LOCAL, vx::win::kSizeX},     {IDC_OPERA_EXCEPTIONS_ENABLE, vx::win::kSizeX},
        {IDC_OPERA_EXCEPTIONS_LIST, vx::win::kSizeX},   {IDC_OPERA_SCRIPT_ENABLE, vx::win::kSizeX},
        {IDC_OPERA_SCRIPT_URL, vx::win::kSizeX},
    };
    for (size_t i = 0; i < std::size(kRows); ++i) {
        rules.push_back({kRows[i].serverId, vx::win::kSizeX});
        // The colon IDs must run consecutively from IDC_OPERA_FIRST_COLON in row order.
        rules.push_back({IDC_OPERA_FIRST_COLON + static_cast<int>(i), vx::win::kMoveX});
        rules.push_back({kRows[i].portId, vx::win::kMoveX});
    }
    return rules;
}

}  // namespace

CConfigConnectionPage::CConfigConnectionPage(CConfigStore& store)
    : CFormPage(IDD_OPERA_CONNECTION_PAGE, ResizeRules()), store_(store) {}

void CConfigConnectionPage::InitControls() {
    // Five characters suffice for the largest port, 65535. The limit is set before the settings
    // are exchanged with 0.
    for (const ProtocolRow& row : kRows) Item(row.portId).Send(EM_LIMITTEXT, 5);
    ExchangeSettings(0);
}

void CConfigConnectionPage::TranslateTexts() {
    SetControlTextsByKey(Handle(), {
        {IDC_OPERA_SERVERS_GROUP, L"PROXY_SERVERS"},
        {IDC_OPERA_SERVER_LABEL, L"SERVER"},
        {IDC_OPERA_PORT_LABEL, L"PORT"},
        {IDC_OPERA_USE_FOR_LOCAL, L"USE_FOR_LOCAL"},
        {IDC_OPERA_EXCEPTIONS_ENABLE, L"PROXY_EXCEPTIONS"},
        {IDC_OPERA_SCRIPT_ENABLE, L"PROXY_AUTOMATIC_CONFIGURATION"},
    });
}

int CConfigConnectionPage::ExchangeControls(int save) {
    auto ticked = [this](int id) { return Ticked(Item(id)); };
    auto tick = [this](int id, const wchar_t* path) {
        Item(id).Send(BM_SETCHECK, store_.GetInt(path) != 0 ? BST_CHECKED : BST_UNCHECKED);
    };
    // Check boxes are saved as 1 or 0, and saving returns 1 just as loading does.
    if (save) {
        for (size_t i = 0; i < std::size(kRows); ++i) {
            store_.SetInt(kOperaProtocols[i].enable, ticked(kRows[i].checkId) ? 1 : 0);
            store_.SetString(kOperaProtocols[i].server, GetDlgItemString(Handle(), kRows[i].serverId));
            // PortTextToStore is given both the entered text and the port stored so far.
            store_.SetString(kOperaProtocols[i].port, PortTextToStore(GetDlgItemString(Handle(), kRows[i].portId),
                                                                      store_.GetString(kOperaProtocols[i].port)));
        }
        store_.SetInt(kProxyUseForLocal, ticked(IDC_OPERA_USE_FOR_LOCAL) ? 1 : 0);
        store_.SetInt(kProxyExceptionsEnable, ticked(IDC_OPERA_EXCEPTIONS_ENABLE) ? 1 : 0);
        store_.SetString(kProxyExceptionsList, GetDlgItemString(Handle(), IDC_OPERA_EXCEPTIONS_LIST));
        store_.SetInt(kProxyScriptEnable, ticked(IDC_OPERA_SCRIPT_ENABLE) ? 1 : 0);
        store_.SetString(kProxyScriptUrl, GetDlgItemString(Handle(), IDC_OPERA_SCRIPT_URL));
        return 1;
    }
    for (size_t i = 0; i < std::size(kRows); ++i) {
        // Any nonzero stored value ticks the box.
        tick(kRows[i].checkId, kOperaProtocols[i].enable);
        Item(kRows[i].serverId).SetText(store_.GetString(kOperaProtocols[i].server));
        Item(kRows[i].portId).SetText(store_.GetString(kOperaProtocols[i].port));
    }
    for (const FlagBox& flag : kFlags) tick(flag.checkId, flag.path);
    Item(IDC_OPERA_EXCEPTIONS_LIST).SetText(store_.GetString(kProxyExceptionsList));
    Item(IDC_OPERA_SCRIPT_URL).SetText(store_.GetString(kProxyScriptUrl));
    // Field states are set from the boxes just loaded, because a check set by BM_SETCHECK sends no
    // click through OnCommand.
    UpdateControls();
    return 1;
}

bool CConfigConnectionPage::OnCommand(vx::win::Message& m) {
    // Only the boxes that gate other fields are handled here; every other command returns false so
    // it is passed on.
    switch (m.CommandId()) {
    case IDC_OPERA_HTTP:
    case IDC_OPERA_HTTPS:
    case IDC_OPERA_FTP:
    case IDC_OPERA_GOPHER:
    case IDC_OPERA_WAIS:
    case IDC_OPERA_EXCEPTIONS_ENABLE:
    case IDC_OPERA_SCRIPT_ENABLE:
        UpdateControls();
        return m.Handled(0);
    default:
        return false;
    }
}

void CConfigConnectionPage::UpdateControls() const {
    auto ticked = [this](int id) { return Ticked(Item(id)); };
    // A row's server and port follow its own box. The use-for-local box gates nothing, so it is
    // not read here.
    for (const ProtocolRow& row : kRows) {
        const bool on = ticked(row.checkId);
        Item(row.serverId).Enable(on);
        Item(row.portId).Enable(on);
    }
    Item(IDC_OPERA_EXCEPTIONS_LIST).Enable(ticked(IDC_OPERA_EXCEPTIONS_ENABLE));
    Item(IDC_OPERA_SCRIPT_URL).Enable(ticked(IDC_OPERA_SCRIPT_ENABLE));
}

}  // namespace vx
