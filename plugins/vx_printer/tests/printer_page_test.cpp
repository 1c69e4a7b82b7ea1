// The printer plug-in's page, opened on a host window through the plug-in's
// exports with the fixture printers installed: what it shows, the choice made
// on it read back through PluginSaveConfig and PluginGetConfig, and its group
// greyed while the check box is clear.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "page_host.h"
#include "plugin_library.h"
#include "printer_config_text.h"
#include "printer_fixture.h"
#include "printer_resources.h"
#include "printer_system.h"
#include "wtl/combo_box.h"

namespace vx::testing {
namespace {

using vx::win::ComboBox;
using vx::win::Window;

// Each test gets fresh fixture printers, a host window and the loaded plug-in. Members are built
// in declaration order, so the printers exist before the plug-in loads and are removed only after
// it is unloaded.
class PrinterPageTest : public ::testing::Test {
protected:
    // The first fixture printer is made the default, so pages opened without a printer name select
    // a known entry.
    void SetUp() override {
        ASSERT_TRUE(printers.Ready());
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        ASSERT_TRUE(PrinterFixture::SetDefault(printers.First()));
    }

    // Creates the page as a child of the host window and shows it, so enabled states and sizes are
    // read as they appear on screen.
    Window Open(const std::wstring& xml, DWORD languageId = 0) {
        Window page(plugin.CreateConfigWindow(host.Handle(), xml, languageId));
        page.Show(SW_SHOW);
        return page;
    }

    static ComboBox List(Window page) { return ComboBox(page.Item(IDC_PRINTER_LIST)); }
    // When nothing is selected, the missing-printer case below expects this to give an empty
    // string.
    static std::wstring Selected(Window page) { return List(page).ItemText(List(page).CurSel()); }
    static void Choose(Window page, const std::wstring& printer) {
        // FindStringExact from -1 searches the whole list without regard to letter case. An absent
        // name gives CB_ERR, which clears the selection.
        List(page).SetCurSel(List(page).FindStringExact(-1, printer));
    }
    // A click on the check box, as the user gives it.
    static void ClickCheckBox(Window page) { page.Item(IDC_CHANGE_DEFAULT_PRINTER).Send(BM_CLICK); }
    // Gives BST_CHECKED or BST_UNCHECKED, compared against the expected states in the tests.
    static LRESULT CheckState(Window page) { return page.Item(IDC_CHANGE_DEFAULT_PRINTER).Send(BM_GETCHECK); }
    // The group's controls are enabled (true) or greyed (false); the check box
    // that drives them stays enabled.
    static ::testing::AssertionResult GroupEnabled(Window page, bool enabled) {
        // The frame's title and the check box stay enabled: they name the choice.
        for (int id : {IDC_CHANGE_DEFAULT_PRINTER, IDC_DEFAULT_PRINTER_GROUP})
            if (!page.Item(id).IsEnabled()) return ::testing::AssertionFailure() << id << " greyed";
        // Only the printer list follows the check box; the failure message names its id and the
        // wrong state.
        if (page.Item(IDC_PRINTER_LIST).IsEnabled() != enabled)
            return ::testing::AssertionFailure() << IDC_PRINTER_LIST << (enabled ? " greyed" : " enabled");
        return ::testing::AssertionSuccess();
    }

