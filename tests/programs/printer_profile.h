#pragma once
// The shipped printer plug-in in a program folder, and a profile entry that
// asks it for a default printer that is not installed: a plug-in error that
// any machine reproduces.
#include <string>

#include "built_path.h"

namespace vx::testing {

inline constexpr wchar_t kMissingPrinter[] = L"Veltrix No Such Printer";

inline std::wstring PrinterLibraryPath() { return WindowsPathOfBuilt(VX_PRINTER_DLL); }

// The printer plug-in's entry of a profile's plug-in list.
inline std::wstring MissingPrinterEntry() {
    return std::wstring(L"<plugin><pid>{4D918EC3-47B1-44d6-A142-A0B5D9C64AD6}</pid><enabled>1</enabled>"
                        L"<set_default><enable><![CDATA[1]]></enable><printer><![CDATA[") +
           kMissingPrinter + L"]]></printer></set_default></plugin>";
}

}  // namespace vx::testing
