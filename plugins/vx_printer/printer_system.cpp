/*
 * Reads and sets the user's default printer and lists the installed printers, with one code path
 * for each of three Windows families. PrinterPlatformOf maps a version record to a family, and the
 * getter and setter dispatch on it; any value not named takes the newest path. On 9x the printer's
 * level-2 record carries a default attribute; on NT 4 the device entry of the windows profile
 * section holds the default; later systems use the spooler functions, looked up at run time. Every
 * successful change is broadcast as WM_SETTINGCHANGE.
 */
#include "printer_system.h"

#include <winspool.h>

#include <string_view>
#include <utility>

#include "os/library_function.h"

namespace vx {
namespace {

// Longest default printer name we read, with its terminator.
constexpr DWORD kMaxNameLength = 1024;
// Longest wait, in milliseconds, for each window to answer the setting-change broadcast.
constexpr UINT kSettingChangeTimeoutMs = 1000;

// An open printer, closed with this object.
class PrinterHandle {
public:
    explicit PrinterHandle(const std::wstring& name) {
        // OpenPrinterW takes a writable string, hence the copy.
        std::wstring writable = name;
        // A failed open leaves the handle null, so the object tests false and the destructor
        // closes nothing.
        if (!OpenPrinterW(writable.data(), &handle_, nullptr)) handle_ = nullptr;
    }
    ~PrinterHandle() {
        if (handle_) ClosePrinter(handle_);
    }
    PrinterHandle(const PrinterHandle&) = delete;
    PrinterHandle& operator=(const PrinterHandle&) = delete;

    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HANDLE handle_ = nullptr;
};

// The spooler's library, loaded for one call and freed after it.
class SpoolerLibrary {
public:
    SpoolerLibrary() : module_(LoadLibraryW(L"winspool.drv")) {}
    ~SpoolerLibrary() {
        if (module_) FreeLibrary(module_);
    }
    SpoolerLibrary(const SpoolerLibrary&) = delete;
    SpoolerLibrary& operator=(const SpoolerLibrary&) = delete;

    // The function, or null when the library or the function is missing.
    template <class Function>
    Function Find(const char* name) const {
        return win::FindFunction<Function>(module_, name);
    }

private:
    HMODULE module_;
};

using GetDefaultPrinterFn = BOOL(WINAPI*)(LPWSTR, LPDWORD);
using SetDefaultPrinterFn = BOOL(WINAPI*)(LPCWSTR);

std::wstring TextOrEmpty(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

// The level-2 record of an open printer in a zero-filled buffer; empty when
// it cannot be read.
std::vector<BYTE> ReadPrinterRecord(HANDLE printer) {
    DWORD needed = 0;
    // The first call only asks for the size; needed stays 0 when the printer cannot be read.
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0) return {};
    std::vector<BYTE> record(needed);
    if (!GetPrinterW(printer, 2, record.data(), needed, &needed)) return {};
    return record;
}

void BroadcastSettingChange(const wchar_t* section) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(section), SMTO_NORMAL,
                        kSettingChangeTimeoutMs, &ignored);
}

