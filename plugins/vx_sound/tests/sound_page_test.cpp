// The sound plug-in's page on a host window through the plug-in's exports,
// with ALSA's null device and the test's sound schemes: what it lists and
// shows, which groups its check boxes grey, and the choices made on it read
// back through PluginSaveConfig and PluginGetConfig.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "audio_device.h"
#include "page_host.h"
#include "plugin_library.h"
#include "screenshot.h"
#include "sound_resources.h"
#include "sound_settings.h"
#include "sound_fixture.h"
#include "config_store_text.h"
#include "wtl/combo_box.h"

namespace vx::testing {
namespace {

using vx::win::ComboBox;
using vx::win::Window;
using Values = CConfigStore::ValueMap;

class SoundPageTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the ALSA driver is chosen before any fixture
    // enumerates devices.
    static void SetUpTestSuite() { UseAlsaAudioDriver(); }
    void SetUp() override {
        ASSERT_TRUE(schemes.Ready());
        ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
        AudioDeviceList outputs;
        CAudioDeviceVista().EnumOutputDevices(outputs);
        // Exactly one endpoint is required. Its friendly name is what the page must list, and what
        // the Enter step later expects to be stored.
        ASSERT_EQ(outputs.size(), 1u);
        device = outputs[0].friendly_name;
    }

    // Creates the page as a child of the host window from the configuration text. 1033 and 1049
    // are the Windows language ids for US English and Russian, and they pick the page's texts.
    void Open(const std::wstring& xml, DWORD languageId = 1033) {
        page = Window(plugin.CreateConfigWindow(host.Handle(), xml, languageId));
        ASSERT_TRUE(page.IsWindow());
        page.Show(SW_SHOW);
    }
    ComboBox List(int id) const { return ComboBox(page.Item(id)); }
    std::vector<std::wstring> Items(int id) const {
        std::vector<std::wstring> items;
        for (int i = 0; i < List(id).Count(); ++i) items.push_back(List(id).ItemText(i));
        return items;
    }
    std::wstring Selected(int id) const {
        int selected = List(id).CurSel();
        // A negative selection becomes a readable marker, so a failed comparison shows it instead
        // of reading item -1.
        return selected < 0 ? L"(none)" : List(id).ItemText(selected);
    }
    LRESULT Trackbar(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return page.Item(IDC_VOLUME_TRACKBAR).Send(message, wParam, lParam);
    }
    // The ids of the enabled controls among the page's group contents.
    std::wstring Enabled() const {
        std::wstring enabled;
        // Ids are appended in this loop's order, not numerically. Each expected string below
        // therefore lists frame, check box and then contents for the output, volume and scheme
        // groups in turn.
        for (int id : {IDC_OUTPUT_GROUP, IDC_CHANGE_OUTPUT, IDC_OUTPUT_LIST, IDC_VOLUME_GROUP, IDC_CHANGE_VOLUME,
                       IDC_VOLUME_TRACKBAR, IDC_MUTE, IDC_SCHEME_GROUP, IDC_CHANGE_SCHEME, IDC_SCHEME_LIST})
            if (page.Item(id).IsEnabled()) enabled += std::to_wstring(id) + L' ';
        return enabled;
    }

