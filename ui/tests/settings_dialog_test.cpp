// The settings dialog run modally and answered as a user would, on real
// stores: a settings file, a profile store with groups, test plug-in copies
// and the language files beside this test program.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "dialogs/settings_dlg.h"
#include "engine/folders.h"
#include "engine/language_table.h"
#include "modal_dialog_answer.h"
#include "page_layout_probe.h"
#include "paint_wait.h"
#include "engine/plugin_manager.h"
#include "engine/profile_list.h"
#include "resources/ui_resources.h"
#include "screenshot.h"
#include "engine/settings_store.h"
#include "built_path.h"
#include "engine/skin_table.h"
#include "keys_walk.h"
#include "temp_dir.h"
#include "ui_probe.h"
#include "test_plugin_files.h"
#include "ui_test_support.h"

namespace vx {
namespace {

using testing::ModalDialogAnswer;
using win::Window;

// Returns the page window that holds a control by taking the control's parent. The tests use it to
// check whether a page is visible, and as the window that page buttons are clicked on or commands
// are sent to.
Window PageOf(HWND dialog, int controlId) { return Window(GetParent(uitest::FindControl(dialog, controlId))); }

// Writes lang\<LCID>\lang.xml (and the program's own texts for Russian) beside this program.
void WriteLanguageFiles() {
    // The folders are created before the files are written. An error from CreateDirectoryW, such
    // as a folder that already exists from an earlier test, is ignored.
    const std::wstring folder = GetLanguagesFolder();
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"1033").c_str(), nullptr);
    CreateDirectoryW((folder + L"1049").c_str(), nullptr);
    CreateDirectoryW((folder + L"1040").c_str(), nullptr);
    // The English file declares no encoding. The Russian one declares utf-8 because its language
    // name is given as UTF-8 bytes.
    testing::WriteBytes(folder + L"1033\\lang.xml", "<?xml version=\"1.0\"?><language>English</language>");
    testing::WriteBytes(folder + L"1049\\lang.xml",
                        "<?xml version=\"1.0\" encoding=\"utf-8\"?><language>\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0"
                        "\xBA\xD0\xB8\xD0\xB9</language>");
    // The program's shipped Russian texts, under this program's name.
    testing::WriteBytes(folder + L"1049\\ui_tests.xml", testing::ReadBytes(VX_DATA_DIR L"lang\\1049\\Veltrix.xml"));
    // The English texts are copied as well, so tests that switch the table to 1033 find texts
    // under the same name.
    testing::WriteBytes(folder + L"1033\\ui_tests.xml", testing::ReadBytes(VX_DATA_DIR L"lang\\1033\\Veltrix.xml"));
    // A folder without a readable lang.xml is not offered.
    testing::WriteBytes(folder + L"1040\\lang.xml", "<language>");
}

// Each test gets a fresh temporary folder and its own stores. The dialog therefore always starts
// from the same groups, profile, plug-ins and skins, and from empty settings.
class SettingsDialogTest : public ::testing::Test {
protected:
    // The order matters: the language files must exist before InitLanguage reads them, and the
    // settings must be loaded before LoadPlugins is given them.
    SettingsDialogTest() {
        WriteLanguageFiles();
        // The table starts in Russian (1049), which is why the title checked in
        // OkWithoutChangesStoresEveryShownValue is the Russian one.
        language_.InitLanguage(1049, nullptr);
        settings_.Load(dir_.File(L"settings.xml"));
        profiles_.Load(dir_.File(L"configs.xml"));
        // Groups get ids 0 and 1. Office is placed in Work (id 1), so Home is the empty group the
        // tests can delete, and Work is the one whose deletion is refused.
        profiles_.AddGroup({0, L"Home"});
        profiles_.AddGroup({1, L"Work"});
        PROFILE_PARAMS office;
        office.id = 0;
        office.group_id = 1;
        office.name = L"Office";
        profiles_.AddProfile(office);
        const std::wstring plugins = dir_.Path() + L"plugins\\";
        CreateDirectoryW(plugins.c_str(), nullptr);
        // Each test plug-in answers with its own pid. The tests look the plug-ins up by that pid,
        // and their enabled flags are stored under the DLL names first.dll and second.dll.
        testing::InstallTestPlugin(plugins, L"first", "<answers><pid>{11111111-0000-0000-0000-000000000001}</pid></answers>");
        testing::InstallTestPlugin(plugins, L"second", "<answers><pid>{11111111-0000-0000-0000-000000000002}</pid></answers>");
        // The settings store is passed in so the plug-ins' enabled flags are read from it; the
        // dialog later writes those flags back into the same store.
        host_.LoadPlugins(plugins, settings_);
        // The second skin's title begins with Dark. OkWithoutChangesStoresEveryShownValue stores
        // "dark" as the skin and expects the dialog to match it to Dark Blue.
        skins_.AddSkin({L"C:\\skins\\Default\\", L"Default", L"", L""});
        skins_.AddSkin({L"C:\\skins\\Dark\\", L"Dark Blue", L"", L""});
    }

    // Builds a fresh dialog over the fixture's stores and sets up the answer before DoModal,
    // because DoModal does not return until the dialog closes. The callback receives the open
    // dialog, and button is the button the answer is given with, IDOK by default. The check on
    // Answered fails a run where the dialog closed before the callback ran.
    INT_PTR Run(std::function<void(Window)> answer, int button = IDOK) {
        CSettingsDlg dialog(SettingsStores{settings_, profiles_, host_, skins_, language_});
        ModalDialogAnswer answered(std::move(answer), button);
        const INT_PTR result = dialog.DoModal(nullptr);
        EXPECT_TRUE(answered.Answered());
        return result;
    }

