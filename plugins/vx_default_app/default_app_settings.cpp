/*
 * Helpers that need only the settings: display names compared without regard to letter case, a
 * client's command cut down to its program path, and the two-row HTML summary of the chosen
 * browser and mail client.
 */
#include "default_app_settings.h"

#include <windows.h>

#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"

namespace vx {

bool SameClientName(const std::wstring& a, const std::wstring& b) { return ::lstrcmpiW(a.c_str(), b.c_str()) == 0; }

std::wstring ExePathFromCommand(const std::wstring& command) {
    std::wstring upper = command;
    // Only the upper-cased copy is searched, so ".exe" is found in any case, while the path is cut
    // from the original and keeps its letters; e.g. "\"C:\\App\\B.Exe\" -url" gives C:\App\B.Exe,
    // and a command of quotes alone gives an empty path.
    if (!upper.empty()) ::CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    size_t exe = upper.find(L".EXE");
    std::wstring path = exe == std::wstring::npos ? command : command.substr(0, exe + 4);
    size_t first = path.find_first_not_of(L'"');
    if (first == std::wstring::npos) return {};
    return path.substr(first, path.find_last_not_of(L'"') - first + 1);
}

std::wstring FormatDefaultAppSummary(const CConfigStore& settings) {
    std::wstring html = kHtmlTableStart;
    html += HtmlBoldLabelRow(Translate(L"DEFAULT_BROWSER"), settings.GetString(kBrowserAppPath));
    html += HtmlBoldLabelRow(Translate(L"DEFAULT_EMAIL"), settings.GetString(kEmailAppPath));
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