    PrinterFixture printers;
    PageHost host;
    // Built from the plug-in's output path; SetUp prints LoadError when loading fails.
    PluginLibrary plugin{BuiltPluginPath()};
};

// The list must match ListPrinters entry for entry and in the same order, with the named printer
// selected and the group enabled because the change is on.
TEST_F(PrinterPageTest, ListsTheInstalledPrintersAndShowsTheSettings) {
    Window page = Open(Settings(L"1", printers.Second()));
    ASSERT_TRUE(page.IsWindow());
    EXPECT_EQ(::GetParent(page), host.Handle());

    std::vector<PRINTER_ENTRY> installed;
    ASSERT_TRUE(ListPrinters(installed));
    std::vector<std::wstring> expected, shown;
    for (const PRINTER_ENTRY& entry : installed) expected.push_back(entry.name);
    for (int i = 0; i < List(page).Count(); ++i) shown.push_back(List(page).ItemText(i));
    EXPECT_EQ(shown, expected) << "the system's order";
    EXPECT_EQ(Selected(page), printers.Second());
    EXPECT_EQ(CheckState(page), BST_CHECKED);
    EXPECT_TRUE(GroupEnabled(page, true));
}

// The page opens with the change off, so the group starts greyed. BM_CLICK gives the page the same
// notification a mouse click would.
TEST_F(PrinterPageTest, TheChoiceMadeOnThePageReadsBackThroughTheExports) {
    Window page = Open(Settings(L"0", printers.First()));
    EXPECT_TRUE(GroupEnabled(page, false));
    ClickCheckBox(page);
    EXPECT_TRUE(GroupEnabled(page, true));
    Choose(page, printers.Second());

    // Enter inside the page stores the controls as well.
    page.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    // GetConfig reads the stored settings, so these values show that the IDOK command stored the
    // controls.
    const CConfigStore::ValueMap chosen{{L"set_default/enable", L"1"}, {L"set_default/printer", printers.Second()}};
    EXPECT_EQ(ValuesOf(plugin.GetConfig().value_or(L"")), chosen);

    // The second click clears the check box again. This time SaveConfig stores the controls, and
    // the saved text must write enable before printer.
    ClickCheckBox(page);
    Choose(page, printers.First());
    EXPECT_TRUE(plugin.SaveConfig());
    std::wstring saved = plugin.GetConfig().value_or(L"");
    EXPECT_EQ(ValuesOf(saved),
              (CConfigStore::ValueMap{{L"set_default/enable", L"0"}, {L"set_default/printer", printers.First()}}));
    EXPECT_LT(saved.find(L"<enable>"), saved.find(L"<printer>")) << saved;
    // Saving only writes settings; the default set in SetUp is still the first printer.
    EXPECT_EQ(PrinterFixture::Default(), printers.First()) << "the page changes no printer";
}

// Settings without a printer are offered the default printer; a printer this
// computer lacks shows no choice and is saved as it came.
TEST_F(PrinterPageTest, TheNamedPrinterIsSelectedOrWithoutOneTheDefaultPrinter) {
    // An upper-case copy of the second name: the page must select the printer despite the case,
    // yet save the name as it came.
    std::wstring upper = printers.Second();
    CharUpperW(upper.data());
    struct Case {
        std::wstring settings;
        std::wstring selected;
        LRESULT check;
        std::wstring saved;
    } cases[] = {
        {L"", printers.First(), BST_UNCHECKED, printers.First()},
        {Settings(L"1", L"Veltrix No Such Printer"), L"", BST_CHECKED, L"Veltrix No Such Printer"},
        {Settings(L"1", L""), printers.First(), BST_CHECKED, printers.First()},
        {Settings(L"1", upper), printers.Second(), BST_CHECKED, upper},
    };
    // The wide settings text is copied element by element into a narrow string for the trace.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings.begin(), c.settings.end()));
        Window page = Open(c.settings);
        EXPECT_EQ(Selected(page), c.selected);
        EXPECT_EQ(CheckState(page), c.check);
        EXPECT_TRUE(plugin.SaveConfig());
        EXPECT_EQ(ValuesOf(plugin.GetConfig().value_or(L"")).at(L"set_default/printer"), c.saved);
    }
}

// With no default, nothing is selected although both fixture printers are listed. The empty
// selection saves as an empty name with the change off.
TEST_F(PrinterPageTest, WithNoDefaultPrinterNothingIsSelectedAndTheNameSavesEmpty) {
    ASSERT_TRUE(PrinterFixture::ClearDefault());
    Window page = Open(L"");
    EXPECT_EQ(List(page).CurSel(), CB_ERR);
    EXPECT_GE(List(page).Count(), 2);
    EXPECT_TRUE(plugin.SaveConfig());
    EXPECT_EQ(ValuesOf(plugin.GetConfig().value_or(L"")),
              (CConfigStore::ValueMap{{L"set_default/enable", L"0"}, {L"set_default/printer", L""}}));
}

// SetConfig on an open page reloads its controls. Empty settings clear the check box and reselect
// the default printer, new settings restore the second printer, and a click greys the group again.
TEST_F(PrinterPageTest, SettingsGivenToTheOpenPageGreyOrEnableTheGroup) {
    Window page = Open(Settings(L"1", printers.Second()));
    EXPECT_TRUE(plugin.SetConfig(L""));
    EXPECT_TRUE(GroupEnabled(page, false)) << "empty settings: the change is off";
    EXPECT_EQ(Selected(page), printers.First());
    EXPECT_TRUE(plugin.SetConfig(Settings(L"1", printers.Second())));
    EXPECT_TRUE(GroupEnabled(page, true));
    EXPECT_EQ(Selected(page), printers.Second());
    ClickCheckBox(page);
    EXPECT_TRUE(GroupEnabled(page, false));
}

// Each language id must give the texts of its language. Empty settings are enough, since only the
// labels are read.
TEST_F(PrinterPageTest, TextsFollowTheLanguage) {
    struct Case {
        DWORD languageId;
        const wchar_t* group;
        const wchar_t* checkBox;
    } cases[] = {{1033, L"Default printer", L"Set default printer"},
                 {1049, L"Принтер по умолчанию", L"Назначить принтер по умолчанию"}};
    for (const Case& c : cases) {
        Window page = Open(L"", c.languageId);
        EXPECT_EQ(page.Item(IDC_DEFAULT_PRINTER_GROUP).Text(), c.group) << c.languageId;
        EXPECT_EQ(page.Item(IDC_CHANGE_DEFAULT_PRINTER).Text(), c.checkBox) << c.languageId;
    }
}

// Widening the page by 100 pixels must widen the group and the list by exactly 100 while the check
// box keeps its width, so only those two follow the right edge.
TEST_F(PrinterPageTest, TheGroupAndTheListGrowWithThePage) {
    Window page = Open(L"");
    auto width = [&](int id) {
        RECT rect = page.Item(id).RectInParent();
        return rect.right - rect.left;
    };
    const LONG group = width(IDC_DEFAULT_PRINTER_GROUP), list = width(IDC_PRINTER_LIST),
               check = width(IDC_CHANGE_DEFAULT_PRINTER);
    RECT rect = page.RectInParent();
    rect.right += 100;
    page.Move(rect);
    EXPECT_EQ(width(IDC_DEFAULT_PRINTER_GROUP), group + 100);
    EXPECT_EQ(width(IDC_PRINTER_LIST), list + 100);
    EXPECT_EQ(width(IDC_CHANGE_DEFAULT_PRINTER), check);
}

}  // namespace
}  // namespace vx::testing
