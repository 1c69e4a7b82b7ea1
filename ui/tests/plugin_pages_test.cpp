// Every shipped plug-in's page in the real profile dialog, at the page size the
// dialog gives it, in English and in Russian: nothing sticks out of the page or
// cuts through a frame, every caption fits its control (the dialog's buttons
// too), the Russian pages read Russian, and the tree shows every page's name
// whole. Each page (each of its tabs) is saved as a picture of the whole dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/config_dlg.h"
#include "dialogs/progress_dlg.h"
#include "file/module_path.h"
#include "engine/folders.h"
#include "modal_dialog_answer.h"
#include "page_layout_probe.h"
#include "paint_wait.h"
#include "engine/plugin_manager.h"
#include "resources/ui_resources.h"
#include "screenshot.h"
#include "engine/settings_store.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "built_path.h"
#include "ui_test_support.h"

namespace vx {
namespace {

using testing::ModalDialogAnswer;
using win::Window;

// Latin words a Russian page keeps: product names, protocols and address
// kinds, and the examples of addresses the language files give.
const std::vector<std::wstring> kKeptInRussian = {
    L"Windows", L"Firefox", L"Mozilla", L"Opera", L"Chrome", L"Google", L"Internet", L"Explorer", L"Veltrix",
    L"IP", L"DNS", L"WINS", L"NetBIOS", L"TCP", L"DHCP", L"MAC", L"HTTP", L"HTTPS", L"FTP", L"SOCKS",
    L"SSL", L"URL", L"LAN", L"PAC", L"IPv", L"Gopher", L"WAIS",
};

struct Language {
    DWORD id;
    const wchar_t* suffix;
};

std::wstring Lines(const std::vector<std::wstring>& lines) {
    std::wstring all;
    for (const std::wstring& line : lines) all += L"\n  " + line;
    return all;
}

// The first visible tab control on the page, at any depth; null when it has none.
HWND FindTabs(HWND page) {
    struct Search {
        static BOOL CALLBACK Match(HWND window, LPARAM found) {
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            if (!IsWindowVisible(window) ||
                (std::wstring(name) != WC_TABCONTROLW && std::wstring(name) != L"VxDialogTab"))
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
    };
    HWND tabs = nullptr;
    EnumChildWindows(page, Search::Match, reinterpret_cast<LPARAM>(&tabs));
    return tabs;
}

// Clicks the tab as a user does; the tab control tells its holder.
void ClickTab(HWND tabs, int index) {
    RECT rect{};
    SendMessageW(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tabs, WM_LBUTTONUP, 0, at);
}

// Every item's text must show whole in the tree, without scrolling either way.
std::vector<std::wstring> TreeItemsCut(HWND treeWindow) {
    std::vector<std::wstring> faults;
    win::TreeView tree(treeWindow);
    RECT client{};
    GetClientRect(treeWindow, &client);
    if (GetWindowLongW(treeWindow, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) faults.push_back(L"the tree scrolls");
    auto normal = reinterpret_cast<HFONT>(SendMessageW(treeWindow, WM_GETFONT, 0, 0));
    LOGFONTW bold{};
    GetObjectW(normal, sizeof(bold), &bold);
    bold.lfWeight = FW_BOLD;
    HFONT boldFont = CreateFontIndirectW(&bold);
    HDC dc = GetDC(nullptr);
    std::vector<HTREEITEM> items;
    for (HTREEITEM item = tree.Root(); item; item = tree.NextSibling(item)) {
        items.push_back(item);
        for (HTREEITEM child = tree.Child(item); child; child = tree.NextSibling(child)) items.push_back(child);
    }
    for (HTREEITEM item : items) {
        const std::wstring text = tree.ItemText(item);
        // The message takes the item in the rectangle's first bytes.
        RECT rect{};
        static_assert(sizeof(HTREEITEM) <= sizeof(rect));
        std::memcpy(&rect, &item, sizeof(item));
        SendMessageW(treeWindow, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        HGDIOBJ old = SelectObject(dc, tree.StateImage(item) == 0 ? boldFont : normal);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        if (rect.left + size.cx + 4 > client.right || rect.bottom > client.bottom)
            faults.push_back(L"\"" + text + L"\" needs " + std::to_wstring(rect.left + size.cx + 4) + L"x" +
                             std::to_wstring(rect.bottom) + L", the tree shows " + std::to_wstring(client.right) +
                             L"x" + std::to_wstring(client.bottom));
    }
    ReleaseDC(nullptr, dc);
    DeleteObject(boldFont);
    return faults;
}

class PluginPagesTest : public ::testing::Test {
protected:
    PluginPagesTest() {
        uitest::InstallPluginLanguageFiles();
        plugins_ = uitest::CopyPlugins(testing::ShippedPluginPaths(), dir_.Path() + L"plugins\\");
        settings_.Load(dir_.File(L"settings.xml"));
        progress_.Create(nullptr);
        progress_.LoadSkin(uitest::SkinFolder());
    }

    // Opens the profile dialog in the language and shows every plug-in's page
    // (each tab of it) in turn to `look`, with a name for its picture.
    void ForEveryPage(const Language& language,
                      const std::function<void(HWND dialog, HWND page, const std::wstring& picture)>& look,
                      const std::function<void(HWND dialog)>& lookAtDialog = {}) {
        uitest::ShippedLanguage texts(language.id);
        CPluginManager host;
        host.SetLanguage(language.id);
        host.LoadPlugins(plugins_, settings_);
        ASSERT_EQ(std::distance(host.PluginsBegin(), host.PluginsEnd()), testing::ShippedPluginPaths().size());
        CConfigDlg dialog({host, texts.Table(), progress_});
        ModalDialogAnswer answer(
            [&](Window window) {
                if (lookAtDialog) lookAtDialog(window.Handle());
                win::TreeView tree = dialog.Tree().Tree();
                for (auto it = host.PluginsBegin(); it != host.PluginsEnd(); ++it) {
                    const std::wstring name = BaseNameOf(it->second.file_name.empty() ? it->second.path
                                                                                    : it->second.file_name);
                    SCOPED_TRACE(uitest::Narrow(name));
                    HTREEITEM item = dialog.FindItem(it->first);
                    EXPECT_NE(item, nullptr) << "every shipped plug-in has a page";
                    if (!item) continue;
                    tree.Select(item);
                    HWND page = uitest::ShownPage(window.Handle());
                    ASSERT_NE(page, nullptr);
                    const std::wstring prefix = L"profile_page_" + name;
                    HWND tabs = FindTabs(page);
                    const int tabCount = tabs ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 1;
                    for (int tab = 0; tab < tabCount; ++tab) {
                        SCOPED_TRACE("tab " + std::to_string(tab));
                        if (tabs) ClickTab(tabs, tab);
                        const std::wstring suffix = tabs ? L"_tab" + std::to_wstring(tab + 1) : L"";
                        look(window.Handle(), page, prefix + suffix + language.suffix + L".png");
                    }
                    if (tabs) ClickTab(tabs, 0);
                }
            },
            IDCANCEL);
        dialog.DoModal(nullptr);
        EXPECT_TRUE(answer.Answered());
    }

    testing::TempDir dir_;
    std::wstring plugins_;
    CSettingsStore settings_;
    CProgressDlg progress_;
};

const Language kLanguages[] = {{1033, L"_en"}, {1049, L"_ru"}};

TEST_F(PluginPagesTest, EveryPageFitsTheDialogAndEveryCaptionItsControl) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.id);
        ForEveryPage(
            language,
            [](HWND dialog, HWND page, const std::wstring& picture) {
                RECT area{};
                GetWindowRect(GetDlgItem(dialog, IDC_CONFIG_PAGE_AREA), &area);
                EXPECT_EQ(uitest::ControlsOutOfPlace(page, area), std::vector<std::wstring>())
                    << uitest::Narrow(Lines(uitest::ControlsOutOfPlace(page, area)));
                // The page's captions and the dialog's own buttons, which change with the page.
                EXPECT_EQ(uitest::TextsThatDoNotFit(dialog), std::vector<std::wstring>())
                    << uitest::Narrow(Lines(uitest::TextsThatDoNotFit(dialog)));
                EXPECT_EQ(uitest::LabelsWithMixedColons(page), std::vector<std::wstring>())
                    << uitest::Narrow(Lines(uitest::LabelsWithMixedColons(page)));
                RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                uitest::WaitUntilPainted(dialog);
                EXPECT_TRUE(testing::SaveScreenshot(dialog, picture.c_str()));
            },
            [](HWND dialog) {
                const std::vector<std::wstring> cut = TreeItemsCut(GetDlgItem(dialog, IDC_CONFIG_TREE));
                EXPECT_EQ(cut, std::vector<std::wstring>()) << uitest::Narrow(Lines(cut));
            });
    }
}

// A new profile's pages hold no entries: no Edit or Delete button may be enabled.
TEST_F(PluginPagesTest, EditAndDeleteWaitForAnEntryToActOn) {
    ForEveryPage(kLanguages[0], [](HWND, HWND page, const std::wstring&) {
        for (const uitest::PageText& text : uitest::VisibleTexts(page)) {
            const bool acts = text.text.rfind(L"Edit", 0) == 0 || text.text.rfind(L"Delete", 0) == 0;
            if (acts && IsWindowEnabled(text.control)) ADD_FAILURE() << uitest::Narrow(uitest::Describe(text.control));
        }
    });
}

TEST_F(PluginPagesTest, RussianPagesLeaveNoTextInEnglish) {
    ForEveryPage(
        kLanguages[1],
        [](HWND, HWND page, const std::wstring&) {
            std::vector<std::wstring> english;
            for (const uitest::PageText& text : uitest::VisibleTexts(page))
                if (!uitest::LatinWordsOutside(text.text, kKeptInRussian).empty())
                    english.push_back(uitest::Describe(text.control) + L": " + text.text);
            EXPECT_EQ(english, std::vector<std::wstring>()) << uitest::Narrow(Lines(english));
        },
        [](HWND dialog) {
            win::TreeView tree(GetDlgItem(dialog, IDC_CONFIG_TREE));
            for (HTREEITEM item = tree.Root(); item; item = tree.NextSibling(item))
                for (HTREEITEM child = tree.Child(item); child; child = tree.NextSibling(child))
                    EXPECT_EQ(uitest::LatinWordsOutside(tree.ItemText(child), kKeptInRussian),
                              std::vector<std::wstring>())
                        << uitest::Narrow(tree.ItemText(child));
        });
}

}  // namespace
}  // namespace vx
