// The launch plug-in driven through the exports of the built library; the
// programs it starts are copies of the recording test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "autorun_settings.h"
#include "autorun_config_text.h"
#include "launch_fixture.h"
#include "plugin_library.h"
#include "shown_messages.h"

namespace vx {
namespace {

using testing::LaunchFolder;
using testing::MessageList;
using testing::PluginLibrary;
using testing::StayingProgram;
using testing::WaitForStartedPrograms;
using Records = std::vector<std::wstring>;

// What a copy recorded, sorted: copies started one after another run side by
// side, so their records come in no fixed order.
Records SortedRecords(const std::wstring& program) {
    Records records = LaunchFolder::Records(program);
    std::sort(records.begin(), records.end());
    return records;
}

APPLICATION_PARAMS Entry(std::wstring path, std::wstring parameters = L"", int enable = 1, int singleInstance = 0) {
    return {std::move(path), std::move(parameters), 1, enable, singleInstance};
}

class AutorunPlugin : public ::testing::Test {
protected:
    // Applies the configuration and waits for the programs it started. The
    // result names the entries not started in its errors, and carries no
    // backup; without errors there is none.
    void Apply(const std::wstring& config, DWORD keepRunning = 0, const Records& errors = {}) {
        std::optional<std::wstring> result = plugin.ApplyConfig(config);
        EXPECT_TRUE(WaitForStartedPrograms(keepRunning));
        if (errors.empty()) {
            EXPECT_FALSE(result) << *result;
            return;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(testing::ShownMessages(*result, MessageList::kErrors, testing::BuiltPluginPath()), errors);
        EXPECT_NE(result->find(L"<backup></backup>"), std::wstring::npos) << *result;
    }

    PluginLibrary plugin{testing::BuiltPluginPath()};
    LaunchFolder folder;
};

// Its information is in the table of tests/programs/shipped_plugin_info_test.cpp.
TEST_F(AutorunPlugin, DetectsNothingGivesNoSummaryAndSavesNothingWithoutAPage) {
    ASSERT_TRUE(plugin.Loaded()) << plugin.LoadError();
    EXPECT_FALSE(plugin.DetectConfig());
    EXPECT_FALSE(plugin.GetConfigInfo(Config({Entry(L"a.exe")})));
    EXPECT_FALSE(plugin.SaveConfig());
}

TEST_F(AutorunPlugin, KeepsTheConfigurationItIsGiven) {
    const std::wstring config = Config({Entry(L"C:\\a b\\x.exe", L"-q \"&\"", 0, 1), Entry(L"y.exe", L"", 1, 0)});
    EXPECT_TRUE(plugin.SetConfig(config));
    EXPECT_EQ(plugin.GetConfig(), config);

    EXPECT_FALSE(plugin.SetConfig(L"<plugin><pid>x</pid></plugin>"));
    EXPECT_EQ(plugin.GetConfig(), Config({}));
}

TEST_F(AutorunPlugin, StartsEachProgramWithExactlyItsCommandLine) {
    const std::wstring first = folder.Install(L"first.exe");
    const std::wstring second = folder.Install(L"second.exe");
    Apply(Config({Entry(first, L"a  \"b c\" -d=\xE9"), Entry(second), Entry(first, L"again")}));
    EXPECT_EQ(SortedRecords(first), (Records{first + L" a  \"b c\" -d=\xE9", first + L" again"}));
    EXPECT_EQ(LaunchFolder::Records(second), (Records{second + L" "}));
}

TEST_F(AutorunPlugin, DisabledEntriesNeverStart) {
    const std::wstring disabled = folder.Install(L"disabled.exe");
    const std::wstring enabled = folder.Install(L"enabled.exe");
    Apply(Config({Entry(disabled, L"1", 0), Entry(enabled), Entry(disabled, L"2", 0, 1)}));
    EXPECT_EQ(LaunchFolder::Records(disabled), Records{});
    EXPECT_EQ(LaunchFolder::Records(enabled), (Records{enabled + L" "}));
}

TEST_F(AutorunPlugin, ARunningCopyHoldsBackItsSingleInstanceEntries) {
    const std::wstring running = folder.Install(L"running.exe");
    const std::wstring sameNameElsewhere = folder.Install(L"other\\RUNNING.exe");
    const std::wstring other = folder.Install(L"other.exe");
    StayingProgram program(running);
    ASSERT_TRUE(program.Running());

    Apply(Config({Entry(running, L"held", 1, 1), Entry(sameNameElsewhere, L"held too", 1, 1),
                  Entry(L"\"" + running + L"\"", L"quoted and held", 1, 1), Entry(running, L"not single", 1, 0),
                  Entry(other, L"single", 1, 1)}),
          program.ProcessId());
    EXPECT_EQ(LaunchFolder::Records(running), (Records{L"\"" + running + L"\" stay", running + L" not single"}));
    EXPECT_EQ(LaunchFolder::Records(sameNameElsewhere), Records{});
    EXPECT_EQ(LaunchFolder::Records(other), (Records{other + L" single"}));
}

// The running processes are looked at once, before the first start.
TEST_F(AutorunPlugin, TwoSingleInstanceEntriesOfOneProgramBothStart) {
    const std::wstring program = folder.Install(L"twice.exe");
    Apply(Config({Entry(program, L"1", 1, 1), Entry(program, L"2", 1, 1)}));
    EXPECT_EQ(SortedRecords(program), (Records{program + L" 1", program + L" 2"}));
}

// Unquoted, "<folder>\launch dir\recorder.exe x" would start "<folder>\launch.exe",
// and so would "<folder>\launch dir\missing.exe" once the program is gone.
TEST_F(AutorunPlugin, APathWithBlanksStartsTheProgramItNamesOrNothing) {
    const std::wstring program = folder.Install(L"launch dir\\recorder.exe");
    const std::wstring decoy = folder.Install(L"launch.exe");
    const std::wstring missing = folder.Path() + L"launch dir\\missing.exe";
    Apply(Config({Entry(program, L"x"), Entry(L"\"" + program + L"\"", L"y"), Entry(missing, L"z")}), 0,
          {L"The program " + missing + L" could not be started."});
    EXPECT_EQ(SortedRecords(program), (Records{L"\"" + program + L"\" x", L"\"" + program + L"\" y"}));
    EXPECT_EQ(LaunchFolder::Records(decoy), Records{});
}

TEST_F(AutorunPlugin, AnEntryWhoseCommandLineIsTooLongIsSkippedAndTheRestStart) {
    const std::wstring program = folder.Install(L"long.exe");
    const size_t fits = 1023 - program.size() - 1;
    const std::wstring longest(fits, L'a');
    Apply(Config({Entry(program, longest + L"b"), Entry(program, longest)}), 0,
          {L"The program " + program + L" was not started: its command line is longer than 1023 characters."});
    EXPECT_EQ(LaunchFolder::Records(program), (Records{program + L" " + longest}));
}

TEST_F(AutorunPlugin, AProgramThatCannotStartIsSkippedAndNamed) {
    const std::wstring program = folder.Install(L"after.exe");
    Apply(Config({Entry(folder.Path() + L"missing.exe"), Entry(L""), Entry(program)}), 0,
          {L"The program " + folder.Path() + L"missing.exe could not be started.", L"The program  could not be started."});
    EXPECT_EQ(LaunchFolder::Records(program), (Records{program + L" "}));
}

// A quote inside a path would pass the rest of the path to the program as
// arguments: such an entry is refused and named, in the user's language.
TEST_F(AutorunPlugin, APathHoldingAQuoteStartsNothing) {
    const std::wstring program = folder.Install(L"rec.exe");
    const std::wstring hostile = program + L"\" -x \"";
    const std::wstring quotedHostile = L"\"" + program + L"\" -x";
    Apply(Config({Entry(hostile), Entry(quotedHostile, L"y"), Entry(L"\"" + program + L"\"", L"z")}), 0,
          {L"The program " + hostile + L" was not started: no file name holds a quotation mark.",
           L"The program " + quotedHostile + L" was not started: no file name holds a quotation mark."});
    EXPECT_EQ(LaunchFolder::Records(program), (Records{L"\"" + program + L"\" z"}));

    std::optional<std::wstring> result = plugin.ApplyConfig(Config({Entry(hostile)}));
    ASSERT_TRUE(result);
    EXPECT_EQ(testing::ShownMessages(*result, MessageList::kErrors, testing::BuiltPluginPath(), 1049),
              Records{L"Программа " + hostile + L" не запущена: имя файла не может содержать кавычки."});
}

}  // namespace
}  // namespace vx
