/*
 * Checks that a second start of Veltrix.exe with no arguments raises the first instance's
 * minimized window and exits with 0. It also checks that a second process with -apply still
 * applies the profile and leaves the settings file untouched. After the first instance is asked to
 * exit, a new start must get its own main window.
 */
#include <gtest/gtest.h>

#include "engine/profile_list.h"
#include "program_folder.h"
#include "test_plugin_files.h"

using namespace vx;
using namespace vx::testing;

TEST(VeltrixSingleInstance, ASecondStartRaisesTheFirstAndEndsWhileAnApplyStillRuns) {
    ProgramFolder folder;
    InstallTestPlugin(folder.PluginsFolder(), L"a", "<answers><pid>{A}</pid></answers>");
    {
        CProfileList list;
        list.Load(folder.File(L"configs.xml"));
        PROFILE_PARAMS profile;
        profile.name = L"Home";
        profile.plugins = L"<plugins><plugin><pid>{A}</pid><enabled>1</enabled></plugin></plugins>";
        list.AddProfile(profile);
        ASSERT_EQ(list.Save(), 1);
    }
    // Kept as a string so it can be compared byte for byte with the file after the second
    // instances have run.
    const std::string settings = "<?xml version=\"1.0\"?>\n<settings><general/></settings>";
    ASSERT_TRUE(WriteBytes(folder.File(L"settings.xml"), settings));

    auto first = folder.StartVeltrix(L"");
    ASSERT_TRUE(first);
    HWND window = first->WaitForMainWindow(20000);
    ASSERT_TRUE(window) << "the first instance answers the open message";
    // Minimizing first lets the IsIconic check after the second start show that the window was
    // raised.
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));

    EXPECT_EQ(folder.RunVeltrix(L""), 0) << "the second instance ends";
    EXPECT_FALSE(IsIconic(window)) << "the second instance found the first and raised it";
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Home\""), 0);
    EXPECT_EQ(CallsOf(ReadTestPluginLog(folder.PluginsFolder(), L"a"), L"PluginApplyConfig").size(), 1u)
        << "an apply runs while another instance is open";
    EXPECT_EQ(ReadBytes(folder.File(L"settings.xml")), settings) << "no second instance rewrites the settings";

    // The reply must name the first instance's process, so the window asked to exit is the first
    // instance's own.
    EXPECT_EQ(AskToExit(window), first->ProcessId());
    EXPECT_EQ(first->WaitForExit(20000), 0);

    auto next = folder.StartVeltrix(L"");
    ASSERT_TRUE(next);
    HWND nextWindow = next->WaitForMainWindow(20000);
    ASSERT_TRUE(nextWindow) << "the mutex went with the first instance";
    EXPECT_EQ(AskToExit(nextWindow), next->ProcessId());
    EXPECT_EQ(next->WaitForExit(20000), 0);
}
