/*
 * Translates between the plug-in's settings store and the preference lines of prefs.js, working
 * only on in-memory objects. StoreDetectedSettings resets a store and fills it from a PrefList,
 * ApplySettingsToPrefs changes a PrefList to match a store, and FormatFirefoxSummary renders a
 * store as HTML. The kProxies table drives the protocol loops of detection, apply and
 * AppliedPrefNames, so a row added there is read, written and listed alike. The home page logic is
 * split so that StoreHomePage reads back, as about:blank, the blank start that ApplyHomePage
 * writes.
 */
#include "ff_settings.h"

#include <windows.h>

#include <vector>

#include "browser_summary.h"
#include "exception_list.h"
#include "plugin_sdk/plugin_language.h"
#include "proxy_port.h"
#include "plugin_sdk/summary_html.h"
#include "text/text_compare.h"

namespace vx {
namespace {

constexpr wchar_t kPrefProxyType[] = L"network.proxy.type";
constexpr wchar_t kPrefShareProxy[] = L"network.proxy.share_proxy_settings";
constexpr wchar_t kPrefNoProxiesOn[] = L"network.proxy.no_proxies_on";
constexpr wchar_t kPrefAutoconfigUrl[] = L"network.proxy.autoconfig_url";
constexpr wchar_t kPrefHomePage[] = L"browser.startup.homepage";
constexpr wchar_t kPrefStartupPage[] = L"browser.startup.page";

// A protocol's settings and its preferences.
struct ProxyMapping {
    const wchar_t* server;
    const wchar_t* port;
    const wchar_t* serverPref;
    const wchar_t* portPref;
};

// In the order the preferences are written.
constexpr ProxyMapping kProxies[] = {
    {kProxyHttpServer, kProxyHttpPort, L"network.proxy.http", L"network.proxy.http_port"},
    {kProxyFtpServer, kProxyFtpPort, L"network.proxy.ftp", L"network.proxy.ftp_port"},
    {kProxyHttpsServer, kProxyHttpsPort, L"network.proxy.ssl", L"network.proxy.ssl_port"},
    {kProxySocksServer, kProxySocksPort, L"network.proxy.socks", L"network.proxy.socks_port"},
    {L"proxy/gopher/server", L"proxy/gopher/port", L"network.proxy.gopher", L"network.proxy.gopher_port"},
};

// Starts from an empty text, so a preference GetPrefString does not fill reads as empty, the same
// as one holding an empty string.
std::wstring PrefText(const PrefList& prefs, const wchar_t* name) {
    std::wstring value;
    GetPrefString(name, prefs, value);
    return value;
}

std::wstring WithoutSpaces(std::wstring_view text) {
    std::wstring out;
    for (wchar_t c : text)
        if (c != L' ' && c != L'\t') out += c;
    return out;
}

// The separator goes only between entries: {"a","b","c"} joined with "," gives "a,b,c".
std::wstring Join(const std::vector<std::wstring>& entries, std::wstring_view separator) {
    std::wstring out;
    for (const std::wstring& entry : entries) {
        if (!out.empty()) out += separator;
        out += entry;
    }
    return out;
}

bool IsBlankPage(const std::wstring& page) {
    return page.empty() || EqualsIgnoringCase(page, kBlankPage);
}

void StoreHomePage(CConfigStore& store, const PrefList& prefs) {
    int startupPage = 0;
    std::wstring homePage;
    // A browser.startup.page of 0 (a blank start) wins over any home page preference; when that
    // preference is missing or nonzero, the home page preference decides.
    if (GetPrefInt(startupPage, prefs, kPrefStartupPage) && startupPage == 0) {
        store.SetInt(kGeneralSetHomePage, 1);
        store.SetString(kGeneralHomePage, kBlankPage);
    } else if (GetPrefString(kPrefHomePage, prefs, homePage)) {
        store.SetInt(kGeneralSetHomePage, 1);
        store.SetString(kGeneralHomePage, homePage);
    } else {
        store.SetInt(kGeneralSetHomePage, 0);
        store.SetString(kGeneralHomePage, L"");
    }
}

void ApplyHomePage(const CConfigStore& target, PrefList& prefs) {
    // With set_home_page off, neither home page preference is touched.
    if (target.GetInt(kGeneralSetHomePage) == 0) return;
    const std::wstring page = target.GetString(kGeneralHomePage);
    if (IsBlankPage(page)) {
        RemovePref(prefs, kPrefHomePage);
        // A blank page is kept as startup page 0 with no home page preference, the form
        // StoreHomePage reads back as about:blank.
        SetPrefNumber(0, kPrefInteger, prefs, kPrefStartupPage);
    } else if (SetPref(prefs, kPrefHomePage, kPrefString, page) >= 0) {
        // The browser starts with the home page: its own default, unless the
        // file says otherwise.
        int startupPage = 1;
        // startupPage stays 1 when the preference is missing, so nothing is removed then; a value
        // such as 0 or 3 is removed.
        if (GetPrefInt(startupPage, prefs, kPrefStartupPage) && startupPage != 1) RemovePref(prefs, kPrefStartupPage);
    }
}

}  // namespace

std::wstring PrefsFileIn(const std::wstring& profileFolder) {
    std::wstring path = profileFolder;
    // A backslash is added unless the folder already ends in either slash: "C:\P" gives
    // "C:\P\prefs.js", and an empty folder gives just "prefs.js".
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
    return path + L"prefs.js";
}

std::wstring ExceptionsToPref(std::wstring_view list) {
    // Spaces go first, then the entries split on ';', ',' and line breaks are joined with ',': "a;
    // b,c" becomes "a,b,c".
    return Join(SplitEntries(WithoutSpaces(list), L";,\r\n"), L",");
}

std::wstring ExceptionsFromPref(std::wstring_view pref) {
    std::wstring out = WithoutSpaces(pref);
    for (wchar_t& c : out)
        if (c == L',') c = L';';
    return out;
}

void StoreDetectedSettings(CConfigStore& store, const std::wstring& profileFolder, const PrefList& prefs) {
    // Resetting first leaves unset any key this function does not write, such as the exceptions'
    // enable flag, rather than keeping it from before.
    store.Reset();
    store.SetString(kGeneralProfilesPath, profileFolder);
    int number = 0;
    GetPrefInt(number, prefs, kPrefProxyType);
    store.SetInt(kFfConnectionType, number);
    GetPrefInt(number, prefs, kPrefShareProxy);
    store.SetInt(kProxyUseSame, number);
    for (const ProxyMapping& proxy : kProxies) {
        store.SetString(proxy.server, PrefText(prefs, proxy.serverPref));
        store.SetString(proxy.port, PrefText(prefs, proxy.portPref));
    }
    store.SetString(kProxyExceptionsList, ExceptionsFromPref(PrefText(prefs, kPrefNoProxiesOn)));
    store.SetString(kFfConfigurationScript, PrefText(prefs, kPrefAutoconfigUrl));
    StoreHomePage(store, prefs);
}

void ApplySettingsToPrefs(const CConfigStore& target, PrefList& prefs) {
    // The connection type is written as an integer preference and use_same as a boolean one.
    SetPrefNumber(target.GetInt(kFfConnectionType), kPrefInteger, prefs, kPrefProxyType);
    SetPrefNumber(target.GetInt(kProxyUseSame), kPrefBoolean, prefs, kPrefShareProxy);
    for (const ProxyMapping& proxy : kProxies) {
        const std::wstring server = target.GetString(proxy.server);
        if (server.empty()) {
            RemovePref(prefs, proxy.serverPref);
        } else {
            SetPref(prefs, proxy.serverPref, kPrefString, server);
        }
        // A port ParsePort rejects, such as "70000" or "1080x", removes the port preference
        // instead of writing it.
        std::optional<int> port = ParsePort(target.GetString(proxy.port));
        if (port) {
            SetPrefNumber(*port, kPrefInteger, prefs, proxy.portPref);
        } else {
            RemovePref(prefs, proxy.portPref);
        }
    }
    // A list the user switched off bypasses the proxy for nothing. The
    // browser's own spelling of the same list ("a, b") stays as it is.
    const bool exceptionsOn = target.GetInt(kProxyExceptionsEnable, 1) != 0;
    const std::wstring exceptions = exceptionsOn ? ExceptionsToPref(target.GetString(kProxyExceptionsList)) : L"";
    std::wstring current;
    if (!GetPrefString(kPrefNoProxiesOn, prefs, current) || ExceptionsToPref(current) != exceptions)
        SetPref(prefs, kPrefNoProxiesOn, kPrefString, exceptions);
    // The script address is written in every case, an empty one included.
    SetPref(prefs, kPrefAutoconfigUrl, kPrefString, target.GetString(kFfConfigurationScript));
    ApplyHomePage(target, prefs);
}

// Two fixed names, two per kProxies row and four more make sixteen names in all.
std::vector<std::wstring> AppliedPrefNames() {
    std::vector<std::wstring> names = {kPrefProxyType, kPrefShareProxy};
    for (const ProxyMapping& proxy : kProxies) {
        names.push_back(proxy.serverPref);
        names.push_back(proxy.portPref);
    }
    names.insert(names.end(), {kPrefNoProxiesOn, kPrefAutoconfigUrl, kPrefHomePage, kPrefStartupPage});
    return names;
}

std::wstring FormatFirefoxSummary(const CConfigStore& settings) {
    std::wstring html = GeneralSummaryTable(settings);

    html += kHtmlTableStart;
    // Only the HTTP server decides whether a proxy shows as enabled; the connection type is not
    // consulted.
    html += HtmlCaptionRow(Translate(L"CONNECTION"));
    const std::wstring script = settings.GetString(kFfConfigurationScript);
    html += HtmlDataRow(Translate(L"AUTO_CONFIGURATION_URL"), script.empty() ? Translate(L"NO") : script);
    const std::wstring server = settings.GetString(kProxyHttpServer);
    html += HtmlDataRow(Translate(L"PROXY_ENABLE"), Translate(server.empty() ? L"NO" : L"YES"));
    // The server, port and exception rows appear only when there is an HTTP server.
    if (!server.empty()) {
        html += HtmlDataRow(Translate(L"SERVER"), server);
        html += HtmlDataRow(Translate(L"PORT"), settings.GetString(kProxyHttpPort));
        html += ProxyExceptionsRow(SplitEntries(settings.GetString(kProxyExceptionsList), L";\r\n"));
    }
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
