#pragma once
// Two real printers for a test: Wine's PostScript driver with a small PPD, on
// the FILE: port, named after this process so that they are the test's own.
// The fixture keeps the user's default printer as it found it and removes
// the printers and their driver when it goes away.
#include <optional>
#include <string>

#include "temp_dir.h"

namespace vx::testing {

class PrinterFixture {
public:
    PrinterFixture();
    ~PrinterFixture();
    PrinterFixture(const PrinterFixture&) = delete;
    PrinterFixture& operator=(const PrinterFixture&) = delete;

    // True when the driver and both printers were added.
    bool Ready() const { return ready_; }

    // The printers' names and locations; the second name and both locations
    // hold characters that HTML must escape.
    const std::wstring& First() const { return first_; }
    const std::wstring& Second() const { return second_; }
    static constexpr wchar_t kFirstLocation[] = L"Room <1>";
    static constexpr wchar_t kSecondLocation[] = L"Hall \"East\" & West";

    // The user's default printer, read and set the system's way; no default
    // printer at all after ClearDefault.
    static std::optional<std::wstring> Default();
    static bool SetDefault(const std::wstring& name);
    static bool ClearDefault();

private:
    bool AddTestDriver();
    bool AddTestPrinter(const std::wstring& name, const wchar_t* location);

    TempDir folder_;
    std::wstring driver_;
    std::wstring first_;
    std::wstring second_;
    std::optional<std::wstring> savedDevice_;
    bool ready_ = false;
};

}  // namespace vx::testing
