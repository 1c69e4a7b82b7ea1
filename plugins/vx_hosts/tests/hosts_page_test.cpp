// The hosts plug-in's page in a host window under Xvfb, opened through the
// library's exports and driven the way a user drives it: its buttons pressed,
// its entry dialog and the file dialogs answered by a helper thread, the
// result read back with PluginSaveConfig and PluginGetConfig.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "hosts_resources.h"
#include "modal_dialog_answer.h"
#include "page_host.h"
#include "plugin_library.h"
#include "screenshot.h"
#include "temp_dir.h"
#include "ui_probe.h"
#include "wtl/list_view.h"

namespace vx {
namespace {

using vx::testing::kFileNameBox;
using vx::testing::kFileTypeBox;
using vx::testing::PluginLibrary;
using vx::testing::TempDir;
using vx::win::ListView;
using vx::win::Window;

// The configuration every page opens with: one enabled entry whose name carries an alias and a
// trailing comment, and one disabled IPv6 entry, so Rows() shows "+" only after the first and
// Saved() equals it whenever nothing was changed.
constexpr wchar_t kTwoEntries[] =
    L"<plugin><hosts>"
    L"<host><name>build build.corp # the build server</name><ip>10.0.0.5</ip><enable>1</enable></host>"
    L"<host><name>localhost</name><ip>::1</ip><enable>0</enable></host>"
    L"</hosts></plugin>";

// What the user types into the entry dialog.
std::function<void(Window)> TypeEntry(std::wstring name, std::vector<std::wstring> address) {
    // Name and fields are captured by value so the returned function can still run after TypeEntry
    // has returned, when the dialog finally appears.
    return [name, address](Window dialog) {
        dialog.Item(IDC_HOST_NAME).SetText(name);
        // The address goes in as separate fields, e.g. {"192", "168", "10", "20"}, which reads
        // back in Rows() as 192.168.10.20.
        vx::testing::TypeAddress(dialog.Item(IDC_HOST_ADDRESS), address);
    };
}

std::function<void(Window)> TypeFileName(std::wstring path) {
    // Fills the file name box of a common file dialog; the button passed to PressAnswering then
    // accepts or cancels it.
    return [path](Window dialog) { ::SetDlgItemTextW(dialog, kFileNameBox, path.c_str()); };
}

// Each test gets a fresh host window, the built plug-in library, a page opened on kTwoEntries and
// an empty temporary directory.
class HostsPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plugin_.Loaded()) << plugin_.LoadError();
        // Language id 1033 (English) is what the button texts in the first test are checked
        // against.
        page_ = Window(plugin_.CreateConfigWindow(host_.Handle(), kTwoEntries, 1033));
        ASSERT_NE(page_.Handle(), nullptr);
        page_.Show(SW_SHOW);
        list_ = ListView(page_.Item(IDC_LIST_VIEW));
    }
    // A fired watchdog means a test stayed stuck, which these tests only expect from a modal
    // dialog nobody closed.
    void TearDown() override { EXPECT_FALSE(watchdog_.Fired()) << "a dialog was left open"; }

    void ClickRow(int row) { vx::testing::ClickListRow(page_, list_, row); }
    void Press(int id) { vx::testing::PressPageButton(page_, id); }
    // The answer must be set up before Press, because pressing the button blocks in the dialog's
    // modal loop until it closes; Answered() is false when no dialog showed up at all.
    void PressAnswering(int id, std::function<void(Window)> answer, int button = IDOK) {
        vx::testing::ModalDialogAnswer answering(std::move(answer), button);
        Press(id);
        EXPECT_TRUE(answering.Answered());
    }

    // Each row as "name=address" with "+" for a ticked box.
    std::wstring Rows() const {
        std::wstring rows;
        for (int row = 0; row < list_.ItemCount(); ++row) {
            if (row > 0) rows += L" | ";
            rows += list_.ItemText(row, 0) + L'=' + list_.ItemText(row, 1) + (list_.CheckState(row) ? L"+" : L"");
        }
        return rows;
    }

    // SaveConfig comes first so the page's current rows reach the configuration; "(none)" turns a
    // missing configuration into a plain string mismatch.
    std::wstring Saved() {
        EXPECT_TRUE(plugin_.SaveConfig());
        return plugin_.GetConfig().value_or(L"(none)");
    }

    bool Enabled(int id) const { return page_.Item(id).IsEnabled(); }

    // Declared first, so it is built before and destroyed after everything the test could hang in.
    vx::testing::Watchdog watchdog_{15000};
    vx::testing::PageHost host_;
    PluginLibrary plugin_{vx::testing::BuiltPluginPath()};
    Window page_;
    ListView list_;
    TempDir dir_;
};

