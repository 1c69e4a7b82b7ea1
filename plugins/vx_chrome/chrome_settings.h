#pragma once
// The Chrome plug-in's settings and how they map to the system's
// per-connection proxy options, without calling the system: the option
// lists an apply writes, what a connection's options say in the settings'
// terms (detect), and the summary of a configuration.
//
// Configuration XML (each value in a CDATA section):
//   <plugin>
//     <general><home_page/><set_home_page/></general>
//     <dial><mode/><connection/></dial>   mode 1: the LAN; 2, 4: the named dial-up entry
//     <proxy>
//       <auto_detect/><use_configuration_script/><configuration_script/>
//       <enable/><bypass_for_local/><use_same/>
//       <http><server/><port/></http>  <https>..</https>  <ftp>..</ftp>
//       <socks>server<port/></socks>        the SOCKS server is the text of <socks> itself
//       <exceptions><enable/><list/></exceptions>
//     </proxy>
//   </plugin>
#include <string>
#include <string_view>
#include <vector>

#include "browser_paths.h"
#include "chrome_system.h"
#include "plugin_sdk/config_store.h"

namespace vx {

// Besides those of the shared pages (browser_paths.h):
inline constexpr wchar_t kDialMode[] = L"dial/mode";
inline constexpr wchar_t kDialConnection[] = L"dial/connection";
inline constexpr wchar_t kProxyAutoDetect[] = L"proxy/auto_detect";
inline constexpr wchar_t kProxyUseScript[] = L"proxy/use_configuration_script";
inline constexpr wchar_t kProxyScript[] = L"proxy/configuration_script";
inline constexpr wchar_t kProxyEnable[] = L"proxy/enable";
inline constexpr wchar_t kProxyBypassLocal[] = L"proxy/bypass_for_local";
inline constexpr wchar_t kChromeSocksServer[] = L"proxy/socks";

// The dial modes.
inline constexpr int kDialNever = 1;
inline constexpr int kDialNoNetwork = 2;
inline constexpr int kDialAlways = 4;

// The connection whose options the settings are for: empty for the LAN (dial
// mode 1, or no entry named).
std::wstring TargetConnection(const CConfigStore& settings);

// The proxy server text: "host:port" with one server for all protocols, else
// "http=host:port;https=..." for each protocol that has a server.
std::wstring ProxyServerText(const CConfigStore& settings);
// The bypass text: the exception list while it is on (each run of line breaks
// taken as ';'), then "<local>" while local addresses bypass the proxy;
// ';' trimmed from both ends. Empty when neither is on.
std::wstring ProxyBypassText(const CConfigStore& settings);

// The calls an apply makes, in order: the flags with the bypass text; the
// server text while the proxy is on; the script's address while it is used
// and given.
std::vector<std::vector<ProxyOption>> BuildProxyCalls(const CConfigStore& settings);

// Puts what a connection's options say into the store: the script address,
// the three flags, the bypass (local addresses, the list without "<local>",
// the list on when it has entries) and the servers.
void StoreDetectedProxy(CConfigStore& store, const ConnectionProxyState& state);

// The exception list's entries, separated by ';' (line breaks taken as ';'),
// without ';' at either end.
std::wstring NormalizedExceptions(std::wstring_view list);

// The HTML summary of the settings in the plug-in's language, values escaped.
std::wstring FormatChromeSummary(const CConfigStore& settings);

}  // namespace vx
