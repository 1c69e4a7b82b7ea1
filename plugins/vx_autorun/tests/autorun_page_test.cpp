// The launch plug-in's page in a host window under Xvfb, opened through the
// library's exports and driven the way a user drives it: its buttons pressed,
// the program dialog and the system's open-file dialog answered by a helper
// thread, the result read back with PluginSaveConfig and PluginGetConfig.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "autorun_resources.h"
#include "autorun_settings.h"
#include "autorun_config_text.h"
#include "launch_fixture.h"
#include "modal_dialog_answer.h"
#include "page_host.h"
#include "plugin_library.h"
#include "screenshot.h"
#include "plugin_sdk/shell_file_info.h"
#include "ui_probe.h"
#include "wtl/combo_box.h"
#include "wtl/list_view.h"

namespace vx {
namespace {

using vx::testing::ClickDialogButton;
using vx::testing::kFileNameBox;
using vx::testing::kFileTypeBox;
using vx::testing::LaunchFolder;
using vx::testing::OpenDialogOver;
using vx::testing::PluginLibrary;
using vx::testing::WaitUntilClosed;
using vx::win::ComboBox;
using vx::win::ListView;
using vx::win::Window;

constexpr wchar_t kMissingProgram[] = L"C:\\no\\such\\program.exe";

bool Ticked(const Window& dialog, int id) { return dialog.Item(id).Send(BM_GETCHECK) == BST_CHECKED; }

// What the user types into the program dialog.
std::function<void(Window)> TypeProgram(std::wstring path, std::wstring parameters, bool singleInstance = true) {
    return [path, parameters, singleInstance](Window dialog) {
        dialog.Item(IDC_APPLICATION_PATH).SetText(path);
        dialog.Item(IDC_APPLICATION_PARAMETERS).SetText(parameters);
        dialog.Item(IDC_APPLICATION_SINGLE_INSTANCE).Send(BM_SETCHECK, singleInstance ? BST_CHECKED : BST_UNCHECKED);
    };
}

class AutorunPage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError(); }
    void TearDown() override { EXPECT_FALSE(watchdog_.Fired()) << "a dialog was left open"; }

    void Open(const std::wstring& config, DWORD languageId = 1033) {
        page_ = Window(plugin_.CreateConfigWindow(host_.Handle(), config, languageId));
        ASSERT_TRUE(page_.IsWindow());
        page_.Show(SW_SHOW);
        list_ = ListView(page_.Item(IDC_LIST_VIEW));
    }

    void Press(int id) { vx::testing::PressPageButton(page_, id); }
    void ClickRow(int row) { vx::testing::ClickListRow(page_, list_, row); }
    // Presses the button and answers the program dialog it opens.
    bool PressAnswering(int id, std::function<void(Window)> answer, int button = IDOK) {
        vx::testing::ModalDialogAnswer answering(std::move(answer), button);
        Press(id);
        return answering.Answered();
    }

    // Each row as its path, "+" for a ticked box.
    std::wstring Rows() const {
        std::wstring rows;
        for (int row = 0; row < list_.ItemCount(); ++row) {
            if (row > 0) rows += L" | ";
            rows += list_.ItemText(row, 0) + (list_.CheckState(row) ? L"+" : L"");
        }
        return rows;
    }
    bool Enabled(int id) const { return page_.Item(id).IsEnabled(); }

    // The entries as the library gives them back, saved first or not.
    ApplicationList Entries(bool save = true) const {
        if (save) {
            EXPECT_TRUE(plugin_.SaveConfig());
        }
        ApplicationList entries;
        EXPECT_TRUE(ReadSettingsXml(plugin_.GetConfig().value_or(L"").c_str(), entries));
        return entries;
    }

    vx::testing::Watchdog watchdog_{15000};
    vx::testing::PageHost host_;
    PluginLibrary plugin_{vx::testing::BuiltPluginPath()};
    LaunchFolder folder_;
    Window page_;
    ListView list_;
};

void ExpectEntry(const APPLICATION_PARAMS& entry, const APPLICATION_PARAMS& expected) {
    EXPECT_EQ(entry.path, expected.path);
    EXPECT_EQ(entry.cmd_line, expected.cmd_line);
    EXPECT_EQ(entry.show, expected.show);
    EXPECT_EQ(entry.enable, expected.enable);
    EXPECT_EQ(entry.single_instance, expected.single_instance);
}