TEST_F(HostsPage, ShowsTheEntriesWithTheirCheckBoxesAndTranslatedButtons) {
    EXPECT_EQ(Rows(), L"build build.corp # the build server=10.0.0.5+ | localhost=::1");
    EXPECT_TRUE(page_.ExStyle() & WS_EX_CONTROLPARENT);
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"Hosts");
    EXPECT_EQ(page_.Item(IDC_HOSTS_IMPORT).Text(), L"Import...");
    EXPECT_EQ(page_.Item(IDC_HOSTS_EXPORT).Text(), L"Export...");
    EXPECT_FALSE(Enabled(IDC_LIST_EDIT));
    EXPECT_FALSE(Enabled(IDC_LIST_DELETE));
    EXPECT_TRUE(Enabled(IDC_HOSTS_EXPORT));
    // Edit and Delete start disabled and are enabled once a row is selected.
    ClickRow(1);
    EXPECT_TRUE(Enabled(IDC_LIST_EDIT));
    EXPECT_TRUE(Enabled(IDC_LIST_DELETE));

    // A larger page keeps Import and Export at its lower right corner.
    RECT exportBefore = page_.Item(IDC_HOSTS_EXPORT).RectInParent();
    RECT listBefore = list_.RectInParent();
    RECT pageRect = page_.RectInParent();
    // The page grows by 40 to the right and 30 at the bottom; controls anchored to the lower right
    // move by exactly that, and the list stretches by it.
    page_.Move({pageRect.left, pageRect.top, pageRect.right + 40, pageRect.bottom + 30});
    RECT exportAfter = page_.Item(IDC_HOSTS_EXPORT).RectInParent();
    RECT listAfter = list_.RectInParent();
    EXPECT_EQ(exportAfter.left - exportBefore.left, 40);
    EXPECT_EQ(exportAfter.top - exportBefore.top, 30);
    EXPECT_EQ(listAfter.right - listBefore.right, 40);
    EXPECT_EQ(listAfter.bottom - listBefore.bottom, 30);

    // Two presses empty the two-row list, so after a delete a row stays selected and Delete stays
    // enabled.
    Press(IDC_LIST_DELETE);
    Press(IDC_LIST_DELETE);
    EXPECT_EQ(list_.ItemCount(), 0);
    EXPECT_FALSE(Enabled(IDC_HOSTS_EXPORT)) << "nothing to export";
    EXPECT_TRUE(Enabled(IDC_HOSTS_IMPORT));
    // An empty list still saves an empty hosts element.
    EXPECT_EQ(Saved(), L"<plugin><hosts></hosts></plugin>");
}

TEST_F(HostsPage, AddsAnEntryThroughItsDialogAndSavesIt) {
    // A cancelled dialog adds nothing: the count stays at the two starting rows.
    PressAnswering(IDC_LIST_ADD, TypeEntry(L"ignored", {L"1", L"1", L"1", L"1"}), IDCANCEL);
    EXPECT_EQ(list_.ItemCount(), 2);

    // An accepted entry is appended after the existing rows and comes ticked.
    PressAnswering(IDC_LIST_ADD, TypeEntry(L"intranet intranet.corp", {L"192", L"168", L"10", L"20"}));
    EXPECT_EQ(Rows(),
              L"build build.corp # the build server=10.0.0.5+ | localhost=::1 | intranet intranet.corp=192.168.10.20+");
    EXPECT_EQ(Saved(),
              L"<plugin><hosts>"
              L"<host><name>build build.corp # the build server</name><ip>10.0.0.5</ip><enable>1</enable></host>"
              L"<host><name>localhost</name><ip>::1</ip><enable>0</enable></host>"
              L"<host><name>intranet intranet.corp</name><ip>192.168.10.20</ip><enable>1</enable></host>"
              L"</hosts></plugin>");
}

