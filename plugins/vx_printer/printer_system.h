#pragma once
// The printers of the system and the user's default printer. Which interface
// reads and sets the default printer depends on the platform: Windows 9x keeps
// it as a printer attribute, NT 4 as the "device" entry of the [windows]
// section of the user's profile, and Windows 2000 and later behind
// GetDefaultPrinterW and SetDefaultPrinterW (looked up at run time, so that the
// library loads on the older systems too).
#include <windows.h>

#include <string>
#include <vector>

#include "printer_settings.h"

namespace vx {

enum class PrinterPlatform { kWindows9x, kNt4, kNt5OrLater };

PrinterPlatform PrinterPlatformOf(const OSVERSIONINFOW& version);
// The platform the library runs on.
PrinterPlatform CurrentPrinterPlatform();

// The local printers and printer connections in the order the system lists
// them, the default printer marked. False when they cannot be listed; true
// also when there are none.
bool ListPrinters(std::vector<PRINTER_ENTRY>& entries);

// The name of the user's default printer; false when there is none or it
// cannot be read.
bool GetDefaultPrinterName(std::wstring& name, PrinterPlatform platform = CurrentPrinterPlatform());

// Makes the printer the user's default printer and tells every top-level
// window that the setting changed; false, and nothing is told, when the
// printer is unknown or the setting cannot be written. An empty name does nothing.
bool MakeDefaultPrinter(const std::wstring& name, PrinterPlatform platform = CurrentPrinterPlatform());

}  // namespace vx