    // Declared first, so it is destroyed last, after the stores that hold files inside it.
    testing::TempDir dir_;
    CLanguageTable language_;
    CSettingsStore settings_;
    CProfileList profiles_;
    CPluginManager host_;
    CSkinTable skins_;
};

TEST_F(SettingsDialogTest, OkWithoutChangesStoresEveryShownValue) {
    // The stored value is only the beginning of a title, and pressing OK must write back the full
    // title the dialog matched to it.
    settings_.SetString(L"general/skin", L"dark");
    EXPECT_EQ(Run([](Window dialog) {
                  EXPECT_EQ(dialog.Text(), L"Настройки");
                  HWND languages = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_LANGUAGE);
                  // The count is two because the 1040 folder's lang.xml cannot be read, so that
                  // language is left out of the list.
                  EXPECT_EQ(SendMessageW(languages, CB_GETCOUNT, 0, 0), 2) << "English and Russian only";
              }),
              IDOK);
    // Each GetInt default is the opposite of the value expected, so any key that OK failed to
    // write fails its check. For example, close/hide defaults to 1 here and must read 0.
    EXPECT_EQ(settings_.GetInt(L"general/language", 0), 1049) << "the language in use";
    EXPECT_EQ(settings_.GetString(L"general/skin", L""), L"Dark Blue") << "the title the stored beginning found";
    EXPECT_EQ(settings_.GetInt(L"general/window/minimize/hide", 0), 1);
    EXPECT_EQ(settings_.GetInt(L"general/window/close/hide", 1), 0);
    EXPECT_EQ(settings_.GetInt(L"general/start/with_windows", 1), 0);
    EXPECT_EQ(settings_.GetInt(L"plugins/first.dll/enabled", 0), 1);
    EXPECT_EQ(settings_.GetInt(L"plugins/second.dll/enabled", 0), 1);
}

TEST_F(SettingsDialogTest, CancelChangesNothing) {
    EXPECT_EQ(Run(
                  [](Window dialog) {
                      // The check box is set on its page, which is the window that owns it, and
                      // not on the dialog.
                      CheckDlgButton(PageOf(dialog.Handle(), IDC_SETTINGS_START_WITH_WINDOWS).Handle(),
                                     IDC_SETTINGS_START_WITH_WINDOWS, BST_CHECKED);
                      HWND groups = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_GROUPS_LIST);
                      // The row is removed from the list control only. Cancel must not pass this
                      // change, or the check box change, on to the stores.
                      ListView_DeleteItem(groups, 0);
                  },
                  IDCANCEL),
              IDCANCEL);
    // 7 is a value no setting holds, so reading it back proves the key was never written.
    EXPECT_EQ(settings_.GetInt(L"general/start/with_windows", 7), 7) << "never written";
    GROUP_PARAMS home;
    // Home is still in the store even though its row was removed from the list.
    EXPECT_TRUE(profiles_.GetGroup(0, home));
}

// Adds two groups through the group dialog in one run. They must get separate ids, 2 and 3, after
// the existing 0 and 1. Deleting Work, which holds Office, must be refused, while the empty Home
// is deleted.
TEST_F(SettingsDialogTest, GroupsAddedInOneRunStayApartAndAGroupWithProfilesIsNotDeleted) {
    bool refused = false;
    Run([&](Window dialog) {
        Window page = PageOf(dialog.Handle(), IDC_SETTINGS_GROUPS_LIST);
        const DWORD thread = GetWindowThreadProcessId(dialog.Handle(), nullptr);
        // Each pass clicks Add and waits for the group dialog that opens on the settings dialog's
        // thread. It fills in the name, presses OK and waits for that dialog to close before the
        // next Add, so the next wait cannot find the dialog that is still closing.
        for (const wchar_t* name : {L"Travel", L"Lab"}) {
            testing::ClickDialogButton(page, IDC_SETTINGS_GROUP_ADD);
            Window group = testing::WaitForDialog(thread, dialog.Handle());
            ASSERT_TRUE(group.IsWindow());
            group.Item(IDC_GROUP_NAME).SetText(name);
            testing::ClickDialogButton(group, IDOK);
            ASSERT_TRUE(testing::WaitUntilClosed(group));
        }
        HWND list = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_GROUPS_LIST);
        // "Work" (row 1) holds a profile: refused with a message.
        ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        testing::ClickDialogButton(page, IDC_SETTINGS_GROUP_DELETE);
        Window message = testing::WaitForDialog(thread, dialog.Handle());
        // The result is recorded here and checked after Run, so the steps below still run when no
        // message appears.
        refused = message.IsWindow();
        if (refused) {
            testing::ClickDialogButton(message, IDOK);
            testing::WaitUntilClosed(message);
        }
        // "Home" (row 0) is empty: deleted.
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The delete command is sent straight to the page, and SendMessage returns only after the
        // page has handled it. For the empty Home no message box is expected.
        page.Send(WM_COMMAND, IDC_SETTINGS_GROUP_DELETE, 0);
        RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    EXPECT_TRUE(refused);
    std::vector<std::pair<int32_t, std::wstring>> groups;
    for (auto it = profiles_.GroupsBegin(); it != profiles_.GroupsEnd(); ++it) groups.emplace_back(it->first, it->second.name);
    // Home (id 0) is gone, and the two added groups follow Work in the order they were added.
    EXPECT_EQ(groups, (std::vector<std::pair<int32_t, std::wstring>>{{1, L"Work"}, {2, L"Travel"}, {3, L"Lab"}}));
}

// What configs.xml holds with a group that the program does not read stays
// with the group when the settings are confirmed.
TEST_F(SettingsDialogTest, OkKeepsWhatTheFileHoldsWithAGroup) {
    // kept_xml stands for content of configs.xml that the program does not read. OK must carry it
    // through unchanged when it rewrites the groups.
    GROUP_PARAMS home(0, L"Home");
    home.kept_xml = L"<group color=\"red\"><icon>home.ico</icon></group>";
    profiles_.SetGroup(0, home);
    // The callback does nothing, so the run is a bare OK.
    Run([](Window) {});
    GROUP_PARAMS saved;
    ASSERT_TRUE(profiles_.GetGroup(0, saved));
    EXPECT_EQ(saved.name, L"Home");
    EXPECT_EQ(saved.kept_xml, home.kept_xml);
}

TEST_F(SettingsDialogTest, AnUntickedPlugInIsSwitchedOff) {
    Run([](Window dialog) {
        HWND list = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_PLUGINS_LIST);
        // Row 1 is the second test plug-in. Unticking it must switch it off in the plug-in host
        // and also in the stored settings.
        ListView_SetCheckState(list, 1, FALSE);
    });
    EXPECT_EQ(host_.FindPlugin(L"{11111111-0000-0000-0000-000000000001}")->enabled, 1);
    EXPECT_EQ(host_.FindPlugin(L"{11111111-0000-0000-0000-000000000002}")->enabled, 0);
    EXPECT_EQ(settings_.GetInt(L"plugins/second.dll/enabled", 1), 0);
}

