// The profile dialog by keys only, with every shipped plug-in's page, in
// English and in Russian: Down walks the whole tree with the keys staying in
// the tree whatever page shows, Tab goes from the tree into each page and
// Shift+Tab back, Esc closes the dialog, and Apply Now shows, drawn, on every
// page, closing up to the left edge where a page cannot detect; Tab visits the tree, the page's
// fields and then the buttons, never a window that shows no focus. Pictures
// of the dialog show the focus after each step. Enter in the name field saves
// after every page was shown, and a list page goes by keys from its list to
// the selected row's entry dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/config_dlg.h"
#include "dialogs/progress_dlg.h"
#include "engine/plugin_manager.h"
#include "engine/profile_params.h"
#include "engine/settings_store.h"
#include "keys_walk.h"
#include "modal_dialog_answer.h"
#include "page_layout_probe.h"
#include "paint_wait.h"
#include "resources/ui_resources.h"
#include "screenshot.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "ui_probe.h"
#include "ui_test_support.h"
#include "wtl/list_view.h"

namespace vx {
namespace {

using testing::ModalDialogAnswer;
using win::Window;

struct Language {
    DWORD id;
    const wchar_t* suffix;
};
const Language kLanguages[] = {{1033, L"_en"}, {1049, L"_ru"}};
// The list pages' list and buttons.
constexpr int kListView = 1031;
constexpr int kListAdd = 1002;
constexpr int kListEdit = 1004;
constexpr int kListDelete = 1003;
// The launch page's Down button; the share folders page's Edit, and the
// share dialog's path, permission list and Delete.
constexpr int kListDown = 1006;
constexpr int kSharesEdit = 1006;
constexpr int kSharePath = 1005;
constexpr int kSharePermissions = 1003;
constexpr int kSharePermissionDelete = 1004;
// The field of the hosts and launch entry dialogs that shows an entry's
// host names or program.
constexpr int kEntryFirstField = 1003;

HTREEITEM Selected(HWND tree) { return TreeView_GetSelection(tree); }

std::wstring ItemText(HWND tree, HTREEITEM item) {
    wchar_t text[256] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 256;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

// Down in the tree, with the keys, until the next item is selected; false at the end of the tree.
bool DownToNextItem(HWND tree) {
    HTREEITEM next = TreeView_GetNextVisible(tree, Selected(tree));
    if (next == nullptr) return false;
    testing::TypeChord({VK_DOWN});
    const DWORD end = GetTickCount() + 5000;
    while (Selected(tree) != next && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(10);
    return Selected(tree) == next;
}

template <class Condition>
bool WaitFor(Condition condition) {
    const DWORD end = GetTickCount() + 5000;
    while (!condition()) {
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
        Sleep(10);
    }
    return true;
}

void Picture(HWND dialog, const std::wstring& name) {
    uitest::WaitUntilPainted(dialog);
    EXPECT_TRUE(testing::SaveScreenshot(dialog, name.c_str()));
}

// Whether the screen shows the button drawn: the dark glyphs of its caption inside its frame
// (a button left unpainted shows the dialog's plain face there).
bool ShowsCaption(HWND button) {
    RECT area{};
    GetWindowRect(button, &area);
    InflateRect(&area, -4, -4);
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    int dark = 0;
    for (int i = 0; i < width * height; ++i) {
        const auto* pixel = static_cast<const BYTE*>(bits) + 4 * i;
        if (std::max({pixel[0], pixel[1], pixel[2]}) < 0x60) ++dark;
    }
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return dark > 10;
}

bool IsHTMLControl(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return std::wstring(name).find(L"HTML") != std::wstring::npos || std::wstring(name).find(L"Html") != std::wstring::npos;
}

class ProfileDialogKeysTest : public ::testing::Test {
protected:
    ProfileDialogKeysTest() {
        uitest::InstallPluginLanguageFiles();
        plugins_ = uitest::CopyPlugins(testing::ShippedPluginPaths(), dir_.Path() + L"plugins\\");
        settings_.Load(dir_.File(L"settings.xml"));
        progress_.Create(nullptr);
        progress_.LoadSkin(uitest::SkinFolder());
    }

    // Runs the profile dialog with every shipped plug-in in the language and
    // lets `keys` work it from the helper thread; the dialog's result.
    INT_PTR Run(const Language& language, const std::function<void(Window dialog, DWORD thread)>& keys,
                const PROFILE_PARAMS& profile = {}, PROFILE_PARAMS* saved = nullptr) {
        uitest::ShippedLanguage texts(language.id);
        CPluginManager host;
        host.SetLanguage(language.id);
        host.LoadPlugins(plugins_, settings_);
        CConfigDlg dialog({host, texts.Table(), progress_});
        dialog.SetProfile(profile);
        const DWORD thread = GetCurrentThreadId();
        INT_PTR result = 0;
        {
            ModalDialogAnswer answer(
                [&](Window window) {
                    SetForegroundWindow(window.Handle());
                    HWND tree = GetDlgItem(window.Handle(), IDC_CONFIG_TREE);
                    EXPECT_TRUE(WaitFor([&] { return uitest::FocusOf(thread) == tree; }))
                        << "the dialog opens with the keys in the tree";
                    keys(window, thread);
                },
                IDCANCEL);
            result = dialog.DoModal(nullptr);
            EXPECT_TRUE(answer.Answered());
        }
        if (saved != nullptr) *saved = dialog.GetProfile();
        return result;
    }

    testing::TempDir dir_;
    std::wstring plugins_;
    CSettingsStore settings_;
    CProgressDlg progress_;
};

// Down over every item: whatever page shows (tabbed pages, a network page with
// no connection to show), the keys stay in the tree. On each page Tab goes
// into the page and Shift+Tab comes back. Esc at the end closes the dialog.
TEST_F(ProfileDialogKeysTest, DownWalksTheWholeTreeWithTheKeysInItAndEscCloses) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.id);
        int visited = 0;
        const INT_PTR result = Run(language, [&](Window window, DWORD thread) {
            HWND dialog = window.Handle();
            HWND tree = GetDlgItem(dialog, IDC_CONFIG_TREE);
            const int items = static_cast<int>(TreeView_GetCount(tree));
            for (HTREEITEM next = TreeView_GetNextVisible(tree, Selected(tree)); next != nullptr;
                 next = TreeView_GetNextVisible(tree, next)) {
                const std::wstring name = ItemText(tree, next);
                SCOPED_TRACE(uitest::Narrow(name));
                testing::TypeChord({VK_DOWN});
                ASSERT_TRUE(WaitFor([&] { return Selected(tree) == next; })) << "Down moves to the next item";
                ++visited;
                EXPECT_EQ(uitest::FocusOf(thread), tree) << "the keys stay in the tree";
                Picture(dialog, L"keys_tree_" + std::to_wstring(visited) + language.suffix + L".png");
                // Every shipped plug-in applies: Apply Now shows and is drawn on each page, wherever it stands.
                HWND applyNow = GetDlgItem(dialog, IDC_CONFIG_APPLY_NOW);
                EXPECT_TRUE(IsWindowVisible(applyNow) && IsWindowEnabled(applyNow));
                EXPECT_TRUE(ShowsCaption(applyNow)) << "Apply Now is drawn";
                // The command buttons close up: Apply Now alone stands where Detect Current would.
                RECT apply{}, detect{};
                GetWindowRect(GetDlgItem(dialog, IDC_CONFIG_APPLY_NOW), &apply);
                GetWindowRect(GetDlgItem(dialog, IDC_CONFIG_DETECT_CURRENT), &detect);
                if (IsWindowVisible(GetDlgItem(dialog, IDC_CONFIG_APPLY_NOW))) {
                    if (IsWindowVisible(GetDlgItem(dialog, IDC_CONFIG_DETECT_CURRENT))) EXPECT_GT(apply.left, detect.right);
                    else EXPECT_EQ(apply.left, detect.left);
                }
                // Into the page and back.
                HWND page = uitest::ShownPage(dialog);
                ASSERT_NE(page, nullptr);
                HWND inside = uitest::TypeAndWaitForFocusMove(thread, tree, VK_TAB);
                EXPECT_TRUE(inside != nullptr && (IsChild(page, inside) || GetParent(inside) == dialog))
                    << "Tab goes from the tree to the page (or, with nothing to take it, to the buttons)";
                if (TreeView_GetParent(tree, next) == nullptr || visited < 4)
                    Picture(dialog, L"keys_tab_into_page_" + std::to_wstring(visited) + language.suffix + L".png");
                if (inside != nullptr && IsChild(page, inside)) {
                    EXPECT_EQ(uitest::TypeAndWaitForFocusMove(thread, inside, VK_TAB, true), tree)
                        << "Shift+Tab from the page's first field goes back to the tree";
                } else {
                    SetForegroundWindow(dialog);
                    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree), TRUE);
                    EXPECT_TRUE(WaitFor([&] { return uitest::FocusOf(thread) == tree; }));
                }
            }
            EXPECT_EQ(visited + 1, items) << "every item was visited";
            // Esc from inside the last page closes the dialog.
            uitest::TypeAndWaitForFocusMove(thread, tree, VK_TAB);
            Picture(dialog, std::wstring(L"keys_before_esc") + language.suffix + L".png");
            testing::TypeChord({VK_ESCAPE});
            EXPECT_TRUE(testing::WaitUntilClosed(window, 5000)) << "Esc closes the dialog";
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_GT(visited, 20);
    }
}

// Tab goes tree, the page's fields, the buttons and back to the tree, on the
// general page and on a plug-in's page; the header, which has nothing to
// focus, is no stop, and every stop is a window that shows and takes keys.
TEST_F(ProfileDialogKeysTest, TabGoesFromTheTreeThroughThePageToTheButtons) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.id);
        Run(language, [&](Window window, DWORD thread) {
            HWND dialog = window.Handle();
            HWND tree = GetDlgItem(dialog, IDC_CONFIG_TREE);
            for (int step = 0; step < 2; ++step) {
                SCOPED_TRACE(step == 0 ? "general page" : "first plug-in page");
                if (step == 1) {
                    // Down to the first plug-in page of the tree.
                    HTREEITEM target = TreeView_GetChild(tree, TreeView_GetNextSibling(tree, TreeView_GetRoot(tree)));
                    while (Selected(tree) != target) {
                        HTREEITEM before = Selected(tree);
                        testing::TypeChord({VK_DOWN});
                        ASSERT_TRUE(WaitFor([&] { return Selected(tree) != before; }));
                    }
                }
                HWND page = uitest::ShownPage(dialog);
                ASSERT_EQ(uitest::FocusOf(thread), tree);
                const std::vector<HWND> stops = uitest::TabCycle(thread);
                ASSERT_GE(stops.size(), 4u);
                EXPECT_EQ(stops.front(), tree);
                EXPECT_EQ(uitest::FocusOf(thread), tree) << "the cycle comes back to the tree";
                size_t at = 1;
                std::wstring order;
                for (HWND stop : stops) order += L"\n  " + uitest::Describe(stop);
                while (at < stops.size() && IsChild(page, stops[at])) ++at;
                EXPECT_GT(at, 1u) << "the page's fields follow the tree:" << uitest::Narrow(order);
                for (; at < stops.size(); ++at)
                    EXPECT_EQ(GetParent(stops[at]), dialog) << "then only the buttons:" << uitest::Narrow(order);
                const std::vector<int> buttons = [&] {
                    std::vector<int> ids;
                    for (HWND stop : stops)
                        if (GetParent(stop) == dialog && stop != tree) ids.push_back(GetDlgCtrlID(stop));
                    return ids;
                }();
                ASSERT_GE(buttons.size(), 2u);
                EXPECT_EQ(buttons[buttons.size() - 2], IDOK);
                EXPECT_EQ(buttons.back(), IDCANCEL);
                for (HWND stop : stops) {
                    EXPECT_FALSE(IsHTMLControl(stop)) << "a stop without a focus to show: " << uitest::Narrow(order);
                    EXPECT_TRUE(IsWindowVisible(stop) && IsWindowEnabled(stop)) << uitest::Narrow(uitest::Describe(stop));
                }
                // A picture of each stop: Tab once more from the tree through the cycle.
                for (size_t i = 1; i < stops.size() && step == 0; ++i) {
                    uitest::TypeAndWaitForFocusMove(thread, stops[i - 1], VK_TAB);
                    Picture(dialog, L"keys_tab_order_" + std::to_wstring(i) + language.suffix + L".png");
                }
                if (step == 0) uitest::TypeAndWaitForFocusMove(thread, stops.back(), VK_TAB);
                ASSERT_TRUE(WaitFor([&] { return uitest::FocusOf(thread) == tree; }));
            }
        });
    }
}

