// The power plug-in's page on a host window through the plug-in's exports,
// listing the stand-in's schemes: what it shows, the choice made on it read
// back through PluginSaveConfig and PluginGetConfig, and its group greyed
// while the check box is clear.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "fake_power.h"
#include "page_host.h"
#include "plugin_library.h"
#include "power_resources.h"
#include "power_settings.h"
#include "screenshot.h"
#include "config_store_text.h"
#include "wtl/combo_box.h"

namespace vx::testing {
namespace {

using vx::win::ComboBox;
using vx::win::Window;
using Values = CConfigStore::ValueMap;

// Members are built in declaration order and destroyed in reverse, so the test's PowrProf.dll is
// loaded before the plug-in and freed only after it. Each test starts on the three schemes below,
// with Balanced (index 0) active.
class PowerPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(power.Loaded());
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        // The ampersand in the third name checks that the list shows the text, and saves it,
        // exactly as it stands.
        power.SetUp(L"Balanced\nHigh performance\nPower saver & more", 0);
    }

    Window Open(const std::wstring& xml, DWORD languageId = 1033) {
        Window page(plugin.CreateConfigWindow(host.Handle(), xml, languageId));
        page.Show(SW_SHOW);
        return page;
    }
    static ComboBox List(Window page) { return ComboBox(page.Item(IDC_POWER_SCHEME_LIST)); }
    // Ids of the enabled controls in the order group, check box, list, each followed by a space;
    // all three enabled reads "1003 1002 1001 ".
    static std::wstring Enabled(Window page) {
        std::wstring enabled;
        for (int id : {IDC_POWER_SCHEME_GROUP, IDC_CHANGE_POWER_SCHEME, IDC_POWER_SCHEME_LIST})
            if (page.Item(id).IsEnabled()) enabled += std::to_wstring(id) + L' ';
        return enabled;
    }

    FakePower power;
    PageHost host;
    PluginLibrary plugin{BuiltPluginPath()};
};

TEST_F(PowerPageTest, ShowsTheSchemesAndTheChoiceReadsBack) {
    // The profile names index 1 with the change on, so the list opens on that item and every
    // control is enabled.
    Window page = Open(ConfigXml({{kPowerSchemeNamePath, L"High performance"}, {kPowerSchemeChangePath, L"1"}}));
    ASSERT_TRUE(page.IsWindow());
    std::vector<std::wstring> shown;
    for (int i = 0; i < List(page).Count(); ++i) shown.push_back(List(page).ItemText(i));
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Balanced", L"High performance", L"Power saver & more"}));
    EXPECT_EQ(List(page).CurSel(), 1);
    EXPECT_EQ(page.Item(IDC_CHANGE_POWER_SCHEME).Send(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Enabled(page), L"1003 1002 1001 ");
    host.RedrawAll();
    SaveScreenshot(host.Handle(), L"power_page.png");

    // Picking index 2 and saving stores that item's text as the scheme name.
    List(page).SetCurSel(2);
    EXPECT_TRUE(plugin.SaveConfig());
    std::wstring saved = plugin.GetConfig().value_or(L"");
    EXPECT_EQ(ValuesOf(saved),
              (Values{{kPowerSchemeNamePath, L"Power saver & more"}, {kPowerSchemeChangePath, L"1"}}));

    // Clicking clears the check box. IDOK then saves without SaveConfig, so the change value reads
    // back as 0 while the picked name stays.
    page.Item(IDC_CHANGE_POWER_SCHEME).Send(BM_CLICK);
    EXPECT_EQ(Enabled(page), L"1003 1002 ") << "the list greys, the frame and its check box stay";
    page.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    EXPECT_EQ(ValuesOf(plugin.GetConfig()),
              (Values{{kPowerSchemeNamePath, L"Power saver & more"}, {kPowerSchemeChangePath, L"0"}}));
    EXPECT_EQ(power.ActiveIndex(), 0u) << "the page activates nothing";
}

TEST_F(PowerPageTest, TheNewerInterfaceListsEvenWhenItFindsNoScheme) {
    // An empty list of names sets up no scheme at all. The page still lists through the newer
    // interface, which counts an empty result as success, so no older function is called.
    power.SetUp(L"", 0);
    Window page = Open(L"");
    EXPECT_EQ(List(page).Count(), 0);
    EXPECT_EQ(power.OlderCalls(), 0);
}

TEST_F(PowerPageTest, ASchemeNoLongerInstalledLeavesNothingSelectedAndIsSavedAsItCame) {
    // "Gone" matches no item, so nothing is selected. With the change off, only the group and its
    // check box stay enabled, and saving keeps the name as it came.
    Window page = Open(ConfigXml({{kPowerSchemeNamePath, L"Gone"}, {kPowerSchemeChangePath, L"0"}}));
    EXPECT_EQ(List(page).CurSel(), CB_ERR);
    EXPECT_EQ(Enabled(page), L"1003 1002 ");
    EXPECT_TRUE(plugin.SaveConfig());
    EXPECT_EQ(ValuesOf(plugin.GetConfig()),
              (Values{{kPowerSchemeNamePath, L"Gone"}, {kPowerSchemeChangePath, L"0"}}));
}

TEST_F(PowerPageTest, TextsFollowTheLanguage) {
    struct Case {
        DWORD languageId;
        const wchar_t* group;
        const wchar_t* checkBox;
    } cases[] = {{1033, L"Power scheme", L"Change power scheme"}, {1049, L"Схема питания", L"Сменить схему питания"}};
    // Each language opens its own page; 1049 gives the Russian texts.
    for (const Case& c : cases) {
        Window page = Open(L"", c.languageId);
        EXPECT_EQ(page.Item(IDC_POWER_SCHEME_GROUP).Text(), c.group) << c.languageId;
        EXPECT_EQ(page.Item(IDC_CHANGE_POWER_SCHEME).Text(), c.checkBox) << c.languageId;
    }
}

}  // namespace
}  // namespace vx::testing