TEST_F(AutorunPage, ShowsEachProgramWithItsShellIconAndCheckBox) {
    const std::wstring program = folder_.Install(L"with blank\\tool.exe");
    Open(Config({{program, L"-a", 1, 1, 1}, {kMissingProgram, L"-b", 1, 0, 0}}));
    EXPECT_TRUE(page_.ExStyle() & WS_EX_CONTROLPARENT);
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"Programs to launch");
    EXPECT_EQ(page_.Item(IDC_LIST_ADD).Text(), L"Add...");
    EXPECT_EQ(page_.Item(IDC_LIST_EDIT).Text(), L"Edit...");
    EXPECT_EQ(Rows(), program + L"+ | " + kMissingProgram) << "the parameters are not shown";

    EXPECT_EQ(list_.ColumnCount(), 1);
    EXPECT_TRUE(list_.Style() & LVS_NOCOLUMNHEADER);
    DWORD extended = static_cast<DWORD>(list_.Send(LVM_GETEXTENDEDLISTVIEWSTYLE));
    EXPECT_EQ(extended & (LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
              static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
    // The page shows the shell's own list, which outlives it.
    CShellFileInfo shell;
    int programIcon = shell.GetIconIndex(program);
    EXPECT_GE(programIcon, 0);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(list_.Send(LVM_GETIMAGELIST, LVSIL_SMALL)), shell.SmallImages());
    EXPECT_TRUE(list_.Style() & LVS_SHAREIMAGELISTS);
    EXPECT_EQ(list_.ItemImage(0), programIcon);
    EXPECT_EQ(list_.ItemImage(1), -1) << "a path that does not exist shows no icon";
    host_.RedrawAll();
    vx::testing::SaveScreenshot(host_.Handle(), L"autorun_page.png");

    for (int id : {IDC_LIST_EDIT, IDC_LIST_DELETE, IDC_LIST_UP, IDC_LIST_DOWN}) EXPECT_FALSE(Enabled(id)) << id;
    ClickRow(1);
    for (int id : {IDC_LIST_EDIT, IDC_LIST_DELETE, IDC_LIST_UP, IDC_LIST_DOWN}) EXPECT_TRUE(Enabled(id)) << id;

    // Moving changes the start order; the icon and the check box go with the row.
    Press(IDC_LIST_UP);
    EXPECT_EQ(Rows(), std::wstring(kMissingProgram) + L" | " + program + L"+");
    EXPECT_EQ(list_.ItemImage(1), programIcon);
    EXPECT_EQ(list_.SelectedIndex(), 0);

    // The configuration takes the check boxes as they stand, saved or not.
    list_.SetCheckState(0, true);
    list_.SetCheckState(1, false);
    ApplicationList entries = Entries(false);
    ASSERT_EQ(entries.size(), 2u);
    ExpectEntry(entries[0], {kMissingProgram, L"-b", 1, 1, 0});
    ExpectEntry(entries[1], {program, L"-a", 1, 0, 1});
}

TEST_F(AutorunPage, AddsAProgramThroughItsDialogAndReadsItBack) {
    const std::wstring program = folder_.Install(L"added.exe");
    Open(Config({{kMissingProgram, L"", 3, 0, 0}}));

    ASSERT_TRUE(PressAnswering(IDC_LIST_ADD, TypeProgram(L"ignored.exe", L"x"), IDCANCEL));
    EXPECT_EQ(list_.ItemCount(), 1);

    std::wstring caption, shownPath, singleLabel;
    bool singleTicked = false;
    ASSERT_TRUE(PressAnswering(IDC_LIST_ADD, [&](Window dialog) {
        caption = dialog.Text();
        shownPath = dialog.Item(IDC_APPLICATION_PATH).Text();
        singleLabel = dialog.Item(IDC_APPLICATION_SINGLE_INSTANCE).Text();
        singleTicked = Ticked(dialog, IDC_APPLICATION_SINGLE_INSTANCE);
        dialog.Item(IDC_APPLICATION_PATH).SetText(program);
        dialog.Item(IDC_APPLICATION_PARAMETERS).SetText(L"--from \"the page\"");
        vx::testing::SaveScreenshot(dialog.Handle(), L"autorun_program_dialog.png");
    }));
    EXPECT_EQ(caption, L"Program to launch");
    EXPECT_EQ(shownPath, L"");
    EXPECT_EQ(singleLabel, L"Don't launch the program if it is already running");
    EXPECT_TRUE(singleTicked) << "a new entry is held back by a running copy";

    EXPECT_EQ(Rows(), std::wstring(kMissingProgram) + L" | " + program + L"+");
    EXPECT_EQ(list_.ItemImage(1), CShellFileInfo().GetIconIndex(program));
    ApplicationList entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    ExpectEntry(entries[0], {kMissingProgram, L"", 3, 0, 0});
    ExpectEntry(entries[1], {program, L"--from \"the page\"", 1, 1, 1});
}