// Enter on a push button that has the keys in a plug-in's page clicks that
// button (the launch page's Add opens its entry dialog), whatever the button's
// id means to the profile dialog itself; Enter in the general page's name
// field is the dialog's Save.
TEST_F(ProfileDialogKeysTest, EnterOnAPagesButtonClicksItAndInAFieldSaves) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.id);
        const INT_PTR result = Run(language, [&](Window window, DWORD thread) {
            HWND dialog = window.Handle();
            HWND tree = GetDlgItem(dialog, IDC_CONFIG_TREE);
            auto addOfPage = [&] {
                HWND page = uitest::ShownPage(dialog);
                HWND add = page ? uitest::FindControl(page, kListAdd) : nullptr;
                return add && IsWindowVisible(add) && IsWindowEnabled(add) ? add : nullptr;
            };
            while (!addOfPage()) {
                HTREEITEM before = Selected(tree);
                ASSERT_NE(TreeView_GetNextVisible(tree, before), nullptr) << "a page with Add";
                testing::TypeChord({VK_DOWN});
                ASSERT_TRUE(WaitFor([&] { return Selected(tree) != before; }));
            }
            HWND add = addOfPage();
            for (HWND focus = tree; focus != add;) {
                focus = uitest::TypeAndWaitForFocusMove(thread, focus, VK_TAB);
                ASSERT_TRUE(focus != nullptr && focus != tree) << "Tab reaches Add";
            }
            Picture(dialog, std::wstring(L"keys_enter_on_add") + language.suffix + L".png");
            testing::TypeChord({VK_RETURN});
            Window entry = testing::WaitForDialog(thread, dialog, 5000);
            ASSERT_TRUE(entry.IsWindow()) << "Enter on Add opens the page's entry dialog";
            Picture(entry.Handle(), std::wstring(L"keys_enter_opened") + language.suffix + L".png");
            testing::ClickDialogButton(entry, IDCANCEL);
            ASSERT_TRUE(testing::WaitUntilClosed(entry));
            EXPECT_TRUE(IsWindow(dialog)) << "the profile dialog stays open";

            // Back to the general page, into its name field, and Enter.
            SetForegroundWindow(dialog);
            TreeView_SelectItem(tree, TreeView_GetRoot(tree));
            HWND name = nullptr;
            ASSERT_TRUE(WaitFor([&] {
                HWND page = uitest::ShownPage(dialog);
                return (name = page ? GetDlgItem(page, IDC_PROFILE_NAME) : nullptr) != nullptr;
            })) << "the general page";
            SetWindowTextW(name, L"Enter");
            PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(name), TRUE);
            ASSERT_TRUE(WaitFor([&] { return uitest::FocusOf(thread) == name; }));
            testing::TypeChord({VK_RETURN});
            EXPECT_TRUE(testing::WaitUntilClosed(window, 5000)) << "Enter in the name field saves";
        });
        EXPECT_EQ(result, IDOK);
    }
}

