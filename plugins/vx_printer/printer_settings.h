#pragma once
// The printer plug-in's settings and what follows from them without asking
// the system: the paths of its two values, the record of an installed printer,
// the decision an apply takes and the summary of a configuration.
//
// Configuration XML (each value in a CDATA section):
//   <plugin><set_default><enable>1</enable><printer>name</printer></set_default></plugin>
// enable "1" makes the named printer the user's default printer; "0" or no
// value leaves the default printer alone.
#include <optional>
#include <string>
#include <vector>

#include "plugin_sdk/config_store.h"

namespace vx {

inline constexpr wchar_t kSetDefaultEnablePath[] = L"set_default/enable";
inline constexpr wchar_t kSetDefaultPrinterPath[] = L"set_default/printer";

// One installed printer, as the system lists it.
struct PRINTER_ENTRY {
    std::wstring name;
    std::wstring share_name;
    std::wstring location;
    std::wstring port;
    int is_default = 0;  // 1: the user's default printer
};

// Printer names are compared without regard to letter case.
bool SamePrinterName(const std::wstring& a, const std::wstring& b);

// The settings that describe the system now: the default printer, when there
// is one, with the change enabled; no value at all when there is none.
void StoreDetectedSettings(CConfigStore& settings, const std::optional<std::wstring>& defaultPrinter);

// What applying the target settings does, given the default printer now.
struct DefaultPrinterChange {
    bool needed = false;   // false: nothing is applied and no backup is made
    std::wstring printer;  // the printer to make the default; empty: none
    CConfigStore backup;   // the settings that undo the change
};
DefaultPrinterChange PlanDefaultPrinterChange(const CConfigStore& target,
                                              const std::optional<std::wstring>& defaultPrinter);

// The HTML summary of the settings beside the installed printers, in the
// plug-in's language; every name and location is escaped.
std::wstring FormatPrinterSummary(const CConfigStore& settings, const std::vector<PRINTER_ENTRY>& printers);

}  // namespace vx
