#pragma once
// The default applications plug-in's settings and what follows from them
// without asking the system: the paths of its values, the record of a
// registered client, the program path in a client's command, and the summary
// of a configuration.
//
// Configuration XML (each value in a CDATA section):
//   <plugin><browser><change>1</change><app>Browser name</app></browser>
//   <email><change>1</change><app>Mail client name</app></email>
//   <audio>...</audio><video>...</video></plugin>
// change "1" makes the client of that display name the user's default; the
// audio and video elements are written by the page and never applied.
#include <string>

#include "plugin_sdk/config_store.h"

namespace vx {

inline constexpr wchar_t kBrowserChangePath[] = L"browser/change";
inline constexpr wchar_t kBrowserAppPath[] = L"browser/app";
inline constexpr wchar_t kEmailChangePath[] = L"email/change";
inline constexpr wchar_t kEmailAppPath[] = L"email/app";
inline constexpr wchar_t kAudioChangePath[] = L"audio/change";
inline constexpr wchar_t kAudioAppPath[] = L"audio/app";
inline constexpr wchar_t kVideoChangePath[] = L"video/change";
inline constexpr wchar_t kVideoAppPath[] = L"video/app";

// One client registered under the machine's client keys.
struct CLIENT_INFO {
    std::wstring open_command;       // <client>\shell\open\command
    std::wstring display_name;       // the client key's default value
    std::wstring key_name;           // the client's subkey name, when it comes from a client list
    std::wstring reinstall_command;  // <client>\InstallInfo, value ReinstallCommand
};

// Client display names are the same whatever their letter case.
bool SameClientName(const std::wstring& a, const std::wstring& b);

// The program a command starts: the command up to and with its first ".exe"
// (in any letter case), without the quotes around it; a command without
// ".exe" only loses its surrounding quotes.
std::wstring ExePathFromCommand(const std::wstring& command);

// The HTML summary of the settings in the plug-in's language; client names
// are escaped.
std::wstring FormatDefaultAppSummary(const CConfigStore& settings);

}  // namespace vx
