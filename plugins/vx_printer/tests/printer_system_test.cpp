// The printer system calls for real, on each platform's interface that Wine
// has: the NT 4 profile entry and the interface of Windows 2000 and later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer_fixture.h"
#include "printer_system.h"

namespace vx {
namespace {

using testing::PrinterFixture;

// Sets only the fields PrinterPlatformOf reads, plus the size field that the version structure
// requires.
OSVERSIONINFOW Version(DWORD platform, DWORD major, DWORD minor) {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    version.dwPlatformId = platform;
    version.dwMajorVersion = major;
    version.dwMinorVersion = minor;
    return version;
}

// The platform id decides first. Any Windows 9x version maps to kWindows9x, NT below major version
// 5 to kNt4, and NT 5 or later to the newer interface. The platform under test must report
// kNt5OrLater.
TEST(PrinterPlatformTest, TheVersionChoosesTheInterface) {
    struct {
        OSVERSIONINFOW version;
        PrinterPlatform platform;
    } const cases[] = {
        {Version(VER_PLATFORM_WIN32_WINDOWS, 4, 0), PrinterPlatform::kWindows9x},
        {Version(VER_PLATFORM_WIN32_WINDOWS, 4, 90), PrinterPlatform::kWindows9x},
        {Version(VER_PLATFORM_WIN32_NT, 3, 51), PrinterPlatform::kNt4},
        {Version(VER_PLATFORM_WIN32_NT, 4, 0), PrinterPlatform::kNt4},
        {Version(VER_PLATFORM_WIN32_NT, 5, 0), PrinterPlatform::kNt5OrLater},
        {Version(VER_PLATFORM_WIN32_NT, 6, 1), PrinterPlatform::kNt5OrLater},
        {Version(VER_PLATFORM_WIN32_NT, 10, 0), PrinterPlatform::kNt5OrLater},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrinterPlatformOf(c.version), c.platform)
            << c.version.dwPlatformId << " " << c.version.dwMajorVersion << "." << c.version.dwMinorVersion;
    EXPECT_EQ(CurrentPrinterPlatform(), PrinterPlatform::kNt5OrLater);
}

// A hidden top-level window that hears the setting changes broadcast to all
// top-level windows.
class SettingChangeListener {
public:
    // From the second test on, RegisterClassW fails because the class already exists, and the
    // window is created from the earlier registration. heard_ is static, so it is cleared here to
    // drop messages kept from an earlier listener.
    SettingChangeListener() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        // Created with no parent and never shown, so broadcasts to all top-level windows still
        // reach it.
        window_ = CreateWindowExW(0, kClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        heard_.clear();
    }
    ~SettingChangeListener() {
        if (window_) DestroyWindow(window_);
    }

    bool Ready() const { return window_ != nullptr; }
    // The lParam of each change heard.
    static const std::vector<LPARAM>& Heard() { return heard_; }

private:
    static constexpr wchar_t kClassName[] = L"VeltrixPrinterTestListener";

    // Records the lParam of each WM_SETTINGCHANGE and passes every message on to the default
    // procedure.
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_SETTINGCHANGE) heard_.push_back(lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // Static because the window procedure receives no pointer to the listener instance.
    static inline std::vector<LPARAM> heard_;
    HWND window_ = nullptr;
};

// Runs each test once per platform interface listed below, each time with fresh printers and a
// fresh listener.
class PrinterSystemTest : public ::testing::TestWithParam<PrinterPlatform> {
protected:
    void SetUp() override {
        ASSERT_TRUE(printers.Ready());
        ASSERT_TRUE(listener.Ready());
    }

    PrinterFixture printers;
    SettingChangeListener listener;
};

// NT tells the windows of the change with no section name.
TEST_P(PrinterSystemTest, SetsAndReadsTheDefaultPrinter) {
    // Heard must hold exactly one notification when MakeDefaultPrinter returns, so the broadcast
    // is sent once and has already been delivered.
    ASSERT_TRUE(MakeDefaultPrinter(printers.Second(), GetParam()));
    EXPECT_EQ(PrinterFixture::Default(), printers.Second());
    EXPECT_EQ(SettingChangeListener::Heard(), std::vector<LPARAM>{0});
    std::wstring name;
    ASSERT_TRUE(GetDefaultPrinterName(name, GetParam()));
    EXPECT_EQ(name, printers.Second());

    // The default is then changed through the system, so the second read shows that
    // GetDefaultPrinterName reads the setting rather than remembering it.
    ASSERT_TRUE(PrinterFixture::SetDefault(printers.First()));
    ASSERT_TRUE(GetDefaultPrinterName(name, GetParam()));
    EXPECT_EQ(name, printers.First());
}

TEST_P(PrinterSystemTest, AnUnknownOrEmptyNameLeavesTheDefault) {
    ASSERT_TRUE(PrinterFixture::SetDefault(printers.First()));
    // Neither failing call may change the default or notify any window.
    EXPECT_FALSE(MakeDefaultPrinter(L"Veltrix No Such Printer", GetParam()));
    EXPECT_FALSE(MakeDefaultPrinter(L"", GetParam()));
    EXPECT_EQ(PrinterFixture::Default(), printers.First());
    EXPECT_TRUE(SettingChangeListener::Heard().empty());
}

TEST_P(PrinterSystemTest, NoDefaultPrinterReadsAsNone) {
    ASSERT_TRUE(PrinterFixture::ClearDefault());
    std::wstring name;
    EXPECT_FALSE(GetDefaultPrinterName(name, GetParam()));
}

// The name generator gives readable test suffixes instead of indices.
INSTANTIATE_TEST_SUITE_P(Platforms, PrinterSystemTest,
                         ::testing::Values(PrinterPlatform::kNt4, PrinterPlatform::kNt5OrLater),
                         [](const ::testing::TestParamInfo<PrinterPlatform>& info) {
                             return info.param == PrinterPlatform::kNt4 ? "Nt4" : "Nt5OrLater";
                         });

// The stale entry must be replaced, not appended to. The fixture printers must come in the order
// they were added, with their details, and only the second marked as the default. share_name is
// empty because the printers are not shared.
TEST(PrinterListTest, ListsThePrintersWithTheirDetailsAndMarksTheDefault) {
    PrinterFixture printers;
    ASSERT_TRUE(printers.Ready());
    ASSERT_TRUE(PrinterFixture::SetDefault(printers.Second()));
    PRINTER_ENTRY stale;
    stale.name = L"stale";
    std::vector<PRINTER_ENTRY> entries{stale};
    ASSERT_TRUE(ListPrinters(entries));
    const PRINTER_ENTRY* first = nullptr;
    const PRINTER_ENTRY* second = nullptr;
    for (const PRINTER_ENTRY& entry : entries) {
        if (entry.name == printers.First()) first = &entry;
        if (entry.name == printers.Second()) second = &entry;
        EXPECT_NE(entry.name, L"stale");
    }
    ASSERT_TRUE(first && second);
    EXPECT_LT(first, second);
    EXPECT_EQ(first->location, PrinterFixture::kFirstLocation);
    EXPECT_EQ(second->location, PrinterFixture::kSecondLocation);
    EXPECT_EQ(first->port, L"FILE:");
    EXPECT_EQ(first->share_name, L"");
    EXPECT_EQ(first->is_default, 0);
    EXPECT_EQ(second->is_default, 1);
}

}  // namespace
}  // namespace vx