// Browse used to fill all three controls again from the entry, so the
// parameters typed before it were lost.
TEST_F(AutorunPage, BrowseFillsOnlyThePathAndKeepsWhatTheUserTyped) {
    const std::wstring program = folder_.Install(L"chosen dir\\chosen.exe");
    Open(Config({}));

    std::wstring fileType, otherFileType, pathAfterCancel, pathAfter, parametersAfter;
    bool singleAfter = true;
    bool fileDialogsClosed = false;
    ASSERT_TRUE(PressAnswering(IDC_LIST_ADD, [&](Window dialog) {
        TypeProgram(L"typed.exe", L"--typed -x", false)(dialog);

        Window cancelled = OpenDialogOver(dialog, IDC_APPLICATION_BROWSE);
        ::SetDlgItemTextW(cancelled.Handle(), kFileNameBox, program.c_str());
        ClickDialogButton(cancelled, IDCANCEL);
        bool firstClosed = WaitUntilClosed(cancelled);
        pathAfterCancel = dialog.Item(IDC_APPLICATION_PATH).Text();

        Window files = OpenDialogOver(dialog, IDC_APPLICATION_BROWSE);
        ComboBox types(files.Item(kFileTypeBox));
        fileType = types.ItemText(types.CurSel());
        otherFileType = types.ItemText(1);
        // Typed without its extension: the dialog adds "exe".
        std::wstring typed = program.substr(0, program.size() - 4);
        ::SetDlgItemTextW(files.Handle(), kFileNameBox, typed.c_str());
        ClickDialogButton(files, IDOK);
        fileDialogsClosed = firstClosed && WaitUntilClosed(files);

        pathAfter = dialog.Item(IDC_APPLICATION_PATH).Text();
        parametersAfter = dialog.Item(IDC_APPLICATION_PARAMETERS).Text();
        singleAfter = Ticked(dialog, IDC_APPLICATION_SINGLE_INSTANCE);
    }));
    ASSERT_TRUE(fileDialogsClosed);
    EXPECT_EQ(pathAfterCancel, L"typed.exe") << "a cancelled choice changes nothing";
    EXPECT_EQ(fileType, L"Programs (*.exe)");
    EXPECT_EQ(otherFileType, L"All files (*.*)");
    EXPECT_EQ(pathAfter, program);
    EXPECT_EQ(parametersAfter, L"--typed -x");
    EXPECT_FALSE(singleAfter);

    ApplicationList entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    ExpectEntry(entries[0], {program, L"--typed -x", 1, 1, 0});
}

TEST_F(AutorunPage, EditKeepsTheRowsCheckBoxAndTheFieldsTheDialogDoesNotShow) {
    Open(Config({{L"first.exe", L"1", 1, 1, 1}, {L"second.exe", L"2", 7, 1, 9}}));
    list_.SetCheckState(1, false);  // the user clears the entry before editing it
    ClickRow(1);

    std::wstring shownPath, shownParameters;
    bool singleTicked = true;
    ASSERT_TRUE(PressAnswering(IDC_LIST_EDIT, [&](Window dialog) {
        shownPath = dialog.Item(IDC_APPLICATION_PATH).Text();
        shownParameters = dialog.Item(IDC_APPLICATION_PARAMETERS).Text();
        singleTicked = Ticked(dialog, IDC_APPLICATION_SINGLE_INSTANCE);
        dialog.Item(IDC_APPLICATION_PARAMETERS).SetText(L"2 more");
    }));
    EXPECT_EQ(shownPath, L"second.exe");
    EXPECT_EQ(shownParameters, L"2");
    EXPECT_FALSE(singleTicked) << "a flag that is no check box state shows clear";
    EXPECT_EQ(Rows(), L"first.exe+ | second.exe");
    EXPECT_EQ(list_.SelectedIndex(), 1);

    // A cancelled edit changes nothing; a double click edits too.
    vx::testing::ModalDialogAnswer cancelled(TypeProgram(L"other.exe", L"x"), IDCANCEL);
    vx::testing::ClickListRow(page_, list_, 0, NM_DBLCLK);
    ASSERT_TRUE(cancelled.Answered());

    ApplicationList entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    ExpectEntry(entries[0], {L"first.exe", L"1", 1, 1, 1});
    ExpectEntry(entries[1], {L"second.exe", L"2 more", 7, 0, 0});
}

// In Russian the page and its dialog name what they hold alike, in Russian words.
TEST_F(AutorunPage, SpeaksTheLanguageItIsOpenedIn) {
    Open(Config({{L"a.exe", L"", 1, 1, 1}}), 1049);
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"Программы для запуска");
    EXPECT_EQ(page_.Item(IDC_LIST_DELETE).Text(), L"Удалить");
    host_.RedrawAll();
    vx::testing::SaveScreenshot(host_.Handle(), L"autorun_page_ru.png");
    ClickRow(0);
    std::wstring caption, texts;
    ASSERT_TRUE(PressAnswering(
        IDC_LIST_EDIT,
        [&](Window dialog) {
            caption = dialog.Text();
            for (int id : {IDC_APPLICATION_PATH_LABEL, IDC_APPLICATION_PARAMETERS_LABEL, IDC_APPLICATION_SINGLE_INSTANCE,
                           IDOK, IDCANCEL})
                texts += dialog.Item(id).Text() + L'|';
            ::RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            vx::testing::SaveScreenshot(dialog.Handle(), L"autorun_program_dialog_ru.png");
        },
        IDCANCEL));
    EXPECT_EQ(caption, L"Программа для запуска");
    EXPECT_EQ(texts, L"Программа:|Параметры командной строки:|Не запускать программу, если она уже запущена|OK|Отмена|");
}

}  // namespace
}  // namespace vx
