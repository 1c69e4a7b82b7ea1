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

std::optional<std::wstring> DefaultPrinterNow() {
    std::wstring name;
    if (!GetDefaultPrinterName(name)) return std::nullopt;
    return name;
}

}  // namespace

CPluginPrinter::CPluginPrinter() {
    pid = L"{4D918EC3-47B1-44d6-A142-A0B5D9C64AD6}";
    name = L"Printer settings";
    run_as = 0;
    order = 500;
    config_order = 100;
    config_name = L"Printer";
    type = kTypeSystem;
    can_apply = 1;
    can_detect = 1;
}

std::unique_ptr<CConfigPage> CPluginPrinter::NewPage() { return std::make_unique<CPluginConfigPage>(store); }

// A printer that cannot be made the default (it is not installed, say) is
// named in the result's errors; the backup is returned all the same.
const wchar_t* CPluginPrinter::ApplyConfig(const wchar_t* xml) {
    LoadSettings(xml);
    DefaultPrinterChange change = PlanDefaultPrinterChange(store, DefaultPrinterNow());
    if (!change.needed) return nullptr;
    std::wstring errors;
    if (!change.printer.empty() && !MakeDefaultPrinter(change.printer))
        AddApplyMessage(errors, L"PRINTER_NOT_SET", change.printer);
    return BuildApplyResult(errors, L"", change.backup.ToXml());
}

const wchar_t* CPluginPrinter::DetectConfig() {
    StoreDetectedSettings(store, DefaultPrinterNow());
    return SetDetectResult(L"", L"", store.ToXml());
}

const wchar_t* CPluginPrinter::GetConfigInfo(DWORD languageId, HMODULE module, const wchar_t* xml) {
    InitLanguage(module, languageId);
    LoadSettings(xml);
    std::vector<PRINTER_ENTRY> printers;
    ListPrinters(printers);
    return SetInfoHtml(FormatPrinterSummary(store, printers));
}

}  // namespace vx
