#pragma once
// The Opera plug-in's settings and how they map to the browser's preference
// file, without touching any file: what an ini model says in the settings'
// terms (detect), how target settings change an ini model (apply), and the
// summary of a configuration.
//
// Configuration XML (each value in a CDATA section; flags "0"/"1", a flag
// counting as set whenever its number is not 0):
//   <plugin>
//     <general><profiles_path/><home_page/><set_home_page/></general>
//     <proxy>
//       <http><enable/><server/><port/></http>  and the same for https, ftp, gopher, wais
//       <use_for_local/>                             the proxy also for local names
//       <exceptions><enable/><list/></exceptions>    addresses separated by ';' or line breaks
//       <script><enable/><url/></script>             automatic proxy configuration
//     </proxy>
//   </plugin>
//
// In the file ("[Proxy]" unless said otherwise):
//   general/home_page           "Home URL" of "[User Prefs]", written only while set_home_page is set
//   proxy/P/enable              "Use HTTP", "Use HTTPS", "Use FTP", "Use GOPHER", "Use WAIS": 1 or 0
//   proxy/P/server, port        "HTTP server", ...: "server:port", "server" without a port, empty without a server
//   proxy/use_for_local         "Use Proxy On Local Names Check"
//   proxy/exceptions/enable     "No Proxy Servers Check"
//   proxy/exceptions/list       "No Proxy Servers", the entries joined by ';'
//   proxy/script/enable         "Use Automatic Proxy Configuration"
//   proxy/script/url            "Automatic Proxy Configuration URL"
#include <string>
#include <string_view>
#include <vector>

#include "browser_paths.h"
#include "plugin_sdk/config_store.h"
#include "opera_ini.h"
#include "opera_restore.h"

namespace vx {

// The settings of one protocol and its names in the file.
struct OperaProtocol {
    const wchar_t* enable;
    const wchar_t* server;
    const wchar_t* port;
    const wchar_t* useKey;     // "Use HTTP"
    const wchar_t* serverKey;  // "HTTP server"
};

// HTTP, HTTPS, FTP, Gopher and WAIS, in this order.
extern const OperaProtocol kOperaProtocols[5];

// Besides those of the shared pages (browser_paths.h):
inline constexpr wchar_t kProxyUseForLocal[] = L"proxy/use_for_local";
inline constexpr wchar_t kProxyScriptEnable[] = L"proxy/script/enable";
inline constexpr wchar_t kProxyScriptUrl[] = L"proxy/script/url";

// Fills the store (reset first) with what the file says: the folder, the home
// page (set_home_page 1 only when there is one), each protocol's flag (set
// only by exactly 1), server and port (neither for an empty or missing value;
// the server is the text before the first ':', the port the text after it),
// the other flags (set only by exactly 1), the exception list and the script
// address (both empty when missing).
void StoreDetectedSettings(CConfigStore& store, const std::wstring& profileFolder, const CIniFile& ini);

// Writes every mapped key of the target settings into the model: a key that is
// there changes its value in place, a missing one is added at the end of its
// section, and a section the file lacks is added at the end of the file. A
// value holding control characters is not written (the key stays as it was).
void ApplySettingsToIni(const CConfigStore& target, CIniFile& ini);
// The keys ApplySettingsToIni may write, with their sections.
std::vector<IniKey> AppliedIniKeys();

// The exception list as the page keeps it (entries separated by ';' or line
// breaks) as one line of the file: the entries joined by ';', empty ones left out.
std::wstring ExceptionsToIni(std::wstring_view list);

// The HTML summary of the settings in the plug-in's language, values escaped.
std::wstring FormatOperaSummary(const CConfigStore& settings);

}  // namespace vx