// Esc closes the dialog from a tab of a tabbed page (the network page,
// where no connection fills the fields) as from anywhere else.
TEST_F(ProfileDialogKeysTest, EscClosesTheDialogFromATabbedPage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.id);
        const INT_PTR result = Run(language, [&](Window window, DWORD thread) {
            HWND dialog = window.Handle();
            HWND tree = GetDlgItem(dialog, IDC_CONFIG_TREE);
            wchar_t name[32] = {};
            auto tabsShown = [&] {
                HWND page = uitest::ShownPage(dialog);
                for (HWND child = page ? GetWindow(page, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT)) {
                    GetClassNameW(child, name, 32);
                    if (IsWindowVisible(child) && (std::wstring(name) == WC_TABCONTROLW || std::wstring(name) == L"VxDialogTab"))
                        return child;
                }
                return HWND{};
            };
            while (!tabsShown()) {
                HTREEITEM before = Selected(tree);
                ASSERT_NE(TreeView_GetNextVisible(tree, before), nullptr) << "a page with tabs";
                testing::TypeChord({VK_DOWN});
                ASSERT_TRUE(WaitFor([&] { return Selected(tree) != before; }));
            }
            HWND tabs = tabsShown();
            HWND focus = tree;
            while ((focus = uitest::TypeAndWaitForFocusMove(thread, focus, VK_TAB)) != tabs)
                ASSERT_TRUE(focus != nullptr && focus != tree) << "Tab reaches the tabs";
            Picture(dialog, std::wstring(L"keys_esc_from_tabs") + language.suffix + L".png");
            testing::TypeChord({VK_ESCAPE});
            EXPECT_TRUE(testing::WaitUntilClosed(window, 5000)) << "Esc closes the dialog";
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

// Enter in the name field saves however many pages were shown before it: no
// page's control that carries the id of Save (the network page's address
// fields do) takes Enter from the dialog. Every page is shown with Down, then
// Home goes back to the general page and Tab to the name.
TEST_F(ProfileDialogKeysTest, EnterInTheNameFieldSavesAfterEveryPageWasShown) {
    PROFILE_PARAMS profile;
    profile.name = L"Every page";
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.id);
        const INT_PTR result = Run(language, [&](Window window, DWORD thread) {
            HWND dialog = window.Handle();
            HWND tree = GetDlgItem(dialog, IDC_CONFIG_TREE);
            int shown = 0;
            while (TreeView_GetNextVisible(tree, Selected(tree)) != nullptr) {
                ASSERT_TRUE(DownToNextItem(tree));
                ++shown;
            }
            EXPECT_EQ(shown + 1, static_cast<int>(TreeView_GetCount(tree))) << "every page was shown";
            testing::TypeChord({VK_HOME});
            ASSERT_TRUE(WaitFor([&] { return Selected(tree) == TreeView_GetRoot(tree); })) << "Home: the general page";
            HWND page = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (page = uitest::ShownPage(dialog)) && GetDlgItem(page, IDC_PROFILE_NAME); }));
            HWND name = GetDlgItem(page, IDC_PROFILE_NAME);
            for (HWND focus = tree; focus != name;) {
                focus = uitest::TypeAndWaitForFocusMove(thread, focus, VK_TAB);
                ASSERT_TRUE(focus != nullptr && IsChild(page, focus)) << "Tab reaches the name in the general page";
            }
            Picture(dialog, std::wstring(L"keys_enter_after_every_page") + language.suffix + L".png");
            testing::TypeChord({VK_RETURN});
            EXPECT_TRUE(testing::WaitUntilClosed(window, 5000)) << "Enter in the name field saves";
        }, profile);
        EXPECT_EQ(result, IDOK);
    }
}

