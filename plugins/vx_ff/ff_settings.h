#pragma once
// The Firefox plug-in's settings and how they map to the preferences of
// prefs.js, without touching any file: what a preference list says in the
// settings' terms (detect), how target settings change a preference list
// (apply), and the summary of a configuration.
//
// Configuration XML (each value in a CDATA section):
//   <plugin>
//     <general><profiles_path/><home_page/><set_home_page/></general>
//     <connection><type/></connection>            0 direct, 1 manual, 2 script URL, 4 auto-detect
//     <proxy>
//       <http><server/><port/></http>  and the same for https, ftp, socks, gopher
//       <use_same/>                                 the HTTP proxy for every protocol
//       <exceptions><enable/><list/></exceptions>   addresses separated by ';' or line breaks
//       <configuration_script/>
//     </proxy>
//   </plugin>
#include <string>
#include <string_view>
#include <vector>

#include "browser_paths.h"
#include "plugin_sdk/config_store.h"
#include "ff_prefs.h"

namespace vx {

// Besides those of the shared pages (browser_paths.h):
inline constexpr wchar_t kFfConnectionType[] = L"connection/type";
inline constexpr wchar_t kFfConfigurationScript[] = L"proxy/configuration_script";

// The preference file in a profile folder.
std::wstring PrefsFileIn(const std::wstring& profileFolder);

// Fills the store (reset first) with what the preferences say: the folder,
// the connection type, the proxies of every protocol (an empty text for a
// missing one), the exception list with ';' between the entries, the script
// address, and the home page: "about:blank" when the browser starts on a blank
// page, else the home page preference when there is one (set_home_page 1 in
// both cases, else 0 with an empty home page).
void StoreDetectedSettings(CConfigStore& store, const std::wstring& profileFolder, const PrefList& prefs);

// Changes the preferences to what the target settings say, in this order:
// the connection type, the shared-proxy flag, the server and port of http, ftp,
// ssl, socks and gopher (removed when empty; a port that is not 1-65535 is
// removed too), the exception list, the script address and, when set_home_page
// is on, the home page: "about:blank" (in any letter case) or an empty one as
// a blank start page, any other as the home page the browser starts with.
// Values a preference cannot hold (line breaks) leave that preference as it
// was.
void ApplySettingsToPrefs(const CConfigStore& target, PrefList& prefs);
// The preferences ApplySettingsToPrefs may set or remove.
std::vector<std::wstring> AppliedPrefNames();

// The exception list as the page keeps it (entries separated by ';' or line
// breaks) and as the preference holds it (separated by ',', without spaces).
std::wstring ExceptionsToPref(std::wstring_view list);
std::wstring ExceptionsFromPref(std::wstring_view pref);

// The HTML summary of the settings in the plug-in's language, values escaped.
std::wstring FormatFirefoxSummary(const CConfigStore& settings);

}  // namespace vx
