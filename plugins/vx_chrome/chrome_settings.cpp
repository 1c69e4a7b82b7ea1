#include "chrome_settings.h"

#include <windows.h>

#include "browser_summary.h"
#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"
#include "text/text_compare.h"
#include "text_split.h"

namespace vx {
namespace {

constexpr wchar_t kLocal[] = L"<local>";

// A protocol's settings and its name in the server text.
struct ProtocolPaths {
    const wchar_t* name;
    const wchar_t* server;
    const wchar_t* port;
};
constexpr ProtocolPaths kProtocols[] = {
    {L"http", kProxyHttpServer, kProxyHttpPort},
    {L"https", kProxyHttpsServer, kProxyHttpsPort},
    {L"ftp", kProxyFtpServer, kProxyFtpPort},
    {L"socks", kChromeSocksServer, kProxySocksPort},
};

bool On(const CConfigStore& settings, const wchar_t* path, int defaultValue = 0) {
    return settings.GetInt(path, defaultValue) != 0;
}

std::wstring_view Trim(std::wstring_view text, std::wstring_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::wstring_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) + 1 - first);
}

// Each run of line breaks becomes one ';'.
std::wstring BreaksToSemicolons(std::wstring_view list) {
    std::wstring out;
    bool inBreak = false;
    for (wchar_t c : list) {
        const bool lineBreak = c == L'\r' || c == L'\n';
        if (lineBreak && !inBreak) out += L';';
        if (!lineBreak) out += c;
        inBreak = lineBreak;
    }
    return out;
}

// "host:port" into the two settings; false when the text is not one such pair.
bool StoreServerPair(CConfigStore& store, std::wstring_view pair, const wchar_t* serverPath, const wchar_t* portPath) {
    std::vector<std::wstring> parts;
    if (Split(Trim(pair, L" \t"), L':', parts) != 2) return false;
    store.SetString(serverPath, std::wstring(Trim(parts[0], L" \t")));
    store.SetString(portPath, std::wstring(Trim(parts[1], L" \t")));
    return true;
}

void StoreServers(CConfigStore& store, const std::wstring& text) {
    store.SetInt(kProxyUseSame, 1);
    std::vector<std::wstring> pieces;
    Split(text, L';', pieces);
    for (const std::wstring& piece : pieces) {
        std::vector<std::wstring> parts;
        if (Split(piece, L'=', parts) != 2) {
            StoreServerPair(store, piece, kProxyHttpServer, kProxyHttpPort);
            continue;
        }
        const std::wstring_view protocol = Trim(parts[0], L" \t");
        for (const ProtocolPaths& paths : kProtocols) {
            if (!EqualsIgnoringCase(protocol, paths.name)) continue;
            if (StoreServerPair(store, parts[1], paths.server, paths.port)) store.SetInt(kProxyUseSame, 0);
            break;
        }
    }
}

void StoreBypass(CConfigStore& store, std::wstring bypass) {
    bool local = false;
    for (size_t at = bypass.find(kLocal); at != std::wstring::npos; at = bypass.find(kLocal, at)) {
        bypass.erase(at, std::size(kLocal) - 1);
        local = true;
    }
    const std::wstring list(Trim(bypass, L"; \t"));
    store.SetInt(kProxyBypassLocal, local ? 1 : 0);
    store.SetInt(kProxyExceptionsEnable, list.empty() ? 0 : 1);
    store.SetString(kProxyExceptionsList, list);
}

}  // namespace

std::wstring TargetConnection(const CConfigStore& settings) {
    if (settings.GetInt(kDialMode, kDialNever) == kDialNever) return {};
    return settings.GetString(kDialConnection);
}

std::wstring ProxyServerText(const CConfigStore& settings) {
    if (On(settings, kProxyUseSame, 1))
        return settings.GetString(kProxyHttpServer) + L":" + settings.GetString(kProxyHttpPort);
    std::wstring text;
    for (const ProtocolPaths& paths : kProtocols) {
        const std::wstring server = settings.GetString(paths.server);
        if (server.empty()) continue;
        if (!text.empty()) text += L';';
        text += std::wstring(paths.name) + L"=" + server + L":" + settings.GetString(paths.port);
    }
    return text;
}