// The hosts and launch pages by keys alone: Tab goes from the tree into the
// list, Down selects a row and so enables Edit and Delete, Tab goes on to
// Edit... and Enter there opens the selected row's entry dialog. Enter in the
// list is the dialog's Save, as everywhere in it.
TEST_F(ProfileDialogKeysTest, AListPageIsDrivenByKeysFromTheListToTheSelectedRowsDialog) {
    const std::wstring firstHost = L"intranet.example", firstProgram = L"C:\\Tools\\first.exe";
    PROFILE_PARAMS profile;
    profile.name = L"Lists";
    profile.plugins =
        L"<plugins>"
        L"<plugin><hosts>"
        L"<host><name>" + firstHost + L"</name><ip>10.1.2.3</ip><enable>1</enable></host>"
        L"<host><name>mail.example</name><ip>10.1.2.4</ip><enable>0</enable></host>"
        L"</hosts><pid>{5CAC60EC-7177-44c3-B8E7-9AD37416C765}</pid><enabled>1</enabled></plugin>"
        L"<plugin><autorun>"
        L"<application><path>" + firstProgram + L"</path><cmd_line>-a</cmd_line><enable>1</enable></application>"
        L"<application><path>C:\\Tools\\second.exe</path><cmd_line></cmd_line><enable>0</enable></application>"
        L"</autorun><pid>{0461D481-7CB4-4581-8156-DFAF038245D9}</pid><enabled>1</enabled></plugin>"
        L"</plugins>";
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.id);
        const INT_PTR result = Run(language, [&](Window window, DWORD thread) {
            HWND dialog = window.Handle();
            HWND tree = GetDlgItem(dialog, IDC_CONFIG_TREE);
            // The list of the page shown now when its first row is one of the profile's.
            auto fixtureList = [&]() -> HWND {
                HWND page = uitest::ShownPage(dialog);
                HWND list = page ? uitest::FindControl(page, kListView) : nullptr;
                if (list == nullptr || ListView_GetItemCount(list) == 0) return nullptr;
                const std::wstring first = win::ListView(list).ItemText(0, 0);
                return first == firstHost || first == firstProgram ? list : nullptr;
            };
            int driven = 0;
            while (driven < 2) {
                ASSERT_TRUE(DownToNextItem(tree)) << "the hosts and launch pages are in the tree";
                HWND list = fixtureList();
                if (list == nullptr) continue;
                ++driven;
                const std::wstring shot = (driven == 1 ? L"first" : L"second") + std::wstring(language.suffix) + L".png";
                HWND page = GetParent(list);
                HWND edit = GetDlgItem(page, kListEdit), remove = GetDlgItem(page, kListDelete);
                EXPECT_FALSE(IsWindowEnabled(edit) || IsWindowEnabled(remove)) << "no row selected yet";
                ASSERT_EQ(uitest::TypeAndWaitForFocusMove(thread, tree, VK_TAB), list) << "Tab goes into the list";
                testing::TypeChord({VK_DOWN});
                EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(edit) && IsWindowEnabled(remove); }))
                    << "Down selects a row and enables Edit and Delete";
                const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
                ASSERT_GE(row, 0);
                Picture(dialog, L"keys_list_down_" + shot);
                for (HWND focus = list; focus != edit;) {
                    focus = uitest::TypeAndWaitForFocusMove(thread, focus, VK_TAB);
                    ASSERT_TRUE(focus != nullptr && IsChild(page, focus)) << "Tab goes on to Edit...";
                }
                Picture(dialog, L"keys_list_tab_to_edit_" + shot);
                testing::TypeChord({VK_RETURN});
                Window entry = testing::WaitForDialog(thread, dialog, 5000);
                ASSERT_TRUE(entry.IsWindow()) << "Enter on Edit... opens the entry dialog";
                EXPECT_EQ(entry.Item(kEntryFirstField).Text(), win::ListView(list).ItemText(row, 0))
                    << "it shows the selected row";
                Picture(entry.Handle(), L"keys_list_entry_" + shot);
                testing::ClickDialogButton(entry, IDCANCEL);
                ASSERT_TRUE(testing::WaitUntilClosed(entry));
                SetForegroundWindow(dialog);
                HWND back = driven == 1 ? tree : list;
                PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(back), TRUE);
                ASSERT_TRUE(WaitFor([&] { return uitest::FocusOf(thread) == back; }));
            }
            testing::TypeChord({VK_RETURN});
            EXPECT_TRUE(testing::WaitUntilClosed(window, 5000)) << "Enter in the list saves";
        }, profile);
        EXPECT_EQ(result, IDOK);
    }
}

