/*
 * Maps the plug-in's store to the browser's preference keys and back: StoreDetectedSettings resets
 * the store and fills it from "[User Prefs]" and "[Proxy]", ApplySettingsToIni writes the same
 * settings into the model, and AppliedIniKeys lists every key that ApplySettingsToIni may set.
 * KeepChangedKeys records only the keys in that list, so a key written by the apply but missing
 * from it would get no record for restore. FormatOperaSummary renders a stored configuration as
 * HTML tables.
 */
#include "opera_settings.h"

#include <vector>

#include "browser_summary.h"
#include "exception_list.h"
#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"

namespace vx {
namespace {

constexpr wchar_t kProxySection[] = L"[Proxy]";
constexpr wchar_t kUserPrefsSection[] = L"[User Prefs]";
constexpr wchar_t kHomeUrlKey[] = L"Home URL";
constexpr wchar_t kUseForLocalKey[] = L"Use Proxy On Local Names Check";
constexpr wchar_t kExceptionsEnableKey[] = L"No Proxy Servers Check";
constexpr wchar_t kExceptionsListKey[] = L"No Proxy Servers";
constexpr wchar_t kScriptEnableKey[] = L"Use Automatic Proxy Configuration";
constexpr wchar_t kScriptUrlKey[] = L"Automatic Proxy Configuration URL";

// The flags besides the protocols' and their keys, in the order they are written.
struct FlagKey {
    const wchar_t* path;
    const wchar_t* key;
};
// The store paths of the three flags paired with their "[Proxy]" keys.
constexpr FlagKey kUseForLocal{kProxyUseForLocal, kUseForLocalKey};
constexpr FlagKey kExceptionsEnable{kProxyExceptionsEnable, kExceptionsEnableKey};
constexpr FlagKey kScriptEnable{kProxyScriptEnable, kScriptEnableKey};

int FlagOf(const CIniFile& ini, const wchar_t* key) {
    int value = 0;
    ini.GetProxyInt(key, value);
    // Only a value of exactly 1 counts as set; "2", "yes" or a missing key read as 0.
    return value == 1 ? 1 : 0;
}

std::wstring ProxyText(const CIniFile& ini, const wchar_t* key) {
    std::wstring value;
    ini.GetValue(kProxySection, key, value);
    return value;
}

void SetFlag(const CConfigStore& target, CIniFile& ini, const FlagKey& flag) {
    // Any non-zero value in the store is written as 1.
    ini.SetProxyInt(flag.key, target.GetInt(flag.path) != 0 ? 1 : 0);
}

std::wstring ServerValue(const std::wstring& server, const std::wstring& port) {
    // An empty server writes an empty value even when a port is stored, so a port without a server
    // is lost on apply. "proxy" with "8080" gives "proxy:8080", with no port just "proxy".
    if (server.empty()) return {};
    return port.empty() ? server : server + L":" + port;
}

// The entries of a list separated by ';' or line breaks, empty ones left out.
std::vector<std::wstring> ListEntries(std::wstring_view list) { return SplitEntries(list, L";\r\n"); }

}  // namespace

// HTTP comes first: FormatOperaSummary reads index 0 as the HTTP protocol.
const OperaProtocol kOperaProtocols[5] = {
    {L"proxy/http/enable", kProxyHttpServer, kProxyHttpPort, L"Use HTTP", L"HTTP server"},
    {L"proxy/https/enable", kProxyHttpsServer, kProxyHttpsPort, L"Use HTTPS", L"HTTPS server"},
    {L"proxy/ftp/enable", kProxyFtpServer, kProxyFtpPort, L"Use FTP", L"FTP server"},
    {L"proxy/gopher/enable", L"proxy/gopher/server", L"proxy/gopher/port", L"Use GOPHER", L"GOPHER server"},
    {L"proxy/wais/enable", L"proxy/wais/server", L"proxy/wais/port", L"Use WAIS", L"WAIS server"},
};

// Joins the list's entries with ';' because SetValue refuses values holding line breaks;
// "a;b\r\n\r\nc" becomes "a;b;c", empty entries dropped by ListEntries.
std::wstring ExceptionsToIni(std::wstring_view list) {
    std::wstring line;
    for (const std::wstring& entry : ListEntries(list)) {
        if (!line.empty()) line += L';';
        line += entry;
    }
    return line;
}

void StoreDetectedSettings(CConfigStore& store, const std::wstring& profileFolder, const CIniFile& ini) {
    // Reset first, so settings absent from the file stay at the store's defaults.
    store.Reset();
    store.SetString(kGeneralProfilesPath, profileFolder);
    std::wstring homePage;
    ini.GetValue(kUserPrefsSection, kHomeUrlKey, homePage);
    store.SetString(kGeneralHomePage, homePage);
    // The home page flag is only ever raised here; with no home URL it keeps its default.
    if (!homePage.empty()) store.SetInt(kGeneralSetHomePage, 1);

    for (const OperaProtocol& protocol : kOperaProtocols) {
        store.SetInt(protocol.enable, FlagOf(ini, protocol.useKey));
        const std::wstring value = ProxyText(ini, protocol.serverKey);
        // An empty or missing value leaves both server and port at their defaults.
        if (value.empty()) continue;
        // "server:port"; a value without a server (":80") keeps its port as a port.
        const size_t colon = value.find(L':');
        store.SetString(protocol.server, value.substr(0, colon));
        if (colon != std::wstring::npos) store.SetString(protocol.port, value.substr(colon + 1));
    }

    for (const FlagKey& flag : {kUseForLocal, kExceptionsEnable, kScriptEnable})
        store.SetInt(flag.path, FlagOf(ini, flag.key));
    store.SetString(kProxyExceptionsList, ProxyText(ini, kExceptionsListKey));
    store.SetString(kProxyScriptUrl, ProxyText(ini, kScriptUrlKey));
}

void ApplySettingsToIni(const CConfigStore& target, CIniFile& ini) {
    // Without the flag, the file's home URL is left as it is.
    if (target.GetInt(kGeneralSetHomePage) != 0)
        ini.SetValue(kUserPrefsSection, kHomeUrlKey, target.GetString(kGeneralHomePage));
    for (const OperaProtocol& protocol : kOperaProtocols) {
        // Every protocol's flag and server are written on each apply, disabled ones included, so
        // their texts stay in the file.
        ini.SetProxyInt(protocol.useKey, target.GetInt(protocol.enable) != 0 ? 1 : 0);
        ini.SetValue(kProxySection, protocol.serverKey,
                     ServerValue(target.GetString(protocol.server), target.GetString(protocol.port)));
    }
    SetFlag(target, ini, kUseForLocal);
    SetFlag(target, ini, kExceptionsEnable);
    ini.SetValue(kProxySection, kExceptionsListKey, ExceptionsToIni(target.GetString(kProxyExceptionsList)));
    SetFlag(target, ini, kScriptEnable);
    ini.SetValue(kProxySection, kScriptUrlKey, target.GetString(kProxyScriptUrl));
}

std::vector<IniKey> AppliedIniKeys() {
    std::vector<IniKey> keys = {{kUserPrefsSection, kHomeUrlKey}};
    for (const OperaProtocol& protocol : kOperaProtocols) {
        keys.push_back({kProxySection, protocol.useKey});
        keys.push_back({kProxySection, protocol.serverKey});
    }
    for (const wchar_t* key : {kUseForLocalKey, kExceptionsEnableKey, kExceptionsListKey, kScriptEnableKey, kScriptUrlKey})
        keys.push_back({kProxySection, key});
    return keys;
}

// Only the HTTP protocol is summarised; the exceptions row appears only when an HTTP server is
// stored.
std::wstring FormatOperaSummary(const CConfigStore& settings) {
    std::wstring html = GeneralSummaryTable(settings);

    html += kHtmlTableStart;
    html += HtmlCaptionRow(Translate(L"CONNECTION"));
    html += HtmlDataRow(Translate(L"PROXY_AUTOMATIC_CONFIGURATION"),
                        settings.GetInt(kProxyScriptEnable) != 0 ? settings.GetString(kProxyScriptUrl) : Translate(L"NO"));
    html += HtmlDataRow(Translate(L"PROXY_ENABLE"),
                        Translate(settings.GetInt(kOperaProtocols[0].enable) != 0 ? L"YES" : L"NO"));
    const std::wstring server = settings.GetString(kProxyHttpServer);
    if (!server.empty()) {
        html += HtmlDataRow(Translate(L"SERVER"), server);
        html += HtmlDataRow(Translate(L"PORT"), settings.GetString(kProxyHttpPort));
        html += ProxyExceptionsRow(ListEntries(settings.GetString(kProxyExceptionsList)));
    }
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