    // Members are built in declaration order and destroyed in reverse, so com is built before, and
    // destroyed after, the fixture, host, library and page.
    ComApartment com;
    SchemeFixture schemes;
    PageHost host;
    PluginLibrary plugin{BuiltPluginPath()};
    Window page;
    std::wstring device;
};

TEST_F(SoundPageTest, ShowsTheDevicesSchemesAndSettings) {
    Open(ConfigXml({{kVolumeChangePath, L"1"},
                         {kVolumeValuePath, L"37"},
                         {kVolumeMutePath, L"1"},
                         {kThemeChangePath, L"0"},
                         {kThemeNamePath, L"Night"},
                         {kOutputChangePath, L"1"},
                         {kOutputDevicePath, device}}));
    EXPECT_EQ(Items(IDC_OUTPUT_LIST), std::vector<std::wstring>{device});
    EXPECT_EQ(Selected(IDC_OUTPUT_LIST), device);
    EXPECT_EQ(Items(IDC_SCHEME_LIST),
              (std::vector<std::wstring>{L"No Sounds", L"Windows Default",
                                         L"@%VX_SOUND_TEST_DIR%\\no_such.dll,-801", L"Veltrix Night & <Quiet>",
                                         L"Veltrix Studio"}));
    EXPECT_EQ(Selected(IDC_SCHEME_LIST), L"Veltrix Night & <Quiet>");
    EXPECT_EQ(Trackbar(TBM_GETRANGEMIN), 0);
    EXPECT_EQ(Trackbar(TBM_GETRANGEMAX), 100);
    EXPECT_EQ(Trackbar(TBM_GETPOS), 37);
    EXPECT_EQ(page.Item(IDC_MUTE).Send(BM_GETCHECK), BST_CHECKED);
    // Nine of the ten ids appear. Only the scheme list, 1002 as the later expectations show, is
    // missing, because the scheme change is off while output and volume are on.
    EXPECT_EQ(Enabled(), L"1008 1010 1009 1003 1005 1001 1007 1004 1006 ") << "the scheme group greys but its frame and check box";
    host.RedrawAll();
    // RedrawAll comes first so that the saved image shows the painted page.
    SaveScreenshot(host.Handle(), L"sound_page.png");
}

TEST_F(SoundPageTest, TheChoicesMadeOnThePageReadBackThroughTheExports) {
    Open(L"");
    // The expected string shows every group's contents grey; only the three frames and their check
    // boxes stay enabled.
    EXPECT_EQ(Enabled(), L"1008 1010 1003 1005 1004 1006 ");
    page.Item(IDC_CHANGE_SCHEME).Send(BM_CLICK);
    page.Item(IDC_CHANGE_VOLUME).Send(BM_CLICK);
    // Ticking the two boxes enables the trackbar and mute (1001, 1007) and the scheme list (1002).
    EXPECT_EQ(Enabled(), L"1008 1010 1003 1005 1001 1007 1004 1006 1002 ");
    // Index 4 is Veltrix Studio in the list order checked in the first test. The saved name is its
    // key, Studio, not the display name.
    List(IDC_SCHEME_LIST).SetCurSel(4);
    Trackbar(TBM_SETPOS, TRUE, 64);
    // The mute box starts unticked here, so one click makes it store 1.
    page.Item(IDC_MUTE).Send(BM_CLICK);
    EXPECT_TRUE(plugin.SaveConfig());
    // value_or turns a missing config into empty text, so the comparison fails instead of
    // throwing.
    std::wstring saved = plugin.GetConfig().value_or(L"");
    EXPECT_EQ(ValuesOf(saved), (Values{{kVolumeChangePath, L"1"},
                                            {kVolumeValuePath, L"64"},
                                            {kVolumeMutePath, L"1"},
                                            {kThemeChangePath, L"1"},
                                            {kThemeNamePath, L"Studio"},
                                            {kOutputChangePath, L"0"},
                                            {kOutputDevicePath, L""}}));
    // The page's saved text orders volume, theme, output, which differs from the order
    // DetectConfig writes.
    EXPECT_LT(saved.find(L"<volume>"), saved.find(L"<theme>"));
    EXPECT_LT(saved.find(L"<theme>"), saved.find(L"<output>"));

    // Enter inside the page stores the controls as well.
    page.Item(IDC_CHANGE_OUTPUT).Send(BM_CLICK);
    List(IDC_OUTPUT_LIST).SetCurSel(0);
    // The page's IDOK command stores the controls without SaveConfig, and GetConfig then shows the
    // output choice.
    page.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    Values values = ValuesOf(plugin.GetConfig());
    EXPECT_EQ(values.at(kOutputChangePath), L"1");
    EXPECT_EQ(values.at(kOutputDevicePath), device);
    // The scheme tree still names .Default, so storing the page's choices changed no system state.
    EXPECT_EQ(SchemeFixture::CurrentKey(), L".Default") << "the page applies nothing";
}

TEST_F(SoundPageTest, SettingsGivenToTheOpenPageAreShown) {
    Open(L"");
    // The key .None must be shown by its display name, No Sounds.
    EXPECT_TRUE(plugin.SetConfig(ConfigXml({{kThemeChangePath, L"1"}, {kThemeNamePath, L".None"},
                                                 {kVolumeValuePath, L"12"}})));
    EXPECT_EQ(Selected(IDC_SCHEME_LIST), L"No Sounds");
    EXPECT_EQ(Trackbar(TBM_GETPOS), 12);
    // The scheme list (1002) turns on with the scheme change. The volume value 12 moves the
    // trackbar, but the trackbar and mute stay grey.
    EXPECT_EQ(Enabled(), L"1008 1010 1003 1005 1004 1006 1002 ");
}

TEST_F(SoundPageTest, TextsFollowTheLanguage) {
    // 1049 selects the Russian texts for the group and box labels checked below.
    Open(L"", 1049);
    EXPECT_EQ(page.Item(IDC_OUTPUT_GROUP).Text(), L"Устройство вывода по умолчанию");
    EXPECT_EQ(page.Item(IDC_CHANGE_VOLUME).Text(), L"Изменить громкость");
    EXPECT_EQ(page.Item(IDC_MUTE).Text(), L"Выключить звук");
    EXPECT_EQ(page.Item(IDC_SCHEME_GROUP).Text(), L"Звуковая схема");
    host.RedrawAll();
    SaveScreenshot(host.Handle(), L"sound_page_1049.png");
}

}  // namespace
}  // namespace vx::testing