// Every name, description, file and version shows whole in its column.
TEST_F(SettingsDialogTest, ThePlugInListCutsNoText) {
    Run([](Window dialog) {
        HWND list = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_PLUGINS_LIST);
        const int rows = ListView_GetItemCount(list);
        EXPECT_EQ(rows, 2);
        // There are four columns: name, description, file and version. The 12 pixels added to each
        // string's width are room the text needs inside its cell.
        for (int column = 0; column < 4; ++column) {
            const int width = ListView_GetColumnWidth(list, column);
            for (int row = 0; row < rows; ++row) {
                wchar_t text[256] = {};
                ListView_GetItemText(list, row, column, text, 256);
                EXPECT_GE(width, ListView_GetStringWidth(list, text) + 12) << "row " << row << ", column " << column;
            }
        }
    });
}

// Clicks the tree item of each page with the mouse and saves a picture of it.
TEST_F(SettingsDialogTest, EachPageShowsWhenItsNameIsClicked) {
    Run([](Window dialog) {
        HWND tree = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_TREE);
        // The pages in tree order, each recognised by a control it holds, paired with the picture
        // saved for it.
        const int pageControls[] = {IDC_SETTINGS_LANGUAGE, IDC_SETTINGS_START_WITH_WINDOWS, IDC_SETTINGS_GROUPS_LIST,
                                    IDC_SETTINGS_PLUGINS_LIST};
        const wchar_t* pictures[] = {L"settings_general.png", L"settings_startup.png", L"settings_groups.png",
                                     L"settings_plugins.png"};
        HTREEITEM item = TreeView_GetRoot(tree);
        // The loop stops early if the tree has fewer than four top-level items.
        for (int i = 0; i < 4 && item != nullptr; ++i, item = TreeView_GetNextSibling(tree, item)) {
            RECT rect{};
            // TRUE asks for the rectangle of the item's text only, so the click lands on the label
            // and not beside it.
            TreeView_GetItemRect(tree, item, &rect, TRUE);
            POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            ClientToScreen(tree, &point);
            SetCursorPos(point.x, point.y);
            INPUT click[2]{};
            click[0].type = click[1].type = INPUT_MOUSE;
            click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            // The click is real mouse input, so the tree handles it as it would a user's click.
            // Selecting the item by message would skip that path.
            SendInput(2, click, sizeof(INPUT));
            Window page = PageOf(dialog.Handle(), pageControls[i]);
            // The loop polls for up to 5 seconds. Comparing end minus now as a signed LONG stays
            // correct even when GetTickCount wraps around.
            const DWORD end = GetTickCount() + 5000;
            while (!IsWindowVisible(page.Handle()) && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(10);
            EXPECT_TRUE(IsWindowVisible(page.Handle())) << "page " << i;
            // The whole dialog is repainted before the picture is taken, so the picture shows the
            // new page.
            RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            testing::SaveScreenshot(dialog.Handle(), pictures[i]);
            // The next click lands elsewhere: two on one spot would be a double click.
        }
    });
}

// The arrow keys move the tree's selection, and the page shown follows it.
TEST_F(SettingsDialogTest, ThePageFollowsTheArrowKeysInTheTree) {
    Run([](Window dialog) {
        // The dialog shows while it makes its pages: the keys wait until the first page shows.
        const int pageControls[] = {IDC_SETTINGS_LANGUAGE, IDC_SETTINGS_START_WITH_WINDOWS, IDC_SETTINGS_GROUPS_LIST};
        // Returns the index of the only visible page, or -1 when none is visible yet.
        auto shownPage = [&] {
            int shown = -1;
            for (int i = 0; i < 3; ++i)
                if (IsWindowVisible(PageOf(dialog.Handle(), pageControls[i]).Handle())) shown = shown == -1 ? i : -2;
            return shown;  // -2: more than one
        };
        const DWORD end = GetTickCount() + 5000;
        while (shownPage() != 0 && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(10);
        ASSERT_EQ(shownPage(), 0);
        HWND tree = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_TREE);
        struct Step {
            WORD key;
            int page;
        } steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}};
        for (const Step& step : steps) {
            // Keys as the tree receives them; the mouse is left alone.
            PostMessageW(tree, WM_KEYDOWN, step.key, 1);
            PostMessageW(tree, WM_KEYUP, step.key, 0xC0000001);
            while (shownPage() != step.page && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(10);
            EXPECT_EQ(shownPage(), step.page) << "after key " << step.key;
        }
    });
}

