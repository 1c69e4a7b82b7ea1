/*
 * Ties the printer settings to the system. Apply plans the change against the current default
 * printer and makes the chosen printer the default. Detect records the current default, and the
 * summary lists the installed printers beside the settings.
 */
#include "printer_plugin.h"

#include <optional>
#include <string>
#include <vector>

#include "plugin_sdk/apply_result.h"
#include "plugin_sdk/plugin_language.h"
#include "printer_page.h"
#include "printer_settings.h"
#include "printer_system.h"

namespace vx {
namespace {

// nullopt when no default printer can be read; the planning and the detection treat that as there
// being none.
std::optional<std::wstring> DefaultPrinterNow() {
    std::wstring name;
    if (!GetDefaultPrinterName(name)) return std::nullopt;
    return name;
}

}  // namespace

constexpr PluginIdentity kPluginIdentity{
    .pid = L"{4D918EC3-47B1-44d6-A142-A0B5D9C64AD6}",
    .name = L"Printer settings",
    .runsAsSystem = false,
    .order = 500,
    .configOrder = 100,
    .configName = L"Printer",
    .type = kTypeSystem,
    .canApply = true,
    .canDetect = true,
};

CPluginPrinter::CPluginPrinter() : CConfigStorePlugin(kPluginIdentity) {}

std::unique_ptr<CConfigPage> CPluginPrinter::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

// A printer that cannot be made the default (it is not installed, say) is
// named in the result's errors; the backup is returned all the same.
const wchar_t* CPluginPrinter::ApplyConfig(const wchar_t* xml) {
    LoadSettings(xml);
    DefaultPrinterChange change = PlanDefaultPrinterChange(store, DefaultPrinterNow());
    // When no change is needed there is no result at all, not even a backup.
    if (!change.needed) return nullptr;
    std::wstring errors;
    // An empty printer (the change is off) sets nothing and adds no error.
    if (!change.printer.empty() && !MakeDefaultPrinter(change.printer))
        AddApplyMessage(errors, L"PRINTER_NOT_SET", change.printer);
    return BuildApplyResult(errors, L"", change.backup.ToXml());
}

bool CPluginPrinter::DetectCurrentSettings(CConfigStore& settings) {
    // Always succeeds; with no default printer the settings end up empty.
    StoreDetectedSettings(settings, DefaultPrinterNow());
    return true;
}

std::wstring CPluginPrinter::Summary() {
    std::vector<PRINTER_ENTRY> printers;
    ListPrinters(printers);
    return FormatPrinterSummary(store, printers);
}

}  // namespace vx