std::wstring ProxyBypassText(const CConfigStore& settings) {
    std::wstring text;
    if (On(settings, kProxyExceptionsEnable)) text = BreaksToSemicolons(settings.GetString(kProxyExceptionsList));
    if (On(settings, kProxyBypassLocal)) text += std::wstring(L";") + kLocal;
    return std::wstring(Trim(text, L";"));
}

std::vector<std::vector<ProxyOption>> BuildProxyCalls(const CConfigStore& settings) {
    const bool proxy = On(settings, kProxyEnable);
    const bool script = On(settings, kProxyUseScript);
    DWORD flags = proxy ? PROXY_TYPE_DIRECT | PROXY_TYPE_PROXY : PROXY_TYPE_DIRECT;
    if (On(settings, kProxyAutoDetect)) flags |= PROXY_TYPE_AUTO_DETECT;
    if (script) flags |= PROXY_TYPE_AUTO_PROXY_URL;

    ProxyOption bypass{INTERNET_PER_CONN_PROXY_BYPASS, 0, std::nullopt};
    if (std::wstring text = ProxyBypassText(settings); !text.empty()) bypass.text = std::move(text);
    std::vector<std::vector<ProxyOption>> calls;
    calls.push_back({ProxyOption{INTERNET_PER_CONN_FLAGS, flags, std::nullopt}, bypass});
    if (proxy) calls.push_back({ProxyOption{INTERNET_PER_CONN_PROXY_SERVER, 0, ProxyServerText(settings)}});
    const std::wstring address = settings.GetString(kProxyScript);
    if (script && !address.empty()) calls.push_back({ProxyOption{INTERNET_PER_CONN_AUTOCONFIG_URL, 0, address}});
    return calls;
}

void StoreDetectedProxy(CConfigStore& store, const ConnectionProxyState& state) {
    if (state.autoconfigUrl) store.SetString(kProxyScript, *state.autoconfigUrl);
    store.SetInt(kProxyUseScript, (state.flags & PROXY_TYPE_AUTO_PROXY_URL) ? 1 : 0);
    store.SetInt(kProxyAutoDetect, (state.flags & PROXY_TYPE_AUTO_DETECT) ? 1 : 0);
    store.SetInt(kProxyEnable, (state.flags & PROXY_TYPE_PROXY) ? 1 : 0);
    StoreBypass(store, state.bypass.value_or(L""));
    if (state.server) StoreServers(store, *state.server);
}

std::wstring NormalizedExceptions(std::wstring_view list) {
    return std::wstring(Trim(BreaksToSemicolons(list), L";"));
}

std::wstring FormatChromeSummary(const CConfigStore& settings) {
    auto yesNo = [&](const wchar_t* path) { return Translate(On(settings, path) ? L"YES" : L"NO"); };
    std::wstring html = GeneralSummaryTable(settings);
    html += kHtmlTableStart;
    html += HtmlCaptionRow(Translate(L"CONNECTION"));
    html += HtmlDataRow(Translate(L"AUTOMATICALLY_DETECT"), yesNo(kProxyAutoDetect));
    html += HtmlDataRow(Translate(L"USE_CONFIGURATION_SCRIPT"),
                        On(settings, kProxyUseScript) ? settings.GetString(kProxyScript) : Translate(L"NO"));
    html += HtmlDataRow(Translate(L"PROXY_ENABLE"), yesNo(kProxyEnable));
    if (On(settings, kProxyEnable)) {
        html += HtmlDataRow(Translate(L"SERVER"), settings.GetString(kProxyHttpServer));
        html += HtmlDataRow(Translate(L"PORT"), settings.GetString(kProxyHttpPort));
        html += HtmlDataRow(Translate(L"BYPASS_FOR_LOCAL"), yesNo(kProxyBypassLocal));
        // One entry a line; empty entries between two separators stay.
        std::vector<std::wstring> entries;
        const std::wstring list = NormalizedExceptions(settings.GetString(kProxyExceptionsList));
        size_t start = 0;
        for (size_t end = list.find(L';');; end = list.find(L';', start)) {
            entries.emplace_back(std::wstring_view(list).substr(start, end - start));
            if (end == std::wstring::npos) break;
            start = end + 1;
        }
        html += ProxyExceptionsRow(entries);
    }
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