// A description too long for the list gives way and ends in "..." in its
// column: the columns fit the list side by side, so no horizontal scroll bar
// hides the last row.
TEST_F(SettingsDialogTest, ALongDescriptionGivesWayAndNoScrollBarHidesARow) {
    // A third plug-in is added whose info carries a description wider than the list.
    const std::wstring plugins = dir_.Path() + L"plugins\\";
    const std::string description =
        "Sets what a very long plug-in description says about itself, far longer than the list is wide, "
        "so that the list has to cut it short";
    testing::InstallTestPlugin(
        plugins, L"third",
        "<answers><info><![CDATA[<?xml version=\"1.0\"?><plugin><pid>{11111111-0000-0000-0000-000000000003}</pid>"
        "<type>{86FBD883-3EC5-43fb-B5B8-A04489928CCF}</type><run_as>USER</run_as><name>third</name><order>1</order>"
        "<config><name>Third</name><description>" + description + "</description><order>1</order>"
        "<can_apply>1</can_apply><can_detect>1</can_detect></config></plugin>]]></info></answers>");
    // A new host loads all three plug-ins, because the fixture's host_ was loaded before the third
    // one was installed.
    CPluginManager host;
    host.LoadPlugins(plugins, settings_);
    CSettingsDlg dialog(SettingsStores{settings_, profiles_, host, skins_, language_});
    ModalDialogAnswer answered(
        [&](Window dialog) {
            HWND tree = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_TREE);
            HTREEITEM item = TreeView_GetRoot(tree);
            // From the root, three sibling steps reach the fourth item, which is the plug-ins
            // page.
            for (int i = 0; i < 3; ++i) item = TreeView_GetNextSibling(tree, item);
            TreeView_SelectItem(tree, item);
            HWND list = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_PLUGINS_LIST);
            ASSERT_EQ(ListView_GetItemCount(list), 3);
            // The horizontal scroll bar is checked through the list's style bit.
            EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL);
            RECT client{};
            GetClientRect(list, &client);
            int total = 0;
            for (int column = 0; column < 4; ++column) total += ListView_GetColumnWidth(list, column);
            // The columns fit when their widths added together are no more than the client width.
            EXPECT_LE(total, client.right) << "the columns fit the list";
            RECT last{};
            // The last row's bounds must end inside the client area, which would not hold if a
            // horizontal bar took space at the bottom.
            ListView_GetItemRect(list, 2, &last, LVIR_BOUNDS);
            EXPECT_LE(last.bottom, client.bottom) << "the last row shows";
            wchar_t text[512] = {};
            ListView_GetItemText(list, 2, 1, text, 512);
            // The description (column 1) must be wider than its column, which shows it was cut
            // rather than widened.
            EXPECT_GT(ListView_GetStringWidth(list, text), ListView_GetColumnWidth(list, 1)) << "the description is cut";
            uitest::WaitUntilPainted(dialog.Handle());
            testing::SaveScreenshot(dialog.Handle(), L"settings_plugins_long_description.png");
        },
        IDCANCEL);
    dialog.DoModal(nullptr);
    EXPECT_TRUE(answered.Answered());
}

// The text of the tip the list shows over its cell under the mouse; empty
// while it shows none.
std::wstring CellTip(HWND list) {
    // Looks among all top-level tooltip windows for one that holds a tool registered for the list,
    // with the list's own handle as its id. The text of the first such tooltip is returned.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = list;
    tool.uId = reinterpret_cast<UINT_PTR>(list);
    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip;
         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
        wchar_t text[512] = {};
        tool.lpszText = text;
        // TTM_GETTOOLINFOW returns zero when this tooltip has no such tool, so the search moves on
        // to the next one.
        if (!SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) continue;
        // wParam gives the size of the buffer in characters, which matches the 512-character
        // array.
        SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
        return text;
    }
    return {};
}

// The text up to its second blank: what a description says first.
std::wstring FirstWords(const std::wstring& text) {
    // For example, "Sets what a very long" gives "Sets what". With a single blank the second find
    // returns npos, and substr then keeps the whole text; with no blank the whole text is returned
    // as well.
    const size_t first = text.find(L' ');
    return first == std::wstring::npos ? text : text.substr(0, text.find(L' ', first + 1));
}

// Every shipped plug-in and one without language texts, in each language: the
// columns fit the list's width beside its vertical scroll bar, so there is no
// horizontal one; names and versions show whole, every description its first
// words (a file name gives way first, then a description), and no row shows a
// language key in place of a text. A cut cell shows its whole text in a tip
// while the mouse rests on it; a whole one shows none.
class PlugInListTest : public SettingsDialogTest, public ::testing::WithParamInterface<unsigned long> {};

