// The profile dialog run modally over test plug-in copies and the real hosts
// plug-in, answered from a helper thread as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "engine/apply_turn.h"
#include "built_path.h"
#include "config_store_text.h"
#include "dialogs/config_dlg.h"
#include "engine/profile_blob.h"
#include "dialogs/progress_dlg.h"
#include "engine/folders.h"
#include "modal_dialog_answer.h"
#include "engine/plugin_manager.h"
#include "engine/profile_list.h"
#include "resources/ui_resources.h"
#include "screenshot.h"
#include "engine/settings_store.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "ui_test_support.h"

namespace vx {
namespace {

using testing::ModalDialogAnswer;
using win::Window;

// Category ids: the tree has one item per category, found by FindItem, and Answers puts one of
// them in a plug-in's type.
constexpr wchar_t kSystem[] = L"{014FA251-D215-4cc6-9079-311E3D220504}";
constexpr wchar_t kNetwork[] = L"{64E42D04-C1C2-40f4-876B-4F8B60471907}";
// kHostsPid names the hosts plug-in's page item and its element in a profile blob.
constexpr wchar_t kHostsPid[] = L"{5CAC60EC-7177-44c3-B8E7-9AD37416C765}";
constexpr wchar_t kHostsFile[] = L"C:\\windows\\system32\\drivers\\etc\\hosts";

// Only n from 0 to 9 keeps the last group at twelve digits: Pid(3) is
// {11111111-0000-0000-0000-000000000003}.
std::wstring Pid(int n) { return L"{11111111-0000-0000-0000-00000000000" + std::to_wstring(n) + L"}"; }

std::string Answers(int n, const wchar_t* type, int order, const std::string& extra = {}) {
    const std::wstring widePid = Pid(n);
    // Both texts are ASCII, so each wide character is narrowed by a plain copy.
    const std::string pid(widePid.begin(), widePid.end()), category(type, type + wcslen(type));
    // For Answers(1, kSystem, 5) the result is an answers element holding Pid(1), kSystem and a
    // config_order of 5, followed by extra just before the closing tag.
    return "<answers><pid>" + pid + "</pid><type>" + category + "</type><config_order>" + std::to_string(order) +
           "</config_order>" + extra + "</answers>";
}

// Waits, from the test's helper thread, until the condition holds; false after ten seconds.
template <class Condition>
bool WaitFor(Condition condition) {
    // The signed difference stays right across the tick count's wrap: end 5 with the count at
    // 0xFFFFFFF0 gives 21 ms left, not a timeout.
    const DWORD end = GetTickCount() + 10000;
    while (!condition()) {
        if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
        Sleep(5);
    }
    return true;
}

// The text of the message box over the dialog with this caption (not the
// progress window that shows before it), pictured and answered with OK;
// empty when none shows within ten seconds.
std::wstring AnswerBoxCaptioned(const Window& dialog, const std::wstring& caption, const wchar_t* picture) {
    const DWORD thread = GetWindowThreadProcessId(dialog.Handle(), nullptr);
    Window box;
    // 500 passes of at least 20 ms each give the ten seconds; a window with another caption, such
    // as the progress window, is passed over.
    for (int i = 0; i < 500 && (!box.IsWindow() || box.Text() != caption); ++i) {
        box = testing::WaitForDialog(thread, dialog.Handle(), 20);
        Sleep(20);
    }
    if (!box.IsWindow() || box.Text() != caption) return {};
    // 0xFFFF is the id of a message box's text control.
    const std::wstring said = box.Item(0xFFFF).Text();
    testing::SaveScreenshot(box.Handle(), picture);
    testing::ClickDialogButton(box, IDOK);
    // The box is gone before the text is returned, so a later step finds no box.
    testing::WaitUntilClosed(box);
    return said;
}

// No apply or detect runs (the worker has ended its work).
bool NoWorkRunning() { return static_cast<bool>(ApplyTurn::TryTake()); }

// The pids of a category's pages, in tree order.
std::vector<std::wstring> PagesUnder(CConfigDlg& dialog, const wchar_t* category,
                                     const std::vector<std::wstring>& pids) {
    std::vector<std::wstring> order;
    win::TreeView tree = dialog.Tree().Tree();
    // Each child is matched against every pid to map the tree item back to its id; children that
    // match none are left out.
    for (HTREEITEM child = tree.Child(dialog.FindItem(category)); child; child = tree.NextSibling(child))
        for (const std::wstring& pid : pids)
            if (dialog.FindItem(pid) == child) order.push_back(pid);
    return order;
}

class ConfigDialogTest : public ::testing::Test {
protected:
    ConfigDialogTest() {
        // The hosts plug-in reads its texts beside this program.
        for (const wchar_t* lcid : {L"1033", L"1049"}) {
            const std::wstring folder = GetLanguagesFolder() + lcid + L"\\";
            // CreateDirectoryW makes one level only, so the parent is made first; the failure for
            // a folder that already exists is ignored.
            CreateDirectoryW(GetLanguagesFolder().c_str(), nullptr);
            CreateDirectoryW(folder.c_str(), nullptr);
            testing::WriteBytes(folder + L"vx_hosts.xml",
                                testing::ReadBytes(std::wstring(VX_DATA_DIR) + L"lang\\" + lcid + L"\\vx_hosts.xml"));
        }
        plugins_ = dir_.Path() + L"plugins\\";
        CreateDirectoryW(plugins_.c_str(), nullptr);
        // Each test gets its own settings file in its own temporary folder.
        settings_.Load(dir_.File(L"settings.xml"));
        // The progress window is made and skinned once here and handed to every CConfigDlg the
        // test builds.
        progress_.Create(nullptr);
        progress_.LoadSkin(uitest::SkinFolder());
    }