TEST_F(HostsPage, EditingKeepsAnAddressTheControlCannotShowAndTheRowsCheckBox) {
    // Row 1 is ticked before editing, and Saved() later shows enable 1, so the edit keeps the
    // tick.
    list_.SetCheckState(1, true);
    ClickRow(1);
    bool addressBlank = false;
    HWND addressControl = nullptr;
    HWND focusParent = nullptr;
    // Taken on the test thread, which owns the page; the answer runs elsewhere and asks this
    // thread's focus through GetGUIThreadInfo.
    DWORD pageThread = ::GetCurrentThreadId();
    PressAnswering(IDC_LIST_EDIT, [&](Window dialog) {
        addressControl = dialog.Item(IDC_HOST_ADDRESS);
        // IPM_ISBLANK is nonzero when all four fields are empty, which is how the control shows
        // ::1.
        addressBlank = ::SendMessageW(addressControl, IPM_ISBLANK, 0, 0) != 0;
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        // The focus lies on a field inside the address control, so its parent is the control
        // itself.
        if (::GetGUIThreadInfo(pageThread, &info)) focusParent = ::GetParent(info.hwndFocus);
        // No address fields are typed, yet Rows() still shows ::1: the address the control could
        // not show is kept.
        TypeEntry(L"localhost ip6-localhost", {})(dialog);
    });
    EXPECT_TRUE(addressBlank) << "an IPv6 address is not shown by the control";
    EXPECT_NE(addressControl, nullptr);
    EXPECT_EQ(focusParent, addressControl) << "the refused address takes the focus (in its first field)";
    EXPECT_EQ(Rows(), L"build build.corp # the build server=10.0.0.5+ | localhost ip6-localhost=::1+");
    EXPECT_EQ(list_.SelectedIndex(), 1);

    ClickRow(0);
    // Both name and IPv4 address of row 0 are replaced, while its enabled state stays 1.
    PressAnswering(IDC_LIST_EDIT, TypeEntry(L"build", {L"10", L"0", L"0", L"6"}));
    EXPECT_EQ(Saved(),
              L"<plugin><hosts>"
              L"<host><name>build</name><ip>10.0.0.6</ip><enable>1</enable></host>"
              L"<host><name>localhost ip6-localhost</name><ip>::1</ip><enable>1</enable></host>"
              L"</hosts></plugin>");
}

TEST_F(HostsPage, ImportAppendsAFilesEntriesAndExportWritesTheRowsInHostsForm) {
    std::wstring imported = dir_.File(L"imported hosts");
    // A commented line with no space after "#" becomes a disabled entry, one with a space stays a
    // comment, the tab-separated line becomes a ticked entry with its alias, and the zoned IPv6
    // line yields no row.
    ASSERT_TRUE(vx::testing::WriteBytes(imported,
                                        "# a comment block\r\n"
                                        "\r\n"
                                        "127.0.0.1\tlocalhost\tloopback\r\n"
                                        "#10.1.1.1 old-server # retired\r\n"
                                        "# 10.9.9.9 a comment\r\n"
                                        "fe80::1%lo0 zoned\r\n"));
    PressAnswering(IDC_HOSTS_IMPORT, TypeFileName(imported));
    EXPECT_EQ(Rows(),
              L"build build.corp # the build server=10.0.0.5+ | localhost=::1 | localhost loopback=127.0.0.1+ | "
              L"old-server # retired=10.1.1.1");

    // An entry that is no hosts line stays on the page but out of the file.
    ASSERT_TRUE(plugin_.SetConfig(
        L"<plugin><hosts>"
        L"<host><name>build build.corp # the build server</name><ip>10.0.0.5</ip><enable>1</enable></host>"
        L"<host><name>localhost</name><ip>::1</ip><enable>0</enable></host>"
        L"<host><name>evil</name><ip>6.6.6.6 x</ip><enable>1</enable></host>"
        L"<host><name>line&#10;10.6.6.6 injected</name><ip>10.6.6.7</ip><enable>1</enable></host>"
        L"</hosts></plugin>"));
    ASSERT_EQ(list_.ItemCount(), 4);
    // With row 1 ticked, both valid rows are written as active lines: address, two tabs, name,
    // CRLF.
    list_.SetCheckState(1, true);
    std::wstring exported = dir_.File(L"exported hosts");
    PressAnswering(IDC_HOSTS_EXPORT, TypeFileName(exported));
    EXPECT_EQ(vx::testing::ReadBytes(exported),
              "10.0.0.5\t\tbuild build.corp # the build server\r\n"
              "::1\t\tlocalhost\r\n");

    // The exported file comes back as it went out.
    ASSERT_TRUE(plugin_.SetConfig(L"<plugin><hosts></hosts></plugin>"));
    // An empty list disables Export again; importing the exported file brings back both rows
    // ticked and enables it.
    EXPECT_FALSE(Enabled(IDC_HOSTS_EXPORT));
    PressAnswering(IDC_HOSTS_IMPORT, TypeFileName(exported));
    EXPECT_EQ(Rows(), L"build build.corp # the build server=10.0.0.5+ | localhost=::1+");
    EXPECT_TRUE(Enabled(IDC_HOSTS_EXPORT));
}

