// The configuration page of the built library, opened on a host window
// through PluginCreateConfigWindow and driven by messages: entries added and
// edited in the service dialog, where a real installed test service is chosen,
// and read back through PluginSaveConfig and PluginGetConfig.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "installed_service.h"
#include "modal_dialog_answer.h"
#include "page_host.h"
#include "plugin_library.h"
#include "plugin_sdk/plugin_resources.h"
#include "services_resources.h"
#include "services_settings.h"
#include "ui_probe.h"
#include "wtl/combo_box.h"
#include "wtl/list_view.h"

namespace vx::testing {
namespace {

using vx::win::ComboBox;
using vx::win::ListView;
using vx::win::Window;

// The dialog's combo box item with the text; -1 when none has it.
int ItemWithText(const ComboBox& box, const std::wstring& text) {
    // The comparison is exact and case-sensitive, and the first item that matches wins.
    for (int item = 0; item < box.Count(); ++item)
        if (box.ItemText(item) == text) return item;
    return -1;
}

// Used only to read which item the dialog made current when it opened.
std::wstring SelectedText(const ComboBox& box) { return box.ItemText(box.CurSel()); }

// What the user does in the dialog: picks a service by its display name and an action by its name.
void Choose(Window dialog, const std::wstring& display, const std::wstring& action) {
    // An empty display name leaves the service combo as the dialog set it up, which is how the
    // edit tests change only the action.
    ComboBox services(dialog.Item(IDC_SERVICE_LIST));
    if (!display.empty()) services.SetCurSel(ItemWithText(services, display));
    ComboBox actions(dialog.Item(IDC_SERVICE_ACTION));
    // The action is always set; a name the list lacks passes -1 on to SetCurSel.
    actions.SetCurSel(ItemWithText(actions, action));
}

// Each test gets a fresh host window and a freshly loaded library. Open must run before any helper
// that touches page_ or list_, since both are empty handles until then.
class ServicesPageTest : public ::testing::Test {
protected:
    void Open(const ServiceList& entries, DWORD languageId = 0) {
        // The entries go in as XML from the same writer whose output the library reads. Tests pass
        // 0 for the English texts the first test expects, and 1049 for Russian.
        page_ = Window(plugin_.CreateConfigWindow(host_.Handle(), WriteSettingsXml(entries), languageId));
        // A fatal assertion in a void helper only returns from Open; the test goes on, so a
        // missing page shows up as failures in its later checks.
        ASSERT_TRUE(page_.IsWindow());
        page_.Show(SW_SHOW);
        // The list view is looked up once, and every row and check box the tests read comes from
        // this handle.
        list_ = ListView(page_.Item(IDC_LIST_VIEW));
    }

    void Press(int id) { vx::testing::PressPageButton(page_, id); }
    void ClickRow(int row) { vx::testing::ClickListRow(page_, list_, row); }

    // Each row as "display=action", "+" for a ticked check box.
    std::wstring Row(int row) const {
        // Example: display "Alpha service", action column "Start" and a ticked box give "Alpha
        // service=Start+"; an empty action column with a ticked box gives "Delta service=+".
        return list_.ItemText(row, 0) + L'=' + list_.ItemText(row, 1) + (list_.CheckState(row) ? L"+" : L"");
    }
    std::wstring Header(int column) const { return ColumnHeading(list_, column); }

    // The entries as the library gives them back once the page is saved.
    ServiceList Saved() const {
        // SaveConfig must succeed before GetConfig reflects the page. An absent result becomes an
        // empty string, which ReadSettingsXml refuses, so the second check fails too.
        EXPECT_TRUE(plugin_.SaveConfig());
        ServiceList entries;
        EXPECT_TRUE(ReadSettingsXml(plugin_.GetConfig().value_or(L"").c_str(), entries));
        return entries;
    }

