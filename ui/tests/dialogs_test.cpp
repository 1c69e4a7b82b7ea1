// The group dialog and the profile dialog's general page, run as a user
// would: typed into, pressed, and their file dialog answered.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "dialogs/config_general_page.h"
#include "dialogs/fitted_message.h"
#include "dialogs/group_dlg.h"
#include "dialogs/icon_path.h"
#include "engine/folders.h"
#include "engine/language_table.h"
#include "modal_dialog_answer.h"
#include "resources/ui_resources.h"
#include "screenshot.h"
#include "temp_dir.h"
#include "ui_test_support.h"
#include "wtl/window_impl.h"

namespace vx {
namespace {

using testing::ModalDialogAnswer;

// Each case gives a chosen path and what must be stored. A path under the folder, matched without
// regard to letter case, loses the folder prefix but keeps the case of the rest
// ("Icons\\Home.png"). A sibling folder whose name only begins the same ("Veltrix Extra"), another
// drive or a UNC path stays whole.
TEST(IconPath, InsideTheProgramFolderIsStoredRelative) {
    const std::wstring folder = L"C:\\Program Files\\Veltrix\\";
    struct Case {
        const wchar_t* chosen;
        const wchar_t* stored;
    } cases[] = {
        {L"C:\\Program Files\\Veltrix\\icons\\home.png", L"icons\\home.png"},
        {L"c:\\PROGRAM FILES\\veltrix\\Icons\\Home.png", L"Icons\\Home.png"},
        {L"C:\\Program Files\\Veltrix Extra\\home.png", L"C:\\Program Files\\Veltrix Extra\\home.png"},
        {L"D:\\pictures\\home.png", L"D:\\pictures\\home.png"},
        {L"\\\\server\\share\\home.png", L"\\\\server\\share\\home.png"},
    };
    // The chosen path is streamed into the failure message, so a failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(MakeIconPathRelative(c.chosen, folder), c.stored) << c.chosen;
}

// Only a relative name is joined to the folder. A UNC path, a drive path and an empty string come
// back unchanged, so an empty icon is not turned into the folder itself.
TEST(IconPath, OnlyRelativePathsAreResolvedUnderTheProgramFolder) {
    const std::wstring folder = L"C:\\Program Files\\Veltrix\\";
    EXPECT_EQ(ResolveIconPath(L"icons\\home.png", folder), folder + L"icons\\home.png");
    EXPECT_EQ(ResolveIconPath(L"\\\\server\\share\\home.png", folder), L"\\\\server\\share\\home.png");
    EXPECT_EQ(ResolveIconPath(L"D:\\home.png", folder), L"D:\\home.png");
    EXPECT_EQ(ResolveIconPath(L"", folder), L"");
}

// The callback clears the name, presses OK and expects a message box over the dialog. After that
// box is dismissed it types three blanks, which reach the dialog only if the refusal left it open.
// The answer then ends the dialog with IDOK, the value DoModal must return.
TEST(GroupDialog, AnEmptyNameIsRefusedAndTheDialogStaysOpen) {
    CLanguageTable language;
    CGroupDlg dialog(language);
    dialog.name = L"Old";
    bool refused = false;
    ModalDialogAnswer answer([&](win::Window window) {
        EXPECT_EQ(window.Item(IDC_GROUP_NAME).Text(), L"Old");
        window.Item(IDC_GROUP_NAME).SetText(L"");
        // OpenDialogOver presses IDOK on the dialog and returns the window that opened above it.
        // An empty Window means no message appeared, and its bool conversion leaves refused false.
        win::Window message = testing::OpenDialogOver(window, IDOK);
        refused = static_cast<bool>(message);
        if (message) testing::ClickDialogButton(message, IDOK);
        window.Item(IDC_GROUP_NAME).SetText(L"   ");
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_TRUE(answer.Answered());
    EXPECT_TRUE(refused) << "a message said the name is missing";
    // Only an empty name is refused; blanks are kept as typed, not trimmed.
    EXPECT_EQ(dialog.name, L"   ") << "a name of blanks is a name";
}

// A message box fits the screen's height too: a text of more lines than it
// holds (300 lines of CJK text, each wider than the box may grow, made a box
// taller than the screen, its caption and OK above and below it) is cut, and
// says so with an ellipsis; the box, its caption and OK lie within the work
// area. A text that fits is shown whole.
TEST(FittedMessage, ABoxOfATallTextStaysWithinTheWorkArea) {
    const auto lines = [](const std::wstring& line, int count) {
        std::wstring text;
        for (int i = 0; i < count; ++i) text += line + L" " + std::to_wstring(i) + L"\r\n";
        return text;
    };
    const struct {
        const char* label;
        std::wstring text;
        bool cut;
        const wchar_t* picture;
    } cases[] = {
        {"300 lines of CJK text", lines(std::wstring(60, L'\x6F22'), 300), true, L"fitted_message_cjk.png"},
        {"300 lines of Russian text", lines(L"Файл не прочитан, он оставлен как есть", 300), true,
         L"fitted_message_ru.png"},
        {"a few lines", lines(L"Short line", 3), false, L"fitted_message_short.png"},
    };
    // The work area is the screen without the taskbar; every edge of the box and of its OK button
    // is checked against it.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RECT box{}, ok{};
        std::wstring said;
        // Runs while the box is shown. It records the box and OK rectangles in screen coordinates
        // and the text of item 0xFFFF, which is compared with the text given, then saves a picture
        // of the box.
        ModalDialogAnswer answer([&](win::Window shown) {
            GetWindowRect(shown.Handle(), &box);
            GetWindowRect(GetDlgItem(shown.Handle(), IDOK), &ok);
            said = shown.Item(0xFFFF).Text();
            EXPECT_TRUE(uitest::SavePaintedPicture(shown.Handle(), c.picture));
        });
        EXPECT_EQ(ShowFittedMessage(nullptr, c.text, L"Veltrix", MB_OK | MB_ICONWARNING), IDOK);
        ASSERT_TRUE(answer.Answered());
        EXPECT_GE(box.top, work.top) << "the caption: box " << box.top << ".." << box.bottom;
        EXPECT_LE(box.bottom, work.bottom) << "box " << box.top << ".." << box.bottom;
        EXPECT_GE(box.left, work.left);
        EXPECT_LE(box.right, work.right);
        // A missing OK button would leave ok all zeros, which can pass the edge checks below; a
        // positive height proves the button was found.
        EXPECT_GT(ok.bottom, ok.top);
        EXPECT_GE(ok.top, work.top);
        EXPECT_LE(ok.bottom, work.bottom) << "OK " << ok.top << ".." << ok.bottom;
        if (c.cut) {
            // A cut text ends in CRLF and one ellipsis character, its last three characters.
            EXPECT_EQ(said.substr(said.size() - 3), L"\r\n\x2026") << "it says the rest was cut";
            EXPECT_EQ(said.find(L" 299"), std::wstring::npos);
            EXPECT_NE(said.find(L" 10\r\n"), std::wstring::npos) << "the lines that fit are shown whole";
        } else {
            // A text that fits is shown exactly, with no ellipsis added.
            EXPECT_EQ(said, c.text);
        }
    }
}

// A top-level window that holds the page as its child.
class PageHost : public win::WindowImpl {
protected:
    // COLOR_BTNFACE + 1 is the Win32 way to name a system colour as a class brush, so the area
    // around the page is painted in the dialog face colour in the screenshot.
    win::WindowClass GetWindowClass() const override {
        return win::WindowClass{L"VxGeneralPageHost", nullptr, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
    }
};

// Each test gets a visible top-level host with the general page created as its child, bound to
// profile_ so the controls start from its values.
class GeneralPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RECT rect{50, 50, 600, 400};
        ASSERT_NE(host_.Create(nullptr, rect, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, L"General page"), nullptr);
        profile_.name = L"Office";
        profile_.description = L"Wired network";
        profile_.icon = L"icons\\office.png";
        // SetProfile comes before Create, and the first test finds "Office" in the name control
        // right after SetUp.
        page_.SetProfile(&profile_);
        ASSERT_NE(page_.Create(host_.Handle()), nullptr);
        ShowWindow(page_.Handle(), SW_SHOW);
    }
    // Controls are looked up on the page window, not on the host.
    HWND Item(int id) const { return GetDlgItem(page_.Handle(), id); }

    // Members are built in declaration order, so language_ exists before page_ takes it in its
    // initializer; moving page_ above it would hand over an unbuilt table.
    CLanguageTable language_;
    PageHost host_;
    PROFILE_PARAMS profile_;
    CConfigGeneralPage page_{language_};
};

TEST_F(GeneralPageTest, TheHotKeyIsStoredAsTheControlReportsIt) {
    EXPECT_EQ(win::Window(Item(IDC_PROFILE_NAME)).Text(), L"Office");
    // HKM_SETHOTKEY takes the virtual key in the low byte and the HOTKEYF_ flags in the high byte.
    // The page is expected to store those two bytes unchanged in hotkey_key and hotkey_mod.
    SendMessageW(Item(IDC_PROFILE_HOTKEY), HKM_SETHOTKEY,
                 MAKEWORD(VK_F5, HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
    SetWindowTextW(Item(IDC_PROFILE_NAME), L"Office 2");
    // WM_COMMAND with IDOK makes the page save its controls into profile_, the edited name as well
    // as the hot key.
    SendMessageW(page_.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(profile_.name, L"Office 2");
    EXPECT_EQ(profile_.hotkey_key, VK_F5);
    EXPECT_EQ(profile_.hotkey_mod, HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT);
    // Repaints the host and its children at once, so the screenshot shows the values just set.
    RedrawWindow(host_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testing::SaveScreenshot(host_.Handle(), L"profile_general_page.png");

    // An empty hot key, saved with DoDataExchange(true) and without OK, stores 0 for both key and
    // modifiers.
    SendMessageW(Item(IDC_PROFILE_HOTKEY), HKM_SETHOTKEY, 0, 0);
    page_.DoDataExchange(true);
    EXPECT_EQ(profile_.hotkey_key, 0);
    EXPECT_EQ(profile_.hotkey_mod, 0);
}

TEST_F(GeneralPageTest, BrowseStoresAPictureInsideTheProgramFolderRelative) {
    // The program folder of this test is the build folder; the name is typed
    // with other letter case, as the file dialog may give it back.
    const std::wstring folder = GetProgramFolder();
    // The folder may already exist, so the result of CreateDirectoryW is not checked; the file
    // write is.
    CreateDirectoryW((folder + L"icons").c_str(), nullptr);
    ASSERT_TRUE(testing::WriteBytes(folder + L"icons\\home.png", "png"));
    std::wstring typed = folder + L"ICONS\\home.png";
    // Uppercases only the first three characters, the drive letter, colon and backslash of a drive
    // path, so typed can differ in case from the folder there as well as in "ICONS".
    CharUpperBuffW(typed.data(), 3);

    SetWindowTextW(Item(IDC_PROFILE_DESCRIPTION), L"typed before browsing");
    // Types the whole path into the file dialog's name box; the answer then accepts it.
    ModalDialogAnswer chosen([&](win::Window dialog) { dialog.Item(testing::kFileNameBox).SetText(typed); });
    SendMessageW(page_.Handle(), WM_COMMAND, IDC_PROFILE_ICON_BROWSE, 0);
    ASSERT_TRUE(chosen.Answered());
    // The folder prefix is removed, but the rest keeps the case it was typed in.
    EXPECT_EQ(profile_.icon, L"ICONS\\home.png");
    EXPECT_EQ(win::Window(Item(IDC_PROFILE_ICON)).Text(), L"ICONS\\home.png");

    // This answer closes the file dialog with IDCANCEL.
    ModalDialogAnswer cancelled([](win::Window) {}, IDCANCEL);
    // The new name is only in the control. The profile shows it afterwards only if browsing saved
    // the controls before it opened the dialog.
    SetWindowTextW(Item(IDC_PROFILE_NAME), L"Renamed");
    SendMessageW(page_.Handle(), WM_COMMAND, IDC_PROFILE_ICON_BROWSE, 0);
    ASSERT_TRUE(cancelled.Answered());
    EXPECT_EQ(profile_.icon, L"ICONS\\home.png") << "a cancelled choice keeps the icon";
    EXPECT_EQ(profile_.name, L"Renamed") << "the other controls were saved first";
    EXPECT_EQ(profile_.description, L"typed before browsing");
    // Removes the test picture and its folder; a failed ASSERT above returns before this and
    // leaves them.
    DeleteFileW((folder + L"icons\\home.png").c_str());
    RemoveDirectoryW((folder + L"icons").c_str());
}

}  // namespace
}  // namespace vx
