/*
 * Sets up two real printers for a test and undoes them afterwards. The constructor writes a small
 * PPD into the fixture's temporary folder and registers a driver built on Wine's PostScript driver
 * with it. It then adds both printers on that driver and records whether all of this worked in
 * ready_. The user's profile "device" entry is captured before anything changes and written back
 * by the destructor. The static helpers read, set and clear the default printer through the
 * system's own interfaces, independent of the plug-in code under test.
 */
#include "printer_fixture.h"

#include <windows.h>
#include <winspool.h>

#include "os/reg_key.h"

namespace vx::testing {
namespace {

// A minimal PostScript printer description; AddTestDriver writes it out as the driver's data file.
constexpr char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n"
    "*ModelName: \"Veltrix Test\"\n"
    "*NickName: \"Veltrix Test\"\n"
    "*LanguageLevel: \"2\"\n"
    "*ColorDevice: False\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4: \"\"\n"
    "*DefaultResolution: 300dpi\n";
constexpr wchar_t kPostScriptDriver[] = L"C:\\windows\\system32\\wineps.drv";

// The [windows] "device" entry of the user's profile, where the system keeps
// the default printer as "name,driver,port"; none when it is not set. The
// entry lives in the registry, which is where it is removed.
constexpr wchar_t kWindowsKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
constexpr wchar_t kDeviceValue[] = L"Device";

// GetProfileStringW yields the empty default when the entry is missing, which becomes nullopt; an
// entry longer than the 1024-character buffer comes back truncated.
std::optional<std::wstring> ReadDevice() {
    wchar_t device[1024] = {};
    GetProfileStringW(L"windows", L"device", L"", device, 1024);
    if (device[0] == L'\0') return std::nullopt;
    return std::wstring(device);
}

// OpenPrinterW takes a non-const name, so a copy is passed. A printer that cannot be opened, such
// as one that was never added, is skipped without error.
void DeletePrinterNamed(const std::wstring& name) {
    std::wstring writable = name;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(writable.data(), &printer, nullptr)) return;
    DeletePrinter(printer);
    ClosePrinter(printer);
}

}  // namespace

// Each name carries the process id so that test processes running at once do not collide. The
// saved default is read in the initializer list, before any printer exists.
PrinterFixture::PrinterFixture()
    : driver_(L"Veltrix Test Driver " + std::to_wstring(GetCurrentProcessId())),
      first_(L"Veltrix Test A " + std::to_wstring(GetCurrentProcessId())),
      second_(L"Veltrix Test B & Co " + std::to_wstring(GetCurrentProcessId())),
      savedDevice_(ReadDevice()) {
    // The driver must exist before either printer can name it; && stops at the first failure and
    // leaves ready_ false.
    ready_ = AddTestDriver() && AddTestPrinter(first_, kFirstLocation) && AddTestPrinter(second_, kSecondLocation);
}

// The printers are deleted before their driver, since the spooler refuses to delete a driver that
// a printer still uses.
PrinterFixture::~PrinterFixture() {
    DeletePrinterNamed(first_);
    DeletePrinterNamed(second_);
    DeletePrinterDriverW(nullptr, nullptr, driver_.data());
    // Deleting the default printer makes another one the default: the saved
    // entry is put back only now.
    if (savedDevice_)
        WriteProfileStringW(L"windows", L"device", savedDevice_->c_str());
    else
        ClearDefault();
}

// The driver file and the config file both point to the same Wine driver, and the PPD is the data
// file. APD_COPY_NEW_FILES lets the spooler copy the files into its driver directory.
bool PrinterFixture::AddTestDriver() {
    std::wstring ppd = folder_.File(L"veltrix-test.ppd");
    if (!WriteBytes(ppd, kPpd)) return false;
    std::wstring driverPath = kPostScriptDriver;
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = driver_.data();
    driver.pDriverPath = driverPath.data();
    driver.pConfigFile = driverPath.data();
    driver.pDataFile = ppd.data();
    return AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES) != FALSE;
}

// Every string is copied into a local because PRINTER_INFO_2W holds non-const pointers. The handle
// AddPrinterW returns is closed at once, since only the printer's existence is needed.
bool PrinterFixture::AddTestPrinter(const std::wstring& name, const wchar_t* location) {
    std::wstring printerName = name;
    std::wstring port = L"FILE:";
    std::wstring processor = L"WinPrint";
    std::wstring dataType = L"RAW";
    std::wstring where = location;
    PRINTER_INFO_2W info{};
    info.pPrinterName = printerName.data();
    info.pPortName = port.data();
    info.pDriverName = driver_.data();
    info.pPrintProcessor = processor.data();
    info.pDatatype = dataType.data();
    info.pLocation = where.data();
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer) return false;
    ClosePrinter(printer);
    return true;
}

// Reads the default through the Windows 2000 interface. A failure, such as no default or a name
// longer than 1024 characters, gives nullopt.
std::optional<std::wstring> PrinterFixture::Default() {
    wchar_t name[1024] = {};
    DWORD size = 1024;
    if (!GetDefaultPrinterW(name, &size)) return std::nullopt;
    return std::wstring(name);
}

bool PrinterFixture::SetDefault(const std::wstring& name) { return SetDefaultPrinterW(name.c_str()) != FALSE; }

// Deletes the Device value under HKCU directly. A value that is already absent counts as cleared,
// so two calls in a row both succeed.
bool PrinterFixture::ClearDefault() {
    win::RegKey key;
    if (key.Open(HKEY_CURRENT_USER, kWindowsKey, KEY_SET_VALUE) != ERROR_SUCCESS) return false;
    LSTATUS status = key.DeleteValue(kDeviceValue);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace vx::testing