// A plug-in's configuration element in a profile's blob.
std::wstring PluginBlob(const wchar_t* pid, const std::wstring& element) {
    return L"<plugin>" + element + L"<pid>" + pid + L"</pid><enabled>1</enabled></plugin>";
}

std::wstring Repeat(int times, const std::function<std::wstring(int)>& piece) {
    std::wstring text;
    for (int i = 0; i < times; ++i) text += piece(i);
    return text;
}

constexpr const wchar_t* kHostsPid = L"{5CAC60EC-7177-44c3-B8E7-9AD37416C765}";
constexpr const wchar_t* kLaunchPid = L"{0461D481-7CB4-4581-8156-DFAF038245D9}";
constexpr const wchar_t* kSharesPid = L"{C38A7298-EB7B-4cbf-B739-181720DFC5BC}";

std::wstring HostsBlob(int count) {
    return PluginBlob(kHostsPid, L"<hosts>" + Repeat(count, [](int i) {
        return L"<host><name>host" + std::to_wstring(i) + L".example</name><ip>10.1.2." + std::to_wstring(i + 1) +
               L"</ip><enable>1</enable></host>";
    }) + L"</hosts>");
}

std::wstring LaunchBlob(int count) {
    return PluginBlob(kLaunchPid, L"<autorun>" + Repeat(count, [](int i) {
        return L"<application><path>C:\\Tools\\program" + std::to_wstring(i) +
               L".exe</path><cmd_line></cmd_line><enable>1</enable></application>";
    }) + L"</autorun>");
}