// Runs once per language given at the instantiation below. Each run uses its own language table
// and host, built over shipped plug-ins copied into the temporary folder.
TEST_P(PlugInListTest, EveryShippedPlugInFitsWithoutAHorizontalBarAndShowsNoKey) {
    const unsigned long languageId = GetParam();
    uitest::InstallPluginLanguageFiles();
    const std::wstring plugins = uitest::CopyPlugins(testing::ShippedPluginPaths(), dir_.Path() + L"shipped\\");
    // The extra plug-in comes with no language files, so the list must fall back to its own name.
    // This plug-in is the one row added to the shipped count below.
    testing::InstallTestPlugin(plugins, L"vx_untexted", "<answers><pid>{11111111-0000-0000-0000-0000000000AA}</pid></answers>");
    CLanguageTable language;
    language.InitLanguage(languageId, nullptr);
    CPluginManager host;
    // The host is given the same language as the dialog's table before it loads the plug-ins.
    host.SetLanguage(languageId);
    host.LoadPlugins(plugins, settings_);
    const int expectedRows = static_cast<int>(testing::ShippedPluginPaths().size()) + 1;
    CSettingsDlg dialog(SettingsStores{settings_, profiles_, host, skins_, language});
    ModalDialogAnswer answered(
        [&](Window dialog) {
            HWND tree = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_TREE);
            HTREEITEM item = TreeView_GetRoot(tree);
            // From the root, three sibling steps reach the fourth item, which is the plug-ins
            // page.
            for (int i = 0; i < 3; ++i) item = TreeView_GetNextSibling(tree, item);
            TreeView_SelectItem(tree, item);
            HWND list = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_PLUGINS_LIST);
            ASSERT_EQ(ListView_GetItemCount(list), expectedRows);
            EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL) << "no horizontal scroll bar";
            RECT client{};
            GetClientRect(list, &client);
            int total = 0;
            for (int column = 0; column < 4; ++column) total += ListView_GetColumnWidth(list, column);
            EXPECT_LE(total, client.right) << "the columns fit the list";
            for (int row = 0; row < expectedRows; ++row) {
                for (int column = 0; column < 4; ++column) {
                    wchar_t text[512] = {};
                    ListView_GetItemText(list, row, column, text, 512);
                    SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << column << ": " << uitest::Narrow(text));
                    // rfind with position 0 finds only a match at the start. A result of 0
                    // therefore means the text begins with CONFIG_, that is, a language key was
                    // shown in place of a text.
                    EXPECT_NE(std::wstring(text).rfind(L"CONFIG_", 0), 0u) << "a language key shown";
                    if (column == 1) {
                        // Even a cut description must leave room for its first two words plus the
                        // ellipsis.
                        const std::wstring first = FirstWords(text) + L"...";
                        EXPECT_GE(ListView_GetColumnWidth(list, column), ListView_GetStringWidth(list, first.c_str()) + 12)
                            << "the description's first words show";
                    }
                    if (column == 1 || column == 2) continue;  // these may end in "..."
                    // Name and version must show whole. Column 0 also needs 16 more pixels than
                    // the text itself.
                    const int needed = ListView_GetStringWidth(list, text) + 12 + (column == 0 ? 16 : 0);
                    EXPECT_GE(ListView_GetColumnWidth(list, column), needed) << "shown whole";
                }
            }
            // In this second pass, each visible cell's tip is checked against whether the cell is
            // clearly cut or clearly whole.
            int cut = 0;
            POINT firstCut{-1, -1};
            for (int row = 0; row < expectedRows; ++row) {
                RECT shown{};
                ListView_GetItemRect(list, row, &shown, LVIR_BOUNDS);
                // Rows scrolled out of sight are skipped, because a mouse position over them would
                // fall outside the list.
                if (shown.top < 0 || shown.bottom > client.bottom) continue;  // scrolled out of sight
                for (int column = 0; column < 4; ++column) {
                    wchar_t text[512] = {};
                    ListView_GetItemText(list, row, column, text, 512);
                    RECT cell{};
                    // Column 0 uses LVIR_LABEL because, for subitem 0, LVIR_BOUNDS gives the
                    // bounds of the whole row rather than the cell.
                    ListView_GetSubItemRect(list, row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &cell);
                    const int textWidth = ListView_GetStringWidth(list, text);
                    // Cells in between are skipped as unclear. With a 100-pixel cell, text 120
                    // wide is cut and text 70 wide is whole (70 + 24 <= 100), while text 90 wide
                    // is skipped.
                    const bool clearlyCut = textWidth > cell.right - cell.left;
                    const bool clearlyWhole = textWidth + 24 <= cell.right - cell.left;
                    if (!clearlyCut && !clearlyWhole) continue;
                    // The mouse move is sent straight to the list in client coordinates, so the
                    // list updates its tip without the real cursor moving.
                    SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
                    SCOPED_TRACE(::testing::Message() << "tip of row " << row << ", column " << column << ": " << uitest::Narrow(text));
                    EXPECT_EQ(CellTip(list), clearlyCut ? std::wstring(text) : std::wstring());
                    cut += clearlyCut;
                    if (clearlyCut && firstCut.x < 0) firstCut = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
                }
            }
            // Only the Russian run must have at least one cut cell; in English every cell may fit.
            if (languageId == 1049) {
                EXPECT_GT(cut, 0) << "some file names give way in Russian";
            }
            if (firstCut.x >= 0) {
                // The mouse rests on a cut cell: the tip pops up beside it.
                ClientToScreen(list, &firstCut);
                // The real cursor is placed on the first cut cell and then moved 2 pixels after 50
                // ms, so the list sees the mouse move while resting over that cell.
                SetCursorPos(firstCut.x, firstCut.y);
                Sleep(50);
                SetCursorPos(firstCut.x + 2, firstCut.y);
                HWND shown = nullptr;
                // The loop polls for up to 5 seconds until any tooltip window is visible.
                for (DWORD end = GetTickCount() + 5000; !shown && static_cast<LONG>(end - GetTickCount()) > 0; Sleep(20)) {
                    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip && !shown;
                         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr))
                        if (IsWindowVisible(tip)) shown = tip;
                }
                EXPECT_NE(shown, nullptr) << "a tip shows while the mouse rests on a cut cell";
                RECT area{}, tipArea{};
                GetWindowRect(dialog.Handle(), &area);
                // The saved area is the dialog joined with the tip's rectangle, since the tip may
                // stand outside the dialog.
                if (shown && GetWindowRect(shown, &tipArea)) UnionRect(&area, &area, &tipArea);
                testing::SaveScreenArea(area, languageId == 1033 ? L"settings_plugins_cell_tip_en.png"
                                                                 : L"settings_plugins_cell_tip_ru.png");
                // The cursor is moved off the list before the final picture is taken.
                SetCursorPos(0, 0);
            }
            wchar_t name[128] = {};
            for (int row = 0; row < expectedRows; ++row) {
                wchar_t module[128] = {};
                ListView_GetItemText(list, row, 2, module, 128);
                // The row is found by its file column (2), and its name is read from column 0.
                if (std::wstring(module) == L"vx_untexted.dll") ListView_GetItemText(list, row, 0, name, 128);
            }
            // The name shown is the DLL's name without .dll.
            EXPECT_STREQ(name, L"vx_untexted") << "a plug-in without texts shows its own name";
            uitest::WaitUntilPainted(dialog.Handle());
            testing::SaveScreenshot(dialog.Handle(), languageId == 1033 ? L"settings_plugins_all_en.png"
                                                                        : L"settings_plugins_all_ru.png");
        },
        IDCANCEL);
    dialog.DoModal(nullptr);
    EXPECT_TRUE(answered.Answered());
}

