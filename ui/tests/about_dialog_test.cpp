// The about box: the version as this program's file version, closed by its button.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "dialogs/about_dlg.h"
#include "modal_dialog_answer.h"
#include "paint_wait.h"
#include "screenshot.h"
#include "ui_test_support.h"
#include "../../version.h"

namespace vx {
namespace {

TEST(AboutDialog, ShowsTheFileVersionAndClosesFromItsButton) {
    uitest::ShippedLanguage english(1033);
    CAboutDlg dialog(english.Table());
    uitest::WindowThread dialogThread;
    testing::ModalDialogAnswer answer(
        [&](win::Window window) {
            HWND page = dialog.Page().Handle();
            std::wstring heading;
            POINT closeButton{-1, -1};
            dialogThread.Run([&] {
                heading = uitest::Text(uitest::First(page, L"h3"));
                if (HELEMENT close = uitest::First(page, L"#cmd_close"))
                    closeButton = uitest::Centre(uitest::ElementRect(page, close));
            });
            // The release's "1, 0, 0, 1" as four numbers with points.
            std::wstring version = L"" VX_VERSION_TEXT;
            for (size_t comma; (comma = version.find(L", ")) != std::wstring::npos;) version.replace(comma, 2, L".");
            EXPECT_EQ(heading, L"Version: " + version);
            EXPECT_EQ(std::count(version.begin(), version.end(), L'.'), 3);
            EXPECT_TRUE(uitest::WaitUntilPainted(window.Handle()));
            testing::SaveScreenshot(window.Handle(), L"about_box.png");
            ASSERT_NE(closeButton.x, -1) << "the page has its close button";
            uitest::Click(page, closeButton);
        },
        IDCANCEL);
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK) << "the page's button closed it";
    answer.Answered();
}

}  // namespace
}  // namespace vx