    PageHost host_;
    // The built plug-in is loaded as the fixture is constructed, before any test body runs.
    PluginLibrary plugin_{BuiltPluginPath()};
    Window page_;
    ListView list_;
};

void ExpectEntry(const SERVICE_CONFIG& entry, const std::wstring& name, const std::wstring& display, int state,
                 int enabled) {
    EXPECT_EQ(entry.name, name);
    EXPECT_EQ(entry.display, display);
    EXPECT_EQ(entry.state, state);
    EXPECT_EQ(entry.enabled, enabled);
}

// The four entries cover all three actions plus a state number that is no action; that row's
// action column stays empty while its check box still follows enabled.
TEST_F(ServicesPageTest, ShowsTheEntriesUnderTheirTextsWithTheCheckBoxForEnabled) {
    Open({{L"Alpha", L"Alpha service", kActionStart, 1},
          {L"Beta", L"Beta service", kActionStop, 0},
          {L"Gamma", L"Gamma service", kActionRestart, 1},
          {L"Delta", L"Delta service", 7, 1}});
    // With no language given, the English texts are shown.
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"System Services");
    EXPECT_EQ(page_.Item(IDC_LIST_ADD).Text(), L"Add...");
    EXPECT_EQ(Header(0), L"System Service");
    EXPECT_EQ(Header(1), L"Action");
    // Gridlines are checked through the list's extended style bits.
    EXPECT_TRUE(list_.Send(LVM_GETEXTENDEDLISTVIEWSTYLE) & LVS_EX_GRIDLINES);
    ASSERT_EQ(list_.ItemCount(), 4);
    EXPECT_EQ(Row(0), L"Alpha service=Start+");
    EXPECT_EQ(Row(1), L"Beta service=Stop");
    EXPECT_EQ(Row(2), L"Gamma service=Restart+");
    EXPECT_EQ(Row(3), L"Delta service=+") << "a number that is no action shows no action";
}

TEST_F(ServicesPageTest, ShowsTheRussianTexts) {
    // 1049 is the Windows language identifier for Russian; the action column shows the translated
    // name of Restart.
    Open({{L"Alpha", L"Alpha service", kActionRestart, 1}}, 1049);
    EXPECT_EQ(page_.Item(IDC_LIST_GROUP).Text(), L"Системные службы");
    EXPECT_EQ(Header(1), L"Действие");
    EXPECT_EQ(Row(0), L"Alpha service=Перезапустить+");
}

TEST_F(ServicesPageTest, AddPicksAnInstalledServiceAndItsActionAndTheEntryIsReadBack) {
    // A real installed service is needed because the dialog lists installed services and Choose
    // picks one by its display name.
    InstalledService service;
    ASSERT_TRUE(service.Installed());
    Open({{L"Alpha", L"Alpha service", kActionStart, 0}});

    std::wstring caption, firstAction;
    int actions = 0;
    // The watchdog bounds how long the modal dialog may stay open; Fired reports afterwards
    // whether that time ran out.
    Watchdog watchdog(kModalDialogTimeout);
    // The answerer runs on the modal dialog once it appears. It records what the dialog shows,
    // then makes the choice, and the dialog is closed with OK, as the added row shows.
    ModalDialogAnswer answerer([&](Window dialog) {
        caption = dialog.Text();
        ComboBox actionList(dialog.Item(IDC_SERVICE_ACTION));
        actions = actionList.Count();
        firstAction = actionList.ItemText(0);
        Choose(dialog, service.Display(), L"Restart");
    });
    // Press returns only once the modal dialog has closed, so the checks below see its outcome.
    Press(IDC_LIST_ADD);
    ASSERT_TRUE(answerer.Answered());
    EXPECT_FALSE(watchdog.Fired());
    EXPECT_EQ(caption, L"System Service");
    // The dialog offers three actions, with Start as the first.
    EXPECT_EQ(actions, 3);
    EXPECT_EQ(firstAction, L"Start");

    ASSERT_EQ(list_.ItemCount(), 2);
    // A new entry comes in ticked; the saved entry has enabled 1.
    EXPECT_EQ(Row(1), service.Display() + L"=Restart+");
    ServiceList saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    // The existing entry keeps its place and its cleared check box, and the new one is appended
    // after it.
    ExpectEntry(saved[0], L"Alpha", L"Alpha service", kActionStart, 0);
    ExpectEntry(saved[1], service.Name(), service.Display(), kActionRestart, 1);
}

TEST_F(ServicesPageTest, CancelAddsNothing) {
    Open({{L"Alpha", L"Alpha service", kActionStart, 1}});
    Watchdog watchdog(kModalDialogTimeout);
    // A choice is made, but the dialog is closed with IDCANCEL, so neither the list nor the saved
    // settings change.
    ModalDialogAnswer answerer([](Window dialog) { Choose(dialog, L"", L"Stop"); }, IDCANCEL);
    Press(IDC_LIST_ADD);
    ASSERT_TRUE(answerer.Answered());
    EXPECT_EQ(list_.ItemCount(), 1);
    ASSERT_EQ(Saved().size(), 1u);
}

TEST_F(ServicesPageTest, EditFindsTheServiceWhateverTheCaseOfItsNameAndKeepsTheRowsCheckBox) {
    InstalledService service;
    ASSERT_TRUE(service.Installed());
    // The entry's name is upper-cased, so the dialog can preselect the service only by matching
    // installed names without regard to case. The saved name comes back in the installed name's
    // own case.
    std::wstring upperName = service.Name();
    for (wchar_t& c : upperName) c = static_cast<wchar_t>(towupper(c));
    Open({{L"Alpha", L"Alpha service", kActionStart, 1}, {upperName, L"Old name", kActionRestart, 1}});
    // Clearing the box before Edit checks that OK keeps the row's current check state rather than
    // the loaded one; the saved enabled becomes 0.
    list_.SetCheckState(1, false);  // the user clears the entry before editing it
    // Edit acts on the selected row, so row 1 is clicked first.
    ClickRow(1);

    std::wstring shownService, shownAction;
    Watchdog watchdog(kModalDialogTimeout);
    ModalDialogAnswer answerer([&](Window dialog) {
        shownService = SelectedText(ComboBox(dialog.Item(IDC_SERVICE_LIST)));
        shownAction = SelectedText(ComboBox(dialog.Item(IDC_SERVICE_ACTION)));
        // Only the action changes; the service combo keeps its preselection.
        Choose(dialog, L"", L"Start");
    });
    Press(IDC_LIST_EDIT);
    ASSERT_TRUE(answerer.Answered());
    EXPECT_EQ(shownService, service.Display());
    EXPECT_EQ(shownAction, L"Restart");

    // The display column now shows the installed display name instead of "Old name", and there is
    // no "+" because the box stays clear.
    EXPECT_EQ(Row(1), service.Display() + L"=Start");
    // The edited row stays selected.
    EXPECT_EQ(list_.SelectedIndex(), 1);
    ServiceList saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    ExpectEntry(saved[1], service.Name(), service.Display(), kActionStart, 0);
}

TEST_F(ServicesPageTest, EditOfAnEntryWhoseServiceIsNotInstalledKeepsItsService) {
    // No installed service has this name, yet the dialog shows the entry's display text as its
    // current service. OK keeps the name and display and takes the new action.
    Open({{L"VxNoSuchService_5A1C", L"Missing service", kActionStop, 1}});
    ClickRow(0);

    std::wstring shownService;
    Watchdog watchdog(kModalDialogTimeout);
    ModalDialogAnswer answerer([&](Window dialog) {
        shownService = SelectedText(ComboBox(dialog.Item(IDC_SERVICE_LIST)));
        Choose(dialog, L"", L"Start");
    });
    Press(IDC_LIST_EDIT);
    ASSERT_TRUE(answerer.Answered());
    EXPECT_EQ(shownService, L"Missing service");
    ServiceList saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    ExpectEntry(saved[0], L"VxNoSuchService_5A1C", L"Missing service", kActionStart, 1);
}

TEST_F(ServicesPageTest, AnActionTheDialogHasNoItemForShowsNoneAndIsKeptByItsOk) {
    // 9 is no action the dialog lists, so its action combo has no current item. OK without a
    // choice writes the 9 back unchanged.
    Open({{L"VxNoSuchService_5A1C", L"Missing service", 9, 1}});
    ClickRow(0);
    int shownAction = 0;
    Watchdog watchdog(kModalDialogTimeout);
    ModalDialogAnswer answerer([&](Window dialog) { shownAction = ComboBox(dialog.Item(IDC_SERVICE_ACTION)).CurSel(); });
    Press(IDC_LIST_EDIT);
    ASSERT_TRUE(answerer.Answered());
    EXPECT_EQ(shownAction, CB_ERR);
    ServiceList saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    ExpectEntry(saved[0], L"VxNoSuchService_5A1C", L"Missing service", 9, 1);
}

// The row order is the order in which entries are saved, and so the order in which they are
// applied.
TEST_F(ServicesPageTest, MovingAnEntryDownChangesTheApplyOrder) {
    Open({{L"Alpha", L"Alpha service", kActionStart, 1}, {L"Beta", L"Beta service", kActionStop, 0}});
    // Down moves the selected row, so row 0 is clicked first.
    ClickRow(0);
    Press(IDC_LIST_DOWN);
    EXPECT_EQ(Row(0), L"Beta service=Stop");
    EXPECT_EQ(Row(1), L"Alpha service=Start+");
    ServiceList saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    ExpectEntry(saved[0], L"Beta", L"Beta service", kActionStop, 0);
    ExpectEntry(saved[1], L"Alpha", L"Alpha service", kActionStart, 1);
}

}  // namespace
}  // namespace vx::testing