// One run uses the 1033 texts and one uses the 1049 texts.
INSTANTIATE_TEST_SUITE_P(Languages, PlugInListTest, ::testing::Values(1033ul, 1049ul));

// The dialog opens with the keys in its tree, where a stray arrow key changes
// no setting; Tab goes from the tree through the page's fields to OK and Cancel.
TEST_F(SettingsDialogTest, TheKeysStartInTheTreeAndTabGoesThroughThePageToTheButtons) {
    for (const wchar_t* suffix : {L"_en", L"_ru"}) {
        // The shared language table is reinitialised for each pass. The suffix picks both the
        // language and the names of the pictures.
        language_.InitLanguage(std::wstring(suffix) == L"_en" ? 1033 : 1049, nullptr);
        Run(
            [suffix](Window dialog) {
                const DWORD thread = GetWindowThreadProcessId(dialog.Handle(), nullptr);
                HWND tree = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_TREE);
                HWND page = PageOf(dialog.Handle(), IDC_SETTINGS_LANGUAGE).Handle();
                SetForegroundWindow(dialog.Handle());
                const DWORD end = GetTickCount() + 5000;
                while (uitest::FocusOf(thread) != tree && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(10);
                ASSERT_EQ(uitest::FocusOf(thread), tree);
                uitest::WaitUntilPainted(dialog.Handle());
                testing::SaveScreenshot(dialog.Handle(), (L"settings_keys_1" + std::wstring(suffix) + L".png").c_str());
                const std::vector<HWND> stops = uitest::TabCycle(thread);
                // The stops are, in order: tree, language, skin, two check boxes, OK and Cancel.
                ASSERT_EQ(stops.size(), 7u) << "tree, language, skin, two check boxes, OK, Cancel";
                EXPECT_EQ(stops[0], tree);
                EXPECT_EQ(stops[1], uitest::FindControl(dialog.Handle(), IDC_SETTINGS_LANGUAGE));
                // Stops 1 to 4 must all be controls of the first page.
                for (size_t i = 1; i < 5; ++i) EXPECT_TRUE(IsChild(page, stops[i])) << i;
                EXPECT_EQ(GetDlgCtrlID(stops[5]), IDOK);
                EXPECT_EQ(GetDlgCtrlID(stops[6]), IDCANCEL);
                // After a full cycle the focus has come back to the tree.
                EXPECT_EQ(uitest::FocusOf(thread), tree) << "back to the tree";
                // A picture of the focus at each stop.
                for (size_t i = 1; i < stops.size(); ++i) {
                    // Each Tab moves on from the previous stop, and the picture numbers follow the
                    // stop. For example, i = 1 moves from the tree to the language box and saves
                    // settings_keys_2, since settings_keys_1 is the tree.
                    uitest::TypeAndWaitForFocusMove(thread, stops[i - 1], VK_TAB);
                    uitest::WaitUntilPainted(dialog.Handle());
                    testing::SaveScreenshot(dialog.Handle(),
                                            (L"settings_keys_" + std::to_wstring(i + 1) + suffix + L".png").c_str());
                }
            },
            IDCANCEL);
    }
}