std::wstring SharesBlob(int count) {
    return PluginBlob(kSharesPid, L"<shares><stop_sharing_other>0</stop_sharing_other>" + Repeat(count, [](int i) {
        return L"<share><name>share" + std::to_wstring(i) + L"</name><path>C:\\share" + std::to_wstring(i) +
               L"</path><descr></descr><enabled>1</enabled><permissions>"
               L"<permission><user>Everyone</user><flags>1</flags><enabled>1</enabled></permission>"
               L"<permission><user>Guests</user><flags>3</flags><enabled>1</enabled></permission>"
               L"</permissions></share>";
    }) + L"</shares>");
}

// Down in the tree (from its top again after its end) until the page shown
// has a list whose first row begins with `first`; that list, or null.
HWND DownToList(HWND dialog, HWND tree, const std::wstring& first) {
    for (int pass = 0; pass < 2; ++pass) {
        do {
            HWND page = uitest::ShownPage(dialog);
            HWND list = page ? uitest::FindControl(page, kListView) : nullptr;
            if (list && ListView_GetItemCount(list) > 0 && win::ListView(list).ItemText(0, 0).rfind(first, 0) == 0)
                return list;
        } while (DownToNextItem(tree));
        testing::TypeChord({VK_HOME});
        if (!WaitFor([&] { return Selected(tree) == TreeView_GetRoot(tree); })) return nullptr;
    }
    return nullptr;
}

// Tab (or Shift+Tab) from the focus until `done` holds for the window with the keys; that window, or null.
HWND TabUntil(DWORD thread, bool back, const std::function<bool(HWND)>& done) {
    HWND focus = uitest::FocusOf(thread);
    for (int stop = 0; stop < 40 && focus != nullptr && !done(focus); ++stop)
        focus = uitest::TypeAndWaitForFocusMove(thread, focus, VK_TAB, back);
    return focus != nullptr && done(focus) ? focus : nullptr;
}

bool IsListView(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    return std::wstring(name) == WC_LISTVIEWW;
}

