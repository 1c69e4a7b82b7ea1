// The about box: the version as this program's file version, closed by its button.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "dialogs/about_dlg.h"
#include "modal_dialog_answer.h"
#include "paint_wait.h"
#include "screenshot.h"
#include "ui_probe.h"
#include "ui_test_support.h"
#include "../../version.h"

namespace vx {
namespace {

TEST(AboutDialog, ShowsTheFileVersionAndClosesFromItsButton) {
    // 1033 is the English (United States) locale id; 1049 below is Russian.
    uitest::ShippedLanguage english(1033);
    CAboutDlg dialog(english.Table());
    uitest::WindowThread dialogThread;
    testing::ModalDialogAnswer answer(
        [&](win::Window window) {
            HWND page = dialog.Page().Handle();
            std::wstring heading;
            POINT closeButton{-1, -1};
            // closeButton stays {-1, -1} when no #cmd_close element is found, and the ASSERT below
            // reports that.
            dialogThread.Run([&] {
                heading = uitest::Text(uitest::First(page, L"h3"));
                if (HELEMENT close = uitest::First(page, L"#cmd_close"))
                    closeButton = uitest::Centre(uitest::ElementRect(page, close));
            });
            // The release's "1, 0, 0, 1" as four numbers with points.
            std::wstring version = L"" VX_VERSION_TEXT;
            for (size_t comma; (comma = version.find(L", ")) != std::wstring::npos;) version.replace(comma, 2, L".");
            EXPECT_EQ(heading, L"Version: " + version);
            // Three points mean four numbers, so a version text without ", " separators fails
            // here.
            EXPECT_EQ(std::count(version.begin(), version.end(), L'.'), 3);
            EXPECT_TRUE(uitest::WaitUntilPainted(window.Handle()));
            testing::SaveScreenshot(window.Handle(), L"about_box.png");
            // Checked after the screenshot so the picture is saved even when the button is
            // missing.
            ASSERT_NE(closeButton.x, -1) << "the page has its close button";
            uitest::Click(page, closeButton);
        },
        IDCANCEL);
    // IDOK, not the IDCANCEL given to the answer, shows that the click on the page's button closed
    // the dialog.
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK) << "the page's button closed it";
    answer.Answered();
}

// Every line of the Russian box comes from the language file: Latin letters
// are left only in the program's and its maker's names and in "HTML".
TEST(AboutDialog, TheRussianBoxReadsRussian) {
    uitest::ShippedLanguage russian(1049);
    CAboutDlg dialog(russian.Table());
    uitest::WindowThread dialogThread;
    testing::ModalDialogAnswer answer(
        [&](win::Window window) {
            std::wstring text;
            dialogThread.Run([&] { text = uitest::Text(uitest::First(dialog.Page().Handle(), L"body")); });
            // Every occurrence of each allowed name is erased before the letters are checked.
            for (const wchar_t* name : {L"Veltrix", L"Vorlask", L"HTML"})
                for (size_t at; (at = text.find(name)) != std::wstring::npos;) text.erase(at, wcslen(name));
            // (c | 0x20) folds ASCII capitals onto small letters: 'A' (0x41) becomes 'a' (0x61). A
            // Cyrillic letter such as 0x0410 becomes 0x0430, which lies outside 'a' to 'z'.
            EXPECT_EQ(std::find_if(text.begin(), text.end(), [](wchar_t c) { return (c | 0x20) >= L'a' && (c | 0x20) <= L'z'; }),
                      text.end())
                << "left in English: " << ::testing::PrintToString(text);
            EXPECT_TRUE(uitest::WaitUntilPainted(window.Handle()));
            testing::SaveScreenshot(window.Handle(), L"about_box_ru.png");
        },
        IDCANCEL);
    // Only the answer matters here; the dialog's result is not checked.
    dialog.DoModal(nullptr);
    EXPECT_TRUE(answer.Answered());
}

// Tab puts the keys on Close, which shows them as a frame two pixels deep
// that stands out (3:1) from its face and the page around it.
TEST(AboutDialog, CloseShowsTheFocusAsAFrameThatStandsOut) {
    uitest::ShippedLanguage english(1033);
    CAboutDlg dialog(english.Table());
    uitest::WindowThread dialogThread;
    testing::ModalDialogAnswer answer(
        [&](win::Window window) {
            HWND page = dialog.Page().Handle();
            // The dialog must be in front for the typed Tab keys to reach it.
            SetForegroundWindow(window.Handle());
            auto focused = [&] {
                std::wstring id;
                dialogThread.Run([&] { id = uitest::Attribute(HTMLayoutGetFocusElement(page), "id"); });
                return id;
            };
            // At most four Tabs, each given 50 ms to move the focus before it is read again.
            for (int i = 0; i < 4 && focused() != L"cmd_close"; ++i) {
                testing::TypeChord({VK_TAB});
                Sleep(50);
            }
            ASSERT_EQ(focused(), L"cmd_close");
            EXPECT_TRUE(uitest::WaitUntilPainted(window.Handle()));
            RECT box{};
            dialogThread.Run([&] { box = uitest::ElementRect(page, uitest::First(page, L"#cmd_close")); });
            // The element's rectangle is in page coordinates, but the contrast is measured on the
            // screen DC, so the rectangle is mapped to the screen first.
            MapWindowPoints(page, nullptr, reinterpret_cast<POINT*>(&box), 2);
            HDC screen = GetDC(nullptr);
            EXPECT_GE(uitest::FocusFrameContrast(screen, box), 3.0);
            ReleaseDC(nullptr, screen);
            testing::SaveScreenshot(window.Handle(), L"about_box_focus.png");
        },
        IDCANCEL);
    dialog.DoModal(nullptr);
    EXPECT_TRUE(answer.Answered());
}

}  // namespace
}  // namespace vx