// Enter on a push button that has the keys in a page clicks that button: Add
// on the groups page opens the group dialog, whose name joins the list. Enter
// where no push button has the keys (the list) is the dialog's Save.
TEST_F(SettingsDialogTest, EnterOnAPagesButtonClicksItAndElsewhereSaves) {
    struct Case {
        unsigned long language;
        const wchar_t* group;
        const wchar_t* suffix;
    };
    for (const Case& c : {Case{1033, L"Lab", L"_en"}, Case{1049, L"Лаборатория", L"_ru"}}) {
        language_.InitLanguage(c.language, nullptr);
        const INT_PTR result = Run(
            [&](Window dialog) {
                const DWORD thread = GetWindowThreadProcessId(dialog.Handle(), nullptr);
                HWND tree = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_TREE);
                HWND list = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_GROUPS_LIST);
                HWND add = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_GROUP_ADD);
                SetForegroundWindow(dialog.Handle());
                const DWORD end = GetTickCount() + 5000;
                while (uitest::FocusOf(thread) != tree && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(10);
                ASSERT_EQ(uitest::FocusOf(thread), tree);
                // Two Down presses from the first page select the third, which is the groups page.
                for (int i = 0; i < 2; ++i) testing::TypeChord({VK_DOWN});
                while (!IsWindowVisible(list) && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(10);
                ASSERT_TRUE(IsWindowVisible(list)) << "the groups page";
                const int rows = ListView_GetItemCount(list);
                // Tab is pressed until Add has the focus. Each step must move the focus and must
                // not wrap back to the tree before reaching Add.
                for (HWND focus = tree; focus != add;) {
                    focus = uitest::TypeAndWaitForFocusMove(thread, focus, VK_TAB);
                    ASSERT_TRUE(focus != nullptr && focus != tree) << "Tab reaches Add";
                }
                uitest::WaitUntilPainted(dialog.Handle());
                testing::SaveScreenshot(dialog.Handle(), (L"settings_enter_on_add" + std::wstring(c.suffix) + L".png").c_str());
                testing::TypeChord({VK_RETURN});
                // WaitForDialog is given an explicit 5-second limit here.
                Window group = testing::WaitForDialog(thread, dialog.Handle(), 5000);
                ASSERT_TRUE(group.IsWindow()) << "Enter on Add opens the group dialog";
                SetDlgItemTextW(group.Handle(), IDC_GROUP_NAME, c.group);
                testing::ClickDialogButton(group, IDOK);
                ASSERT_TRUE(testing::WaitUntilClosed(group));
                // The added group is the last row, so its index is the old row count.
                ASSERT_EQ(ListView_GetItemCount(list), rows + 1);
                wchar_t name[64] = {};
                ListView_GetItemText(list, rows, 0, name, 64);
                EXPECT_EQ(std::wstring(name), c.group);
                EXPECT_TRUE(IsWindow(dialog.Handle())) << "the dialog stays open";
                // Posting WM_NEXTDLGCTL with lParam TRUE tells the dialog that wParam is the
                // handle of the control to focus. Because it is posted, the dialog's own thread
                // moves the focus.
                PostMessageW(dialog.Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
                while (uitest::FocusOf(thread) != list && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(10);
                testing::TypeChord({VK_RETURN});
                // Enter with the list focused must close the dialog with OK, before the IDCANCEL
                // answer given to Run is ever used.
                EXPECT_TRUE(testing::WaitUntilClosed(dialog, 5000)) << "Enter on the list saves";
            },
            IDCANCEL);
        EXPECT_EQ(result, IDOK);
        bool kept = false;
        // The new group is looked up by name in the saved groups.
        for (auto it = profiles_.GroupsBegin(); it != profiles_.GroupsEnd(); ++it) kept |= it->second.name == c.group;
        EXPECT_TRUE(kept) << "the group added by Enter is saved";
    }
}

// The groups page by keys alone keeps the keys in the dialog: Delete pressed
// with Space takes its row and hands the keys to the list, from where Tab
// goes on and Enter saves; Space on every button in turn (the group dialog,
// the refusal to delete a group with profiles), each answered with Esc,
// leaves a control of the dialog with the keys, and Esc then cancels.
TEST_F(SettingsDialogTest, GroupsChangedByKeysLeaveTheKeysInTheDialog) {
    struct Case {
        unsigned long language;
        const wchar_t* suffix;
        bool deletes;  // else every button in turn, then Esc
    };
    // Each language runs twice: once to delete Home and save, and once to walk every button and
    // then cancel.
    for (const Case& c : {Case{1033, L"_en", true}, Case{1049, L"_ru", true}, Case{1033, L"_en", false},
                          Case{1049, L"_ru", false}}) {
        SCOPED_TRACE(uitest::Narrow(c.suffix) + (c.deletes ? " delete" : " walk"));
        profiles_.SetGroup(0, {0, L"Home"});  // back after a run that deleted it
        language_.InitLanguage(c.language, nullptr);
        const INT_PTR result = Run(
            [&](Window dialog) {
                const DWORD thread = GetWindowThreadProcessId(dialog.Handle(), nullptr);
                HWND tree = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_TREE);
                HWND list = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_GROUPS_LIST);
                HWND remove = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_GROUP_DELETE);
                HWND page = GetParent(list);
                SetForegroundWindow(dialog.Handle());
                // The test waits until the keys are inside the dialog, and then expects them to be
                // in the tree.
                ASSERT_TRUE(uitest::WaitForKeysInside(thread, dialog.Handle()));
                ASSERT_EQ(uitest::FocusOf(thread), tree);
                for (int i = 0; i < 2; ++i) testing::TypeChord({VK_DOWN});
                const DWORD end = GetTickCount() + 5000;
                while (!IsWindowVisible(list) && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(10);
                ASSERT_TRUE(IsWindowVisible(list)) << "the groups page";
                // A single Tab from the tree must land on the groups list.
                ASSERT_EQ(uitest::TypeAndWaitForFocusMove(thread, tree, VK_TAB), list);
                // Home (row 0) has no profile; Work (row 1) has one.
                const int row = c.deletes ? 0 : 1;
                // Down is pressed one more time than the row index. For example, Work (row 1)
                // takes two presses, the first landing on row 0.
                for (int i = 0; i <= row; ++i) testing::TypeChord({VK_DOWN});
                while (ListView_GetNextItem(list, -1, LVNI_SELECTED) != row && static_cast<LONG>(end - GetTickCount()) > 0)
                    Sleep(10);
                ASSERT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), row);
                const std::wstring shot = std::wstring(c.suffix) + L".png";
                if (!c.deletes) {
                    // Space is pressed on each of the page's buttons in turn, and each dialog it
                    // opens is answered with Esc. What WalkButtonsByKeys returns records the
                    // presses that were made.
                    const std::wstring pressed = uitest::WalkButtonsByKeys(thread, dialog.Handle(), page, list);
                    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), L' '), 3) << uitest::Narrow(pressed);
                    uitest::WaitUntilPainted(dialog.Handle());
                    testing::SaveScreenshot(dialog.Handle(), (L"settings_groups_walked" + shot).c_str());
                    // With a control of the dialog still holding the keys, Esc closes the settings
                    // dialog with Cancel.
                    testing::TypeChord({VK_ESCAPE});
                    EXPECT_TRUE(testing::WaitUntilClosed(dialog, 5000)) << "Esc cancels";
                    return;
                }
                // Tab is pressed until Delete has the focus, and every stop on the way must stay
                // on the groups page.
                for (HWND focus = list; focus != remove;) {
                    focus = uitest::TypeAndWaitForFocusMove(thread, focus, VK_TAB);
                    ASSERT_TRUE(focus != nullptr && IsChild(page, focus)) << "Tab reaches Delete";
                }
                // Home has no profile, so Space on Delete removes it without a message, leaving
                // Work as the one row.
                ASSERT_TRUE(uitest::PressSpace(remove));
                ASSERT_TRUE(uitest::WaitForKeysInside(thread, dialog.Handle()));
                EXPECT_EQ(uitest::FocusOf(thread), list) << "the list, which still has rows, takes the keys";
                EXPECT_EQ(ListView_GetItemCount(list), 1);
                uitest::WaitUntilPainted(dialog.Handle());
                testing::SaveScreenshot(dialog.Handle(), (L"settings_groups_deleted_by_keys" + shot).c_str());
                HWND next = uitest::TypeAndWaitForFocusMove(thread, list, VK_TAB);
                EXPECT_NE(next, list) << "Tab goes on";
                EXPECT_TRUE(uitest::KeysInside(thread, dialog.Handle()));
                // The final true argument makes it Shift+Tab, which must bring the focus back to
                // the list.
                EXPECT_EQ(uitest::TypeAndWaitForFocusMove(thread, next, VK_TAB, true), list) << "Shift+Tab comes back";
                testing::TypeChord({VK_RETURN});
                EXPECT_TRUE(testing::WaitUntilClosed(dialog, 5000)) << "Enter saves";
            },
            IDCANCEL);
        EXPECT_EQ(result, c.deletes ? IDOK : IDCANCEL);
        GROUP_PARAMS home;
        // GetGroup returns nonzero when the group exists, so Home must be missing only after the
        // saved delete.
        EXPECT_EQ(profiles_.GetGroup(0, home) != 0, !c.deletes) << "Home is gone only when the delete was saved";
    }
}