    void Install(const wchar_t* name, const std::string& answers) {
        // An ASSERT in a helper returns only from the helper; the test itself goes on unless it
        // checks HasFatalFailure.
        ASSERT_FALSE(testing::InstallTestPlugin(plugins_, name, answers).empty());
    }
    void InstallHosts() {
        // FALSE lets the copy replace a vx_hosts.dll already there.
        ASSERT_TRUE(CopyFileW(testing::WindowsPathOfBuilt(VX_HOSTS_DLL).c_str(), (plugins_ + L"vx_hosts.dll").c_str(),
                              FALSE));
    }
    // The plug-ins, and any settings that switch them off, must be in place before this call.
    void Load() { host_.LoadPlugins(plugins_, settings_); }

    // dir_ is declared first, so it exists before the constructor body uses it and is destroyed
    // after the members that use its files.
    testing::TempDir dir_;
    std::wstring plugins_;
    CSettingsStore settings_;
    CPluginManager host_;
    CProgressDlg progress_;
    uitest::ShippedLanguage english_{1033};
};

// A Save that changed nothing is told apart from one that changed a plug-in's
// settings, however the dialog laid the blob out again.
TEST(ProfileBlob, TheSameConfigurationHoweverItIsLaidOut) {
    // The reference blob: two plug-ins, the first with its two values in the order v, w.
    const std::wstring blob = L"<plugins><plugin><pid>{A}</pid><enabled>1</enabled><v>1</v><w>2</w></plugin>"
                              L"<plugin><pid>{B}</pid><enabled>0</enabled><v>3</v></plugin></plugins>";
    const struct {
        const char* label;
        std::wstring other;
        bool same;
    } cases[] = {
        {"the text itself", blob, true},
        {"laid out in lines",
         L"<plugins>\n\t<plugin>\n\t\t<pid>{A}</pid>\n\t\t<enabled>1</enabled>\n\t\t<v>1</v>\n\t\t<w>2</w>\n\t</plugin>\n"
         L"\t<plugin><pid>{B}</pid><enabled>0</enabled><v>3</v></plugin>\n</plugins>",
         true},
        {"plug-ins in another order, pid and enabled last",
         L"<plugins><plugin><v>3</v><pid>{B}</pid></plugin><plugin><v>1</v><w>2</w><pid>{A}</pid><enabled>1</enabled>"
         L"</plugin></plugins>",
         true},
        {"a plug-in switched off",
         L"<plugins><plugin><pid>{A}</pid><enabled>0</enabled><v>1</v><w>2</w></plugin>"
         L"<plugin><pid>{B}</pid><enabled>0</enabled><v>3</v></plugin></plugins>",
         false},
        {"a value changed",
         L"<plugins><plugin><pid>{A}</pid><enabled>1</enabled><v>1</v><w>5</w></plugin>"
         L"<plugin><pid>{B}</pid><enabled>0</enabled><v>3</v></plugin></plugins>",
         false},
        {"entries in another order",
         L"<plugins><plugin><pid>{A}</pid><enabled>1</enabled><w>2</w><v>1</v></plugin>"
         L"<plugin><pid>{B}</pid><enabled>0</enabled><v>3</v></plugin></plugins>",
         false},
        {"a plug-in left out", L"<plugins><plugin><pid>{A}</pid><enabled>1</enabled><v>1</v><w>2</w></plugin></plugins>",
         false},
        {"not XML", L"<plugins><plugin>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case is compared in both directions, so the comparison must give the same answer
        // either way round.
        EXPECT_EQ(SameProfileBlob(blob, c.other), c.same);
        EXPECT_EQ(SameProfileBlob(c.other, blob), c.same);
    }
    // An empty blob counts as one with no plug-ins.
    EXPECT_TRUE(SameProfileBlob(L"", L"<plugins/>"));
}

// Pages are made when first chosen: a plug-in that then gives none loses its
// item, and its category too when that is left empty.
TEST_F(ConfigDialogTest, PagesFollowTheirOrderAndEmptyCategoriesAndFailedPagesGetNoItem) {
    // Orders 5, 3, 5 must give the tree order Pid(2), Pid(1), Pid(3): by config_order, with the
    // two 5s in the order checked below.
    Install(L"five", Answers(1, kSystem, 5));
    Install(L"three", Answers(2, kSystem, 3));
    Install(L"five_again", Answers(3, kSystem, 5));
    Install(L"pageless", Answers(4, kNetwork, 1, "<no_page/>"));
    Load();
    CConfigDlg dialog({host_, english_.Table(), progress_});
    ModalDialogAnswer answer(
        [&](Window) {
            EXPECT_EQ(PagesUnder(dialog, kSystem, {Pid(1), Pid(2), Pid(3)}),
                      (std::vector<std::wstring>{Pid(2), Pid(1), Pid(3)}));
            ASSERT_NE(dialog.FindItem(Pid(4)), nullptr) << "not chosen yet";
            // Selecting is what makes the page, so the removals are checked only after it.
            dialog.Tree().Tree().Select(dialog.FindItem(Pid(4)));
            EXPECT_EQ(dialog.FindItem(kNetwork), nullptr) << "its only plug-in has no page";
            EXPECT_EQ(dialog.FindItem(Pid(4)), nullptr);
            EXPECT_EQ(dialog.FindItem(L"{86D83BA4-1BA4-46be-9B98-F0C05A3E0AE9}"), nullptr);
        },
        IDCANCEL);
    // The dialog must end with the IDCANCEL given to the answer.
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
    EXPECT_TRUE(answer.Answered());
}

TEST_F(ConfigDialogTest, OkWritesTickedAndUntickedPlugInsAndKeepsWhatItDidNotHandle) {
    Install(L"ticked", Answers(1, kSystem, 1));
    Install(L"unticked", Answers(2, kSystem, 2));
    Install(L"switched_off", Answers(3, kSystem, 3));
    Install(L"pageless", Answers(4, kSystem, 4, "<no_page/>"));
    InstallHosts();
    // Switched off in the settings before Load, so its stored element is one the dialog must keep
    // as it was.
    settings_.SetInt(L"plugins/switched_off.dll/enabled", 0);
    Load();

    // The &amp; checks that an escaped value comes back with its escaping unchanged.
    const std::wstring switchedOff = L"<plugin><pid>" + Pid(3) + L"</pid><enabled>1</enabled><kept>x &amp; y</kept></plugin>";
    const std::wstring pageless = L"<plugin><pid>" + Pid(4) + L"</pid><enabled>1</enabled><value>7</value></plugin>";
    const std::wstring missing = L"<plugin><pid>{DEADBEEF-0000-0000-0000-000000000000}</pid><a>1</a></plugin>";
    PROFILE_PARAMS profile;
    // Id 0 is the id that reread.GetProfile looks for after the save.
    profile.id = 0;
    profile.name = L"Office";
    profile.plugins = L"<plugins>" + switchedOff + L"<plugin><pid>" + std::wstring(kHostsPid) +
                      L"</pid><enabled>1</enabled><hosts><host><name>intranet.example</name><ip>10.1.2.3</ip>"
                      L"<enabled>1</enabled></host></hosts></plugin>" +
                      pageless + missing + L"</plugins>";
    CConfigDlg dialog({host_, english_.Table(), progress_});
    dialog.SetProfile(profile);
    ModalDialogAnswer answer([&](Window) {
        EXPECT_EQ(dialog.Tree().GetCheckState(dialog.FindItem(kHostsPid)), kCheckOn) << "from the stored blob";
        EXPECT_EQ(dialog.Tree().GetCheckState(dialog.FindItem(Pid(1))), kCheckOff) << "not in the blob: off";
        // Ticking Pid(1), which is absent from the blob, must add it to the saved profile as
        // enabled.
        dialog.Tree().SetCheckState(dialog.FindItem(Pid(1)), kCheckOn, true);
    });
    // DoModal must return IDOK for the edited profile to be read back.
    ASSERT_EQ(dialog.DoModal(nullptr), IDOK);
    ASSERT_TRUE(answer.Answered());

    // The profile goes through a save and a reload of configs.xml, so its stored form is what is
    // checked.
    CProfileList store;
    store.Load(dir_.File(L"configs.xml"));
    store.AddProfile(dialog.GetProfile());
    ASSERT_TRUE(store.Save());
    CProfileList reread;
    reread.Load(dir_.File(L"configs.xml"));
    PROFILE_PARAMS saved;
    ASSERT_TRUE(reread.GetProfile(0, saved));
    const std::wstring& blob = saved.plugins;
    auto element = [&](const std::wstring& pid) { return FindPluginConfig(blob, pid).xml; };
    EXPECT_NE(element(Pid(1)).find(L"<enabled>1</enabled>"), std::wstring::npos);
    // Pid(2), never ticked, is still written, with enabled 0.
    EXPECT_NE(element(Pid(2)).find(L"<enabled>0</enabled>"), std::wstring::npos);
    EXPECT_NE(element(kHostsPid).find(L"intranet.example"), std::wstring::npos) << "the real page's entry";
    EXPECT_NE(element(kHostsPid).find(L"<enabled>1</enabled>"), std::wstring::npos);
    // What the dialog did not handle (a plug-in switched off, one without a
    // page, one not installed) comes back exactly as it was stored.
    for (const std::wstring& kept : {switchedOff, pageless, missing}) {
        // "<plugin><pid>" is 13 characters and a braced GUID 38, so this cuts out the pid.
        const std::wstring pid = kept.substr(13, 38);
        // The expected side goes through FindPluginConfig too, so both sides are extracted the
        // same way.
        EXPECT_EQ(element(pid), FindPluginConfig(L"<plugins>" + kept + L"</plugins>", pid).xml) << pid;
    }
}

// A profile made on another computer names a VPN entry, a printer, browsers,
// a power scheme, a headset and a display mode this one lacks. Visiting the
// pages (a browser's on its General tab only; the Chrome home page typed
// anew), changing the description and saving keeps every value the pages
// could not show exactly as it came.
TEST_F(ConfigDialogTest, PagesVisitedKeepTheValuesTheyCannotShow) {
    // Uses the shipped plug-ins, whose own pages handle these values.
    uitest::CopyPlugins(testing::ShippedPluginPaths(), plugins_);
    Load();
    using Values = std::vector<std::pair<std::wstring, std::wstring>>;
    constexpr int kChromeHomePage = 1027;  // the home page field of Chrome's General tab
    struct Case {
        const wchar_t* name;
        const wchar_t* pid;
        Values given;
    } cases[] = {
        {L"Chrome", L"{544AD699-F15C-42c8-B418-658F9614CE0D}",
         {{L"general/set_home_page", L"1"}, {L"general/home_page", L"https://old.example/"}, {L"dial/mode", L"4"},
          {L"dial/connection", L"Office VPN"}, {L"proxy/auto_detect", L"0"},
          {L"proxy/use_configuration_script", L"1"}, {L"proxy/configuration_script", L"http://wpad/proxy.pac"},
          {L"proxy/enable", L"1"}, {L"proxy/http/server", L"proxy.office.example"}, {L"proxy/http/port", L"03128"},
          {L"proxy/bypass_for_local", L"1"}}},
        {L"Firefox", L"{BFE0F865-C9B3-4fef-AE1A-A2F9F0F3398D}",
         {{L"general/profiles_path", L"C:\\Profiles\\office.default"}, {L"general/set_home_page", L"1"},
          {L"general/home_page", L"https://office.example/"}, {L"connection/type", L"5"},
          {L"proxy/http/server", L"proxy.office.example"}, {L"proxy/http/port", L"8080"}}},
        {L"Opera", L"{E2192324-41A9-4db7-854B-7385B24ED3A3}",
         {{L"general/profiles_path", L"C:\\Opera\\office"}, {L"general/set_home_page", L"1"},
          {L"general/home_page", L"https://office.example/"}, {L"proxy/http/enable", L"1"},
          {L"proxy/http/server", L"proxy.office.example"}, {L"proxy/http/port", L"x8080"}}},
        {L"printer", L"{4D918EC3-47B1-44d6-A142-A0B5D9C64AD6}",
         {{L"set_default/enable", L"1"}, {L"set_default/printer", L"Office Laser 5 (3rd floor)"}}},
        {L"default applications", L"{2C6F4C5B-1793-4b95-B440-42E49525C2DF}",
         {{L"browser/change", L"1"}, {L"browser/app", L"Office Browser"}, {L"email/change", L"1"},
          {L"email/app", L"Office Mail"}, {L"audio/change", L"0"}, {L"audio/app", L"Office Player"},
          {L"video/change", L"0"}, {L"video/app", L"Office Video"}}},
        {L"power", L"{44B01AD1-4008-41f5-AFC6-BE7C6ED16BCB}",
         {{L"power_scheme/change", L"1"}, {L"power_scheme/name", L"Office Balanced"}}},
        {L"sound", L"{0D1EA2E8-89C8-46a0-A1E3-67887A53CC7F}",
         {{L"volume/change", L"1"}, {L"volume/value", L"40"}, {L"volume/mute", L"0"}, {L"theme/change", L"1"},
          {L"theme/name", L"OfficeScheme"}, {L"output/change", L"1"}, {L"output/device", L"Headset (Office USB)"}}},
        {L"display", L"{F35EE0FC-DFA9-479e-AB86-2CB32DF38210}",
         {{L"display/change_resolution", L"1"}, {L"display/width", L"7680"}, {L"display/height", L"4320"},
          {L"display/frequensy", L"240"}, {L"display/bpp", L"30"}}},
    };
    PROFILE_PARAMS profile;
    profile.id = 0;
    profile.name = L"Office";
    profile.plugins = L"<plugins>";
    // Each case becomes one plug-in element, built by ConfigXml from its pairs.
    for (const Case& c : cases) {
        std::wstring config = testing::ConfigXml(c.given);
        // The pid and enabled are put right after the first '>', which closes the opening tag of
        // the element ConfigXml made.
        config.insert(config.find(L'>') + 1, L"<pid>" + std::wstring(c.pid) + L"</pid><enabled>1</enabled>");
        profile.plugins += config;
    }
    profile.plugins += L"</plugins>";
    CConfigDlg dialog({host_, english_.Table(), progress_});
    dialog.SetProfile(profile);
    ModalDialogAnswer answer([&](Window window) {
        win::TreeView tree = dialog.Tree().Tree();
        for (const Case& c : cases) {
            HTREEITEM item = dialog.FindItem(c.pid);
            EXPECT_NE(item, nullptr) << uitest::Narrow(c.name);
            // A missing item is reported and skipped, so the other pages are still visited.
            if (!item) continue;
            tree.Select(item);
            // Pointers are compared: only the Chrome case shares cases[0].pid.
            if (c.pid == cases[0].pid)
                SetWindowTextW(uitest::FindControl(uitest::ShownPage(window.Handle()), kChromeHomePage),
                               L"https://new.example/");
        }
        tree.Select(tree.Root());  // General
        // The description is set last, on the General page, after every page has been shown once.
        SetWindowTextW(uitest::FindControl(uitest::ShownPage(window.Handle()), IDC_PROFILE_DESCRIPTION),
                       L"changed here");
    });
    ASSERT_EQ(dialog.DoModal(nullptr), IDOK);
    ASSERT_TRUE(answer.Answered());

    EXPECT_EQ(dialog.GetProfile().description, L"changed here");
    for (const Case& c : cases) {
        SCOPED_TRACE(uitest::Narrow(c.name));
        // Every given value must come back as written, including odd ones such as port 03128 or
        // x8080 and a 7680 by 4320 mode.
        CConfigStore::ValueMap expected(c.given.begin(), c.given.end());
        // Only the typed home page replaces a given value.
        if (c.pid == cases[0].pid) expected[L"general/home_page"] = L"https://new.example/";
        EXPECT_EQ(testing::ValuesOf(FindPluginConfig(dialog.GetProfile().plugins, c.pid).xml), expected);
    }
}

TEST_F(ConfigDialogTest, AnEmptyNameKeepsTheDialogOpenOnTheGeneralPage) {
    Install(L"one", Answers(1, kSystem, 1));
    Load();
    CConfigDlg dialog({host_, english_.Table(), progress_});
    bool warned = false;
    ModalDialogAnswer answer(
        [&](Window window) {
            win::TreeView tree = dialog.Tree().Tree();
            // Another page is shown first, so finding the root selected afterwards proves the
            // dialog moved there for the name.
            tree.Select(dialog.FindItem(Pid(1)));
            // No profile was set, so the name is empty and OK must bring up a message instead of
            // closing.
            Window message = testing::OpenDialogOver(window, IDOK);
            warned = message.IsWindow();
            if (warned) {
                testing::ClickDialogButton(message, IDOK);
                testing::WaitUntilClosed(message);
            }
            EXPECT_TRUE(IsWindow(window.Handle())) << "still open";
            EXPECT_EQ(tree.Selection(), tree.Root()) << "on the general page";
        },
        IDCANCEL);
    // Only the answer's IDCANCEL ends the dialog.
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
    EXPECT_TRUE(answer.Answered());
    EXPECT_TRUE(warned);
}

TEST_F(ConfigDialogTest, DetectOnFirstShowRunsOncePerPageAndNeverOnTheGeneralPage) {
    // The detect answers are XML inside XML, so their tags are escaped.
    Install(L"detected", Answers(1, kSystem, 1, "<detect>&lt;plugin&gt;&lt;a&gt;1&lt;/a&gt;&lt;/plugin&gt;</detect>"));
    Install(L"other", Answers(2, kSystem, 2, "<detect>&lt;plugin/&gt;</detect>"));
    Load();
    CConfigDlg dialog({host_, english_.Table(), progress_});
    dialog.SetDetectOnShow(true);
    ModalDialogAnswer answer(
        [&](Window) {
            win::TreeView tree = dialog.Tree().Tree();
            // Pid(1) is chosen twice, with General in between. The second choice of Pid(1) must
            // not detect again, and General never detects.
            for (HTREEITEM item : {dialog.FindItem(Pid(1)), tree.Root(), dialog.FindItem(Pid(1)), dialog.FindItem(Pid(2))}) {
                tree.Select(item);
                // Each detect ends before the next page is chosen.
                EXPECT_TRUE(WaitFor(NoWorkRunning));
            }
        },
        IDCANCEL);
    dialog.DoModal(nullptr);
    ASSERT_TRUE(answer.Answered());
    auto detects = [&](const wchar_t* name) {
        // Counts the PluginDetectConfig calls in the copy's own log.
        return testing::CallsOf(testing::ReadTestPluginLog(plugins_, name), L"PluginDetectConfig").size();
    };
    // One detect each, over four selections.
    EXPECT_EQ(detects(L"detected"), 1u);
    EXPECT_EQ(detects(L"other"), 1u);
}

TEST_F(ConfigDialogTest, ASecondApplyOrDetectIsRefusedWithAMessage) {
    Install(L"one", Answers(1, kSystem, 1));
    Load();
    CConfigDlg dialog({host_, english_.Table(), progress_});
    bool refused = false;
    ModalDialogAnswer answer(
        [&](Window window) {
            dialog.Tree().Tree().Select(dialog.FindItem(Pid(1)));
            // Holding the turn makes the Detect Current click below find work already running.
            ApplyTurn held = ApplyTurn::TryTake();
            ASSERT_TRUE(held);
            Window message = testing::OpenDialogOver(window, IDC_CONFIG_DETECT_CURRENT);
            refused = message.IsWindow();
            if (refused) {
                testing::ClickDialogButton(message, IDOK);
                testing::WaitUntilClosed(message);
            }
        },
        IDCANCEL);
    dialog.DoModal(nullptr);
    EXPECT_TRUE(answer.Answered());
    EXPECT_TRUE(refused);
    // Refused before any plug-in call: the log holds no detect.
    EXPECT_TRUE(testing::CallsOf(testing::ReadTestPluginLog(plugins_, L"one"), L"PluginDetectConfig").empty());
}

// What the plug-in reported from Apply Now is shown once the progress window
// is gone, as after an apply from the main window, in the dialog's language.
TEST_F(ConfigDialogTest, ApplyNowShowsThePlugInsErrors) {
    // The error is a key and a text split by a tab; the message shows them with a space between.
    Install(L"failing", Answers(1, kSystem, 1,
                                "<errors>SOME_ERROR\tthe thing</errors>"
                                "<backup><![CDATA[<plugin><v>before</v></plugin>]]></backup>"));
    Load();
    uitest::ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"apply_now_error.png"}, {&russian.Table(), L"apply_now_error_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        // A new dialog per language, over the same plug-ins and progress window.
        CConfigDlg dialog({host_, *c.language, progress_});
        std::wstring said;
        ModalDialogAnswer answer(
            [&](Window window) {
                dialog.Tree().Tree().Select(dialog.FindItem(Pid(1)));
                // Posted, so the dialog runs Apply Now on its own thread while this thread waits
                // for the report box.
                window.Post(WM_COMMAND, IDC_CONFIG_APPLY_NOW);
                // The box is looked for by its translated caption, so each language finds its own.
                said = AnswerBoxCaptioned(window, c.language->Translate(L"APPLY_REPORT"), c.picture);
            },
            IDCANCEL);
        dialog.DoModal(nullptr);
        EXPECT_TRUE(answer.Answered());
        // The plug-in has no language texts: it is named as it names itself, never by a key.
        EXPECT_EQ(said, FormatLanguageText(c.language->Translate(L"APPLY_NOW_PROBLEMS"), L"failing") +
                            L"\r\n\r\n\x2022 failing: SOME_ERROR the thing");
    }
    // One apply from each of the two runs.
    EXPECT_EQ(testing::CallsOf(testing::ReadTestPluginLog(plugins_, L"failing"), L"PluginApplyConfig").size(), 2u);
}

// Detect Current that brings nothing back is told, naming the page, in the
// dialog's language; the detect the page's first showing starts is not.
TEST_F(ConfigDialogTest, DetectCurrentThatFindsNothingIsTold) {
    Install(L"blind", Answers(1, kSystem, 1));
    Load();
    uitest::ShippedLanguage russian(1049);
    const struct {
        const CLanguageTable* language;
        const wchar_t* picture;
    } cases[] = {{&english_.Table(), L"detect_found_nothing.png"}, {&russian.Table(), L"detect_found_nothing_ru.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.picture)));
        CConfigDlg dialog({host_, *c.language, progress_});
        dialog.SetDetectOnShow(true);
        std::wstring said;
        // Starts true, so a run that never reaches the check fails it.
        bool toldOnShow = true;
        ModalDialogAnswer answer(
            [&](Window window) {
                dialog.Tree().Tree().Select(dialog.FindItem(Pid(1)));
                // The on-show detect must end before its silence is checked.
                ASSERT_TRUE(WaitFor(NoWorkRunning));
                // Any box within this wait would be a report from the detect that the showing
                // started.
                toldOnShow = testing::WaitForDialog(GetWindowThreadProcessId(window.Handle(), nullptr),
                                                    window.Handle(), 200).IsWindow();
                window.Post(WM_COMMAND, IDC_CONFIG_DETECT_CURRENT);
                said = AnswerBoxCaptioned(window, c.language->Translate(L"DETECT_CURRENT_CAPTION"), c.picture);
            },
            IDCANCEL);
        dialog.DoModal(nullptr);
        EXPECT_TRUE(answer.Answered());
        EXPECT_FALSE(toldOnShow);
        // FormatLanguageText fills the page name, "blind", into the DETECTED_NOTHING text.
        EXPECT_EQ(said, FormatLanguageText(c.language->Translate(L"DETECTED_NOTHING"), L"blind"));
    }
    // Each language gives one detect on show and one from the button: four in all.
    EXPECT_EQ(testing::CallsOf(testing::ReadTestPluginLog(plugins_, L"blind"), L"PluginDetectConfig").size(), 4u);
}

// The real hosts page: filled from the prefix's hosts file by Detect Current,
// and shown in both languages for the pictures.
TEST_F(ConfigDialogTest, DetectCurrentFillsTheHostsPageFromTheSystem) {
    // The system's hosts file gets one more entry, and its old bytes are written back after the
    // dialog closes.
    const std::string original = testing::ReadBytes(kHostsFile);
    ASSERT_TRUE(testing::WriteBytes(kHostsFile, original + "\r\n10.9.8.7 detected.example\r\n"));
    InstallHosts();
    Load();
    CConfigDlg dialog({host_, english_.Table(), progress_});
    uitest::WindowThread dialogThread;
    PROFILE_PARAMS profile;
    profile.name = L"Detected";
    // An empty profile, so the hosts entry can come only from the detect.
    dialog.SetProfile(profile);
    ModalDialogAnswer answer([&](Window window) {
        dialog.Tree().Tree().Select(dialog.FindItem(kHostsPid));
        // Sent, not posted: the detect holds the turn before the wait for its end begins.
        window.Send(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_DETECT_CURRENT, BN_CLICKED));
        // The detect must be over before the progress window's hiding is awaited.
        EXPECT_TRUE(WaitFor(NoWorkRunning));
        // The worker hands the hiding over to the progress window's thread.
        EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(progress_.Handle()); }));
        // Unticking must change the page header's name at once, before any redraw.
        dialog.Tree().SetCheckState(dialog.FindItem(kHostsPid), kCheckOff, true);
        // The header is the first VxHtmlControl child of the dialog.
        HWND header = FindWindowExW(window.Handle(), nullptr, L"VxHtmlControl", nullptr);
        std::wstring name;
        dialogThread.Run([&] { name = uitest::Text(uitest::First(header, L"#name")); });
        EXPECT_EQ(name, L"Hosts (not applied)") << "at once when the box changes";
        // Every window is invalidated, then the dialog is painted at once, so the screenshot shows
        // the new header.
        RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        testing::SaveScreenshot(window.Handle(), L"profile_dialog_hosts.png");
    });
    // OK is needed so that GetProfile holds the detected blob.
    ASSERT_EQ(dialog.DoModal(nullptr), IDOK);
    ASSERT_TRUE(answer.Answered());
    testing::WriteBytes(kHostsFile, original);
    // The detected entry stays in the saved blob even though the box was unticked.
    EXPECT_NE(dialog.GetProfile().plugins.find(L"detected.example"), std::wstring::npos);
}

TEST_F(ConfigDialogTest, TheHostsPageInRussian) {
    InstallHosts();
    uitest::ShippedLanguage russian(1049);
    // Set before Load, so the loading already sees language 1049.
    host_.SetLanguage(1049);
    Load();
    CConfigDlg dialog({host_, russian.Table(), progress_});
    PROFILE_PARAMS profile;
    profile.name = L"Офис";
    profile.plugins = L"<plugins><plugin><pid>" + std::wstring(kHostsPid) +
                      L"</pid><enabled>1</enabled><hosts><host><name>intranet.example</name><ip>10.1.2.3</ip>"
                      L"<enabled>1</enabled></host></hosts></plugin></plugins>";
    dialog.SetProfile(profile);
    ModalDialogAnswer answer(
        [&](Window window) {
            dialog.Tree().Tree().Select(dialog.FindItem(kHostsPid));
            // Painted at once so the picture shows the Russian page fully drawn.
            RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            testing::SaveScreenshot(window.Handle(), L"profile_dialog_hosts_ru.png");
        },
        IDCANCEL);
    dialog.DoModal(nullptr);
    EXPECT_TRUE(answer.Answered());
}

}  // namespace
}  // namespace vx