// Rows deleted and moved by keys leave the keys in the dialog. Hosts: Delete
// pressed with Space hands the keys to the list, which still has a row. Launch:
// the first program goes down to the end with the Down button, which keeps the
// keys at every press (and does nothing at the end). The share dialog's
// buttons, each pressed with Space in turn (the folder browser and the
// permission dialog answered with Esc, an entry deleted), leave the keys in
// that dialog, and Esc closes it. After all that Tab still goes on, and Enter
// saves the profile as changed, or Esc cancels it.
TEST_F(ProfileDialogKeysTest, RowsDeletedOrMovedByKeysLeaveTheKeysInTheDialog) {
    PROFILE_PARAMS profile;
    profile.name = L"Rows";
    profile.plugins = L"<plugins>" + HostsBlob(2) + LaunchBlob(3) + SharesBlob(1) + L"</plugins>";
    for (const Language& language : kLanguages) {
        for (const WORD closing : {VK_RETURN, VK_ESCAPE}) {
            SCOPED_TRACE(closing == VK_RETURN ? "Enter" : "Esc");
            PROFILE_PARAMS saved;
            const INT_PTR result = Run(language, [&](Window window, DWORD thread) {
                HWND dialog = window.Handle();
                HWND tree = GetDlgItem(dialog, IDC_CONFIG_TREE);
                const std::wstring shot = std::wstring(closing == VK_RETURN ? L"" : L"_esc") + language.suffix + L".png";
                auto keysInside = [&](const char* after) {
                    EXPECT_TRUE(uitest::WaitForKeysInside(thread, dialog)) << after;
                };

                HWND hosts = DownToList(dialog, tree, L"host0");
                ASSERT_NE(hosts, nullptr) << "the hosts page";
                HWND page = GetParent(hosts);
                ASSERT_EQ(uitest::TypeAndWaitForFocusMove(thread, tree, VK_TAB), hosts);
                testing::TypeChord({VK_DOWN});
                ASSERT_TRUE(WaitFor([&] { return ListView_GetNextItem(hosts, -1, LVNI_SELECTED) == 0; }));
                HWND remove = TabUntil(thread, false, [&](HWND w) { return w == GetDlgItem(page, kListDelete); });
                ASSERT_NE(remove, nullptr) << "Tab reaches Delete";
                ASSERT_TRUE(uitest::PressSpace(remove));
                keysInside("a hosts row deleted");
                EXPECT_EQ(uitest::FocusOf(thread), hosts) << "the list, with a row left, takes the keys";
                EXPECT_EQ(ListView_GetItemCount(hosts), 1);
                Picture(dialog, L"keys_hosts_deleted" + shot);
                EXPECT_NE(uitest::TypeAndWaitForFocusMove(thread, hosts, VK_TAB), hosts) << "Tab goes on";
                keysInside("Tab");
                ASSERT_NE(TabUntil(thread, true, [&](HWND w) { return w == tree; }), nullptr) << "Shift+Tab to the tree";

                HWND launch = DownToList(dialog, tree, L"C:\\Tools\\program0");
                ASSERT_NE(launch, nullptr) << "the launch page";
                page = GetParent(launch);
                ASSERT_EQ(uitest::TypeAndWaitForFocusMove(thread, tree, VK_TAB), launch);
                testing::TypeChord({VK_DOWN});
                ASSERT_TRUE(WaitFor([&] { return ListView_GetNextItem(launch, -1, LVNI_SELECTED) == 0; }));
                HWND down = TabUntil(thread, false, [&](HWND w) { return w == GetDlgItem(page, kListDown); });
                ASSERT_NE(down, nullptr) << "Tab reaches Down";
                for (int press = 0; press < 3; ++press) {
                    ASSERT_TRUE(uitest::PressSpace(down));
                    keysInside("Down pressed");
                    EXPECT_EQ(uitest::FocusOf(thread), down) << "Down keeps the keys, press " << press;
                }
                EXPECT_EQ(ListView_GetNextItem(launch, -1, LVNI_SELECTED), 2) << "the row went to the end and stays selected";
                EXPECT_EQ(win::ListView(launch).ItemText(2, 0), L"C:\\Tools\\program0.exe");
                Picture(dialog, L"keys_launch_moved_down" + shot);
                EXPECT_NE(uitest::TypeAndWaitForFocusMove(thread, down, VK_TAB), down) << "Tab goes on";
                keysInside("Tab");
                ASSERT_NE(TabUntil(thread, true, [&](HWND w) { return w == tree; }), nullptr) << "Shift+Tab to the tree";

                HWND shares = DownToList(dialog, tree, L"share0");
                ASSERT_NE(shares, nullptr) << "the share folders page";
                page = GetParent(shares);
                ASSERT_EQ(TabUntil(thread, false, [&](HWND w) { return w == shares; }), shares);
                testing::TypeChord({VK_DOWN});
                ASSERT_TRUE(WaitFor([&] { return ListView_GetNextItem(shares, -1, LVNI_SELECTED) == 0; }));
                HWND edit = TabUntil(thread, false, [&](HWND w) { return w == GetDlgItem(page, kSharesEdit); });
                ASSERT_NE(edit, nullptr) << "Tab reaches Edit";
                ASSERT_TRUE(uitest::PressSpace(edit));
                Window share = testing::WaitForDialog(thread, dialog, 5000);
                ASSERT_TRUE(share.IsWindow()) << "Space on Edit opens the share dialog";
                ASSERT_TRUE(uitest::WaitForKeysInside(thread, share.Handle()));
                HWND permissions = share.Item(kSharePermissions).Handle();
                ASSERT_EQ(TabUntil(thread, false, [&](HWND w) { return w == permissions; }), permissions);
                testing::TypeChord({VK_DOWN});
                ASSERT_TRUE(WaitFor([&] { return ListView_GetNextItem(permissions, -1, LVNI_SELECTED) == 0; }));
                HWND path = share.Item(kSharePath).Handle();
                ASSERT_EQ(TabUntil(thread, true, [&](HWND w) { return w == path; }), path);
                const std::wstring pressed = uitest::WalkButtonsByKeys(thread, share.Handle(), share.Handle(), path);
                EXPECT_EQ(std::count(pressed.begin(), pressed.end(), L' '), 4) << "..., Add, Edit, Delete: " << uitest::Narrow(pressed);
                EXPECT_EQ(ListView_GetItemCount(permissions), 1) << "Delete took its entry";
                EXPECT_FALSE(IsWindowEnabled(share.Item(kSharePermissionDelete).Handle()));
                Picture(share.Handle(), L"keys_share_dialog_walked" + shot);
                testing::TypeChord({VK_ESCAPE});
                ASSERT_TRUE(testing::WaitUntilClosed(share, 5000)) << "Esc closes the share dialog";
                keysInside("the share dialog closed");

                ASSERT_TRUE(TabUntil(thread, true, IsListView) != nullptr) << "Shift+Tab back to the list";
                testing::TypeChord({closing});
                EXPECT_TRUE(testing::WaitUntilClosed(window, 5000)) << "Enter saves, Esc cancels";
            }, profile, &saved);
            EXPECT_EQ(result, closing == VK_RETURN ? IDOK : IDCANCEL);
            if (closing != VK_RETURN) continue;
            EXPECT_EQ(saved.plugins.find(L"host0.example"), std::wstring::npos) << "the deleted host is gone";
            EXPECT_NE(saved.plugins.find(L"host1.example"), std::wstring::npos);
            EXPECT_LT(saved.plugins.find(L"program2.exe"), saved.plugins.find(L"program0.exe")) << "program0 went last";
            EXPECT_NE(saved.plugins.find(L"Guests"), std::wstring::npos) << "the share dialog was cancelled";
        }
    }
}

