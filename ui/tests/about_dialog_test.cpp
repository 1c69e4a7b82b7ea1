// The about box: the version as this program's file version, closed by its button.
#include <gtest/gtest.h>
#include <windows.h>

#include "dialogs/about_dlg.h"
#include "modal_dialog_answer.h"
#include "paint_wait.h"
#include "screenshot.h"
#include "ui_test_support.h"

namespace vx {
namespace {

TEST(AboutDialog, ShowsTheFileVersionAndClosesFromItsButton) {
    uitest::ShippedLanguage english(1033);
    CAboutDlg dialog(english.Table());
    testing::ModalDialogAnswer answer(
        [&](win::Window window) {
            HWND page = dialog.Page().Handle();
            EXPECT_EQ(uitest::Text(uitest::First(page, L"h3")), L"Version: 1.2.3.4");
            EXPECT_TRUE(uitest::WaitUntilPainted(window.Handle()));
            testing::SaveScreenshot(window.Handle(), L"about_box.png");
            HELEMENT close = uitest::First(page, L"#cmd_close");
            ASSERT_NE(close, nullptr);
            uitest::Click(page, uitest::Centre(uitest::ElementRect(page, close)));
        },
        IDCANCEL);
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK) << "the page's button closed it";
    answer.Answered();
}

}  // namespace
}  // namespace vx