// Another language takes effect at the next start, and the dialog says so.
TEST_F(SettingsDialogTest, AnotherLanguageSaysItTakesEffectAtTheNextStart) {
    EXPECT_EQ(Run([](Window dialog) {
                  const DWORD thread = GetWindowThreadProcessId(dialog.Handle(), nullptr);
                  HWND languages = uitest::FindControl(dialog.Handle(), IDC_SETTINGS_LANGUAGE);
                  // A wParam of -1 searches the whole list, and CB_SELECTSTRING selects the first
                  // item that begins with the given text.
                  SendMessageW(languages, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"English"));
                  testing::ClickDialogButton(dialog, IDOK);
                  // Pressing OK after a language change shows a message before the dialog closes,
                  // and that message must be answered before DoModal returns.
                  Window message = testing::WaitForDialog(thread, dialog.Handle());
                  ASSERT_TRUE(message.IsWindow()) << "a message tells when the language changes";
                  std::wstring texts;
                  // The texts of all the message's child windows are gathered, so the phrase is
                  // found in whichever control holds it.
                  for (HWND child = GetWindow(message.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                      texts += Window(child).Text() + L"\n";
                  // The message is in Russian because the dialog still uses the language it
                  // started with.
                  EXPECT_NE(texts.find(L"при следующем запуске"), std::wstring::npos);
                  uitest::WaitUntilPainted(message.Handle());
                  testing::SaveScreenshot(message.Handle(), L"settings_language_next_start.png");
                  testing::ClickDialogButton(message, IDOK);
                  EXPECT_TRUE(testing::WaitUntilClosed(message));
              }),
              IDOK);
    // The chosen language is saved even though it takes effect only at the next start.
    EXPECT_EQ(settings_.GetInt(L"general/language", 0), 1033);
}

}  // namespace
}  // namespace vx
