/*
 * Works from the settings alone: the detected form of the system, the plan for an apply together
 * with its backup, and the summary HTML.
 */
#include "printer_settings.h"

#include <windows.h>

#include "plugin_sdk/plugin_language.h"
#include "plugin_sdk/summary_html.h"

namespace vx {

bool SamePrinterName(const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

void StoreDetectedSettings(CConfigStore& settings, const std::optional<std::wstring>& defaultPrinter) {
    // Reset first, so values from earlier settings never survive a detection.
    settings.Reset();
    if (!defaultPrinter) return;
    settings.SetInt(kSetDefaultEnablePath, 1);
    settings.SetString(kSetDefaultPrinterPath, *defaultPrinter);
}

DefaultPrinterChange PlanDefaultPrinterChange(const CConfigStore& target,
                                              const std::optional<std::wstring>& defaultPrinter) {
    const int enable = target.GetInt(kSetDefaultEnablePath);
    const std::wstring printer = target.GetString(kSetDefaultPrinterPath);

    DefaultPrinterChange change;
    CConfigStore current;
    StoreDetectedSettings(current, defaultPrinter);
    // current holds what detection would store now, so Diff compares the target with the present
    // state of the system.
    if (change.backup.Diff(target, current) == 0) {
        // With no default printer nothing is detected, so nothing differs; a
        // profile that names a printer still makes it the default, and its
        // backup changes nothing when restored.
        if (defaultPrinter || enable == 0 || printer.empty()) return {};
        change.needed = true;
        change.printer = printer;
        change.backup.SetInt(kSetDefaultEnablePath, 0);
        return change;
    }
    // When the change is off, printer stays empty, so an apply only returns the backup.
    if (enable != 0) {
        // A name in other letter case counts as the same printer: default "Office" and target
        // "office" give no change.
        if (defaultPrinter && SamePrinterName(*defaultPrinter, printer)) return {};
        change.printer = printer;
    }
    // A restore sets the earlier printer only when this profile changed it.
    change.backup.SetInt(kSetDefaultEnablePath, enable);
    change.needed = true;
    return change;
}

std::wstring FormatPrinterSummary(const CConfigStore& settings, const std::vector<PRINTER_ENTRY>& printers) {
    // With no installed printer, the summary shows only the no-printer notice, even when the
    // settings name a printer.
    if (printers.empty()) return HtmlNoEntries(Translate(L"NO_DEFAULT_PRINTER"));
    std::wstring html = L"<h2>" + EscapeHtmlText(Translate(L"DEFAULT_PRINTER")) + L": " +
                        EscapeHtmlText(settings.GetString(kSetDefaultPrinterPath)) + L"</h2><br/>";
    html += kHtmlTableStart;
    html += HtmlHeadingRow({Translate(L"PRINTER_NAME"), Translate(L"PRINTER_LOCATION")});
    for (const PRINTER_ENTRY& entry : printers) html += HtmlEntryRow({entry.name, entry.location});
    html += kHtmlTableEnd;
    return html;
}

}  // namespace vx
