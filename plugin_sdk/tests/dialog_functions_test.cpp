// The small dialog helpers: a control's whole text, and the folder browser
// cancelled by the user.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <string>

#include "plugin_sdk/dialog_functions.h"
#include "sdk_test_resources.h"
#include "ui_probe.h"
#include "wtl/dialog_impl.h"

using namespace vx::testing;

namespace {

class Holder : public vx::win::DialogImpl {
public:
    Holder() : DialogImpl(IDD_TAB_HOLDER) {}
};

class Page : public vx::win::DialogImpl {
public:
    Page() : DialogImpl(IDD_TAB_PAGE) {}
};

TEST(DialogFunctions, GetDlgItemStringReadsTheWholeTextOrNothing) {
    // Registers the common control classes before any dialog is created.
    UseCommonControls();
    Holder holder;
    ASSERT_NE(holder.Create(nullptr), nullptr);
    Page page;
    // The page is created as a child of the holder dialog.
    ASSERT_NE(page.Create(holder), nullptr);
    EXPECT_EQ(vx::GetDlgItemString(page, IDC_PAGE_EDIT), L"");
    // Over five thousand characters, some outside ASCII, so the test shows the text is read whole
    // and not cut at some buffer size.
    std::wstring longText(5000, L'x');
    longText += L"\x0416\x00E9 end";
    ::SetDlgItemTextW(page, IDC_PAGE_EDIT, longText.c_str());
    EXPECT_EQ(vx::GetDlgItemString(page, IDC_PAGE_EDIT), longText);
    // A control id that the page lacks reads as an empty string.
    EXPECT_EQ(vx::GetDlgItemString(page, 4242), L"") << "no such control";
    ::DestroyWindow(holder);
    // Lets the messages left by the destroyed windows be handled before the next test.
    PumpMessages();
}

TEST(DialogFunctions, CancellingTheFolderBrowserKeepsTheFolder) {
    // The folder browser needs COM; S_FALSE also counts as success here and needs its matching
    // CoUninitialize.
    HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring folder = L"C:\\kept";
    {
        // Closes the browser, as a user who cancels it would.
        Watchdog cancel(300);
        EXPECT_FALSE(vx::BrowseForFolder(nullptr, folder, L"Choose a folder"));
        EXPECT_TRUE(cancel.Fired()) << "the browser was shown and closed";
    }
    // A cancelled browser leaves the folder that was passed in unchanged.
    EXPECT_EQ(folder, L"C:\\kept");
    PumpMessages();
    if (SUCCEEDED(com)) ::CoUninitialize();
}

}  // namespace