bool GetDefaultPrinterName9x(std::wstring& name) {
    DWORD needed = 0;
    DWORD count = 0;
    // Sizing call: any failure other than a too-small buffer means no default can be read.
    if (!EnumPrintersW(PRINTER_ENUM_DEFAULT, nullptr, 2, nullptr, 0, &needed, &count) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    if (needed == 0) return false;
    std::vector<BYTE> records(needed);
    if (!EnumPrintersW(PRINTER_ENUM_DEFAULT, nullptr, 2, records.data(), needed, &needed, &count) || count == 0)
        return false;
    const auto* first = reinterpret_cast<const PRINTER_INFO_2W*>(records.data());
    std::wstring found = TextOrEmpty(first->pPrinterName);
    // Names of kMaxNameLength characters or more are refused, the same limit the other paths read
    // with.
    if (found.empty() || found.size() >= kMaxNameLength) return false;
    name = std::move(found);
    return true;
}

// The printer name is the first field of "name,driver,port"; leading commas
// are skipped.
bool GetDefaultPrinterNameNt4(std::wstring& name) {
    wchar_t device[kMaxNameLength] = {};
    // With no entry the default ",,," is read, which holds only commas and gives false.
    // "Office,Drv,Ne00:" gives "Office"; a value with no comma after the name is taken whole.
    GetProfileStringW(L"windows", L"device", L",,,", device, kMaxNameLength);
    std::wstring_view text(device);
    size_t start = text.find_first_not_of(L',');
    if (start == std::wstring_view::npos) return false;
    name.assign(text.substr(start, text.find(L',', start) - start));
    return true;
}

bool GetDefaultPrinterNameNt5(std::wstring& name) {
    SpoolerLibrary spooler;
    // Looked up at run time, so this only returns false where the spooler lacks the function.
    auto getDefaultPrinter = spooler.Find<GetDefaultPrinterFn>("GetDefaultPrinterW");
    if (!getDefaultPrinter) return false;
    wchar_t buffer[kMaxNameLength] = {};
    DWORD size = kMaxNameLength;
    // A name that does not fit the buffer makes the call fail, and false is returned.
    if (!getDefaultPrinter(buffer, &size)) return false;
    name = buffer;
    return true;
}

bool MakeDefaultPrinter9x(const std::wstring& name) {
    PrinterHandle printer(name);
    if (!printer) return false;
    std::vector<BYTE> record = ReadPrinterRecord(printer.Get());
    if (record.empty()) return false;
    // Marks the record as the default and writes it back whole; only this path broadcasts with the
    // windows section named.
    reinterpret_cast<PRINTER_INFO_2W*>(record.data())->Attributes |= PRINTER_ATTRIBUTE_DEFAULT;
    if (!SetPrinterW(printer.Get(), 2, record.data(), 0)) return false;
    BroadcastSettingChange(L"windows");
    return true;
}

bool MakeDefaultPrinterNt4(const std::wstring& name) {
    PrinterHandle printer(name);
    if (!printer) return false;
    std::vector<BYTE> record = ReadPrinterRecord(printer.Get());
    if (record.empty()) return false;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(record.data());
    std::wstring driver = TextOrEmpty(info->pDriverName);
    std::wstring port = TextOrEmpty(info->pPortName);
    // The device entry needs all three fields, so a printer lacking its driver or port is refused
    // before anything is written; for example "Office,Drv,LPT1:".
    if (driver.empty() || port.empty()) return false;
    std::wstring device = name + L',' + driver + L',' + port;
    if (!WriteProfileStringW(L"windows", L"device", device.c_str())) return false;
    BroadcastSettingChange(nullptr);
    return true;
}

bool MakeDefaultPrinterNt5(const std::wstring& name) {
    SpoolerLibrary spooler;
    auto setDefaultPrinter = spooler.Find<SetDefaultPrinterFn>("SetDefaultPrinterW");
    if (!setDefaultPrinter || !setDefaultPrinter(name.c_str())) return false;
    BroadcastSettingChange(nullptr);
    return true;
}

}  // namespace

PrinterPlatform PrinterPlatformOf(const OSVERSIONINFOW& version) {
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return PrinterPlatform::kWindows9x;
    // NT 4.0 (major 4) maps to kNt4, and major 5 or 6 maps to kNt5OrLater. A platform id that is
    // neither also maps to kNt5OrLater.
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion <= 4) return PrinterPlatform::kNt4;
    return PrinterPlatform::kNt5OrLater;
}

PrinterPlatform CurrentPrinterPlatform() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    // If the version cannot be read, the newest path is assumed.
    if (!GetVersionExW(&version)) return PrinterPlatform::kNt5OrLater;
    return PrinterPlatformOf(version);
}

bool ListPrinters(std::vector<PRINTER_ENTRY>& entries) {
    entries.clear();
    constexpr DWORD kFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    // Sizing call with its return ignored; the buffer is needed plus 4 bytes, while needed is
    // passed as its size.
    EnumPrintersW(kFlags, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> records(needed + 4);
    // A failed listing returns false with entries already cleared.
    if (!EnumPrintersW(kFlags, nullptr, 2, records.data(), needed, &needed, &count)) return false;

    std::wstring defaultName;
    // The default is read once; when it cannot be read, no entry is flagged.
    if (!GetDefaultPrinterName(defaultName)) defaultName.clear();
    const auto* infos = reinterpret_cast<const PRINTER_INFO_2W*>(records.data());
    for (DWORD i = 0; i < count; ++i) {
        PRINTER_ENTRY entry;
        entry.name = TextOrEmpty(infos[i].pPrinterName);
        entry.share_name = TextOrEmpty(infos[i].pShareName);
        entry.location = TextOrEmpty(infos[i].pLocation);
        entry.port = TextOrEmpty(infos[i].pPortName);
        // The names are compared without regard to letter case, so every printer matching the
        // default's name is flagged.
        entry.is_default = !defaultName.empty() && SamePrinterName(entry.name, defaultName) ? 1 : 0;
        entries.push_back(std::move(entry));
    }
    return true;
}

bool GetDefaultPrinterName(std::wstring& name, PrinterPlatform platform) {
    switch (platform) {
    case PrinterPlatform::kWindows9x: return GetDefaultPrinterName9x(name);
    case PrinterPlatform::kNt4: return GetDefaultPrinterNameNt4(name);
    case PrinterPlatform::kNt5OrLater: break;
    }
    return GetDefaultPrinterNameNt5(name);
}

bool MakeDefaultPrinter(const std::wstring& name, PrinterPlatform platform) {
    // An empty name fails before any platform call.
    if (name.empty()) return false;
    switch (platform) {
    case PrinterPlatform::kWindows9x: return MakeDefaultPrinter9x(name);
    case PrinterPlatform::kNt4: return MakeDefaultPrinterNt4(name);
    case PrinterPlatform::kNt5OrLater: break;
    }
    return MakeDefaultPrinterNt5(name);
}

}  // namespace vx