TEST_F(HostsPage, ImportOfAFileWithoutEntriesAndCancelledFileDialogsChangeNothing) {
    std::wstring comments = dir_.File(L"comments only");
    // Only a comment, a blank line and a line of a single word, so the import finds no entries.
    ASSERT_TRUE(vx::testing::WriteBytes(comments, "# nothing\r\n\r\nlocalhost\r\n"));
    std::wstring fileTypes;
    PressAnswering(IDC_HOSTS_IMPORT, [&](Window dialog) {
        // Read from the file dialog's type box before the name is typed.
        fileTypes = dialog.Item(kFileTypeBox).Text();
        TypeFileName(comments)(dialog);
    });
    EXPECT_EQ(fileTypes, L"All files (*.*)");
    // Cancelling either file dialog must leave the rows, the configuration and the disk untouched.
    PressAnswering(IDC_HOSTS_IMPORT, TypeFileName(comments), IDCANCEL);
    std::wstring exported = dir_.File(L"not written");
    PressAnswering(IDC_HOSTS_EXPORT, TypeFileName(exported), IDCANCEL);
    EXPECT_FALSE(vx::testing::FileExists(exported));
    EXPECT_EQ(Rows(), L"build build.corp # the build server=10.0.0.5+ | localhost=::1");
    EXPECT_EQ(Saved(), kTwoEntries);
}

TEST_F(HostsPage, SpeaksTheLanguageItIsOpenedIn) {
    // Opening a second page on the same host must close the first; 1049 asks for the Russian texts
    // checked below.
    page_ = Window(plugin_.CreateConfigWindow(host_.Handle(), kTwoEntries, 1049));
    ASSERT_NE(page_.Handle(), nullptr);
    list_ = ListView(page_.Item(IDC_LIST_VIEW));
    EXPECT_EQ(host_.PageCount(), 1) << "the page opened before is closed";
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"Узлы");
    EXPECT_EQ(page_.Item(IDC_HOSTS_IMPORT).Text(), L"Импорт...");
    // The header text is read into a 64-character buffer with HDM_GETITEMW; column 1 is the
    // address column.
    wchar_t column[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = column;
    item.cchTextMax = 64;
    list_.Header().Send(HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(column, L"IP-адрес");

    ClickRow(0);
    std::wstring caption, labels;
    PressAnswering(IDC_LIST_EDIT, [&](Window dialog) {
        caption = dialog.Text();
        for (int id : {IDC_HOST_NAME_LABEL, IDC_HOST_ADDRESS_LABEL, IDOK, IDCANCEL})
            labels += dialog.Item(id).Text() + L'|';
        ::RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        vx::testing::SaveScreenshot(dialog.Handle(), L"hosts_entry_dialog_ru.png");
    }, IDCANCEL);
    EXPECT_EQ(caption, L"Узел");
    EXPECT_EQ(labels, L"Узел|IP-адрес|OK|Отмена|");
    // The edit dialog was cancelled, so the configuration is still kTwoEntries.
    EXPECT_EQ(Saved(), kTwoEntries);
}

}  // namespace
}  // namespace vx