// Every list page that ships (hosts, routes, registry, services, launch, map
// drive, share folders), three rows each, the middle one selected: Tab to each
// enabled button in turn and Space on it, Esc on whatever it opens (an entry
// dialog, a file dialog); after every key a control of the dialog has the keys.
TEST_F(ProfileDialogKeysTest, EveryButtonOfEveryListPagePressedByKeysLeavesTheKeysInTheDialog) {
    const std::vector<std::wstring> pages = {
        HostsBlob(3),
        PluginBlob(L"{A78E314A-2141-4085-8825-3AD78481E47D}",
         L"<routes>" + Repeat(3, [](int i) {
             return L"<route><destination>10." + std::to_wstring(i) + L".0.0</destination><mask>255.255.0.0</mask>"
                    L"<gateway>192.0.2.1</gateway><metric>1</metric><enabled>1</enabled><persistent>0</persistent></route>";
         }) + L"</routes>"),
        PluginBlob(L"{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}",
         L"<registry>" + Repeat(3, [](int i) {
             return L"<item><path>HKEY_CURRENT_USER\\Software\\Walk" + std::to_wstring(i) +
                    L"</path><param>value</param><value>1</value><action>0</action><type>1</type><enabled>1</enabled></item>";
         }) + L"</registry>"),
        PluginBlob(L"{DDEF8D19-9260-4a2f-9303-13B629AE29B8}",
         L"<services>" + Repeat(3, [](int i) {
             return L"<service><name>walk" + std::to_wstring(i) + L"</name><display>Walk " + std::to_wstring(i) +
                    L"</display><state>1</state><enabled>1</enabled></service>";
         }) + L"</services>"),
        LaunchBlob(3),
        PluginBlob(L"{88939A62-23DC-4ce4-99D7-C1226A754130}",
         L"<mappings><unmap_current_drives>0</unmap_current_drives>" + Repeat(3, [](int i) {
             return L"<mapping><letter>" + std::wstring(1, static_cast<wchar_t>(L'W' + i)) +
                    L":</letter><path>\\\\server\\walk" + std::to_wstring(i) +
                    L"</path><letter_choose_mode>0</letter_choose_mode><enabled>1</enabled><mount>1</mount>"
                    L"<use_login>0</use_login><login></login></mapping>";
         }) + L"</mappings>"),
        SharesBlob(3),
    };
    PROFILE_PARAMS profile;
    profile.name = L"Walk";
    profile.plugins = L"<plugins>";
    for (const std::wstring& blob : pages) profile.plugins += blob;
    profile.plugins += L"</plugins>";
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.id);
        int walked = 0;
        const INT_PTR result = Run(language, [&](Window window, DWORD thread) {
            HWND dialog = window.Handle();
            HWND tree = GetDlgItem(dialog, IDC_CONFIG_TREE);
            do {
                HWND page = uitest::ShownPage(dialog);
                HWND list = page ? uitest::FindControl(page, kListView) : nullptr;
                if (list == nullptr || ListView_GetItemCount(list) != 3) continue;
                ++walked;
                SCOPED_TRACE(uitest::Narrow(ItemText(tree, Selected(tree))));
                PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
                ASSERT_TRUE(WaitFor([&] { return uitest::FocusOf(thread) == list; }));
                for (int row = 0; row < 2; ++row) {
                    testing::TypeChord({VK_DOWN});
                    ASSERT_TRUE(WaitFor([&] { return ListView_GetNextItem(list, -1, LVNI_SELECTED) == row; }));
                }
                const std::wstring pressed = uitest::WalkButtonsByKeys(thread, dialog, page, list);
                EXPECT_GE(std::count(pressed.begin(), pressed.end(), L' '), 3) << "Add, Edit, Delete...: " << uitest::Narrow(pressed);
                EXPECT_EQ(ListView_GetItemCount(list), 2) << "Delete took a row";
                Picture(dialog, L"keys_walk_" + std::to_wstring(walked) + language.suffix + L".png");
                PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tree), TRUE);
                ASSERT_TRUE(WaitFor([&] { return uitest::FocusOf(thread) == tree; }));
            } while (DownToNextItem(tree));
            testing::TypeChord({VK_ESCAPE});
            EXPECT_TRUE(testing::WaitUntilClosed(window, 5000)) << "Esc closes the dialog";
        }, profile);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(walked, static_cast<int>(pages.size())) << "every list page was walked";
    }
}

}  // namespace
}  // namespace vx
