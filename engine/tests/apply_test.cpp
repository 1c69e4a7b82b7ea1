/*
 * Tests the engine that applies profile blobs through plug-ins, covering the host, the window
 * apply, the apply at start and the single apply turn. Most tests install test plug-ins whose
 * answers are scripted, discover them through the HostTest fixture, then apply a profile and check
 * each plug-in's call log and what a recording window was told. Plug-ins marked to run as SYSTEM
 * go through a ScriptedService pipe when one is set, and run in this process otherwise.
 * WindowApplyTest adds a language table and the profile and backup stores, and its Run starts the
 * worker, waits for it, and passes the posted finish to FinishWindowApply. ApplyTurn is one turn
 * for the whole process, and several tests end by taking it again to show that every path gave it
 * back.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "engine/apply_exit_code.h"
#include "engine/apply_turn.h"
#include "engine/window_apply.h"
#include "host_fixture.h"
#include "file/module_path.h"
#include "engine/language_table.h"
#include "engine/profile_apply.h"
#include "engine/profile_list.h"
#include "scripted_service.h"
#include "engine/skin_table.h"
#include "engine/startup_apply.h"
#include "wtl/message_loop.h"

using namespace vx;
using namespace vx::testing;

namespace {

// Builds answer text that makes a test plug-in report a backup holding <v>value</v>. The CDATA
// keeps the inner plugin element as text inside the answers XML, so Backup("old a") yields a
// backup whose config is <plugin><v>old a</v></plugin>.
std::string Backup(const std::string& value) {
    return "<backup><![CDATA[<plugin><v>" + value + "</v></plugin>]]></backup>";
}

// Every profile built here starts with id 0, so a test that adds a second profile to the same
// store gives it another id first.
PROFILE_PARAMS Profile(const std::wstring& name, const std::wstring& blob) {
    PROFILE_PARAMS profile;
    profile.id = 0;
    profile.name = name;
    profile.plugins = blob;
    return profile;
}

// An empty argument leaves its element out. Entry(L"{E}", L"") gives
// <plugin><pid>{E}</pid></plugin> with no enabled element, and Entry(L"", L"1") gives an entry
// with no pid.
std::wstring Entry(const std::wstring& pid, const std::wstring& enabled = L"1", const std::wstring& value = L"") {
    std::wstring entry = L"<plugin>";
    if (!pid.empty()) entry += L"<pid>" + pid + L"</pid>";
    if (!enabled.empty()) entry += L"<enabled>" + enabled + L"</enabled>";
    if (!value.empty()) entry += L"<v>" + value + L"</v>";
    return entry + L"</plugin>";
}

// The pids of an apply's results (each of these plug-ins replaces something), in order.
std::vector<std::wstring> ResultPids(const ApplyResults& results) {
    std::vector<std::wstring> pids;
    for (const PluginBackup& backup : results.backups) pids.push_back(backup.pid);
    return pids;
}

// Counts the PluginApplyConfig calls in the plug-in's own log, which is how many times it was
// applied in this process. Applies done by the service do not appear in this log.
size_t AppliesOf(const std::wstring& folder, const wchar_t* name) {
    return CallsOf(ReadTestPluginLog(folder, name), L"PluginApplyConfig").size();
}

}  // namespace

TEST_F(HostTest, AppliesEnabledEntriesInPluginOrder) {
    Install(L"a", PluginAnswers("{A}", "<order>20</order>" + Backup("old a")));
    Install(L"b", PluginAnswers("{B}", "<order>10</order>" + Backup("old b")));
    // Unlike a and b, c's info carries no order element, and the expected results place it after
    // the two ordered plug-ins.
    Install(L"c", "<answers><info><![CDATA[<?xml version=\"1.0\"?><plugin><pid>{C}</pid><type>{T}</type><name>c</name>"
                  "<config><name>c</name></config></plugin>]]></info>" + Backup("old c") + "</answers>");
    for (const wchar_t* name : {L"d", L"e", L"f"}) {
        // Builds the plug-in's pid from its uppercased file name, so "d" gets "{D}".
        std::string pid = "{" + std::string(1, static_cast<char>(std::toupper(name[0]))) + "}";
        Install(name, PluginAnswers(pid, Backup("x")));
    }
    // Turns f off in the settings even though the profile's {F} entry says enabled.
    settings.SetInt(L"plugins/f.dll/enabled", 0);
    ASSERT_EQ(Discover(), 1);

    // {b}: a profile may spell a plug-in's id in another letter case.
    std::wstring blob = L"<plugins>" + Entry(L"{A}", L"1", L"new a") + Entry(L"{b}") + Entry(L"{C}", L"7") +
                        Entry(L"{D}", L"0") + Entry(L"{E}", L"") + Entry(L"", L"1") + Entry(L"{F}") + L"</plugins>";
    ApplyResults result;
    ASSERT_EQ(host.ApplyProfile(blob, std::nullopt, result), 1);
    // B (order 10) comes before A (order 20), then C, whose enabled value 7 still counts as
    // enabled. D (enabled 0), E (no enabled element), the entry without a pid and F (off in the
    // settings) give no result.
    EXPECT_EQ(ResultPids(result), (std::vector<std::wstring>{L"{B}", L"{A}", L"{C}"}));
    for (const wchar_t* name : {L"d", L"e", L"f"}) EXPECT_EQ(AppliesOf(pluginsFolder, name), 0u) << name;

    auto applied = CallsOf(ReadTestPluginLog(pluginsFolder, L"a"), L"PluginApplyConfig");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_NE(applied[0].arguments[0].find(L"<v>new a</v>"), std::wstring::npos) << "the whole plugin element is passed";
    EXPECT_TRUE(applied[0].com) << "plug-ins run inside the host's COM initialisation";
}

TEST_F(HostTest, AProfileWithoutPluginEntriesAppliesNothing) {
    size_t results = 0;
    // The sink counts every result reported, so the final check proves that neither blob produced
    // one.
    const PluginResultSink count = [&results](const std::wstring&, const std::wstring&) { ++results; };
    EXPECT_EQ(host.ApplyPluginConfigs(L"<plugins/>", kApplyAll, count), 0);
    EXPECT_EQ(host.ApplyPluginConfigs(L"not xml", kApplyAll, count), 0);
    EXPECT_EQ(results, 0u);
}

TEST_F(HostTest, SystemPluginsGoToTheServiceFirst) {
    // sys runs as SYSTEM and has the higher order, 1 against usr's 0. With the service set it
    // still comes first, and without it the in-process order puts usr first.
    Install(L"sys", PluginAnswers("{S}", "<run_as>1</run_as><order>1</order>" + Backup("old s")));
    Install(L"usr", PluginAnswers("{U}", "<order>0</order>" + Backup("old u")));
    ASSERT_EQ(Discover(), 1);
    const std::wstring blob = L"<plugins>" + Entry(L"{S}") + Entry(L"{U}") + L"</plugins>";

    ScriptedService service([](const std::wstring&) {
        ScriptedAnswer answer;
        // The service's reply carries a backup and the pid {S}, and that reply alone is what puts
        // {S} into the results.
        answer.reply = L"<plugin><backup><v>from service</v></backup><pid>{S}</pid></plugin>";
        return answer;
    });
    host.SetServiceEndpoint(service.Endpoint());
    ApplyResults result;
    // The name is quoted so that its quotes and switches stay part of it, and the id goes with it.
    const StoredProfileApply hostile{L"Home\" -x \"y\\", 7, L"C:\\data\\configs.xml"};
    ASSERT_EQ(host.ApplyProfile(blob, hostile, result), 1);
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0], L"-apply \"Home\\\" -x \\\"y\\\\\" -id 7 -config \"C:\\data\\configs.xml\"");
    EXPECT_EQ(ResultPids(result), (std::vector<std::wstring>{L"{S}", L"{U}"}));
    EXPECT_EQ(AppliesOf(pluginsFolder, L"sys"), 0u) << "the service applied it";
    EXPECT_EQ(AppliesOf(pluginsFolder, L"usr"), 1u);

    // Once the fixture drops the endpoint, the SYSTEM plug-in has no service to go to and is
    // applied in this process.
    WithoutService();
    result = {};
    ASSERT_EQ(host.ApplyProfile(blob, StoredProfileApply{L"Home", 0, L"C:\\data\\configs.xml"}, result), 1);
    EXPECT_EQ(ResultPids(result), (std::vector<std::wstring>{L"{U}", L"{S}"})) << "all in process, in order";
    EXPECT_EQ(AppliesOf(pluginsFolder, L"sys"), 1u);
}

// The SYSTEM plug-ins need the service's rights: when it is installed but not
// reached (busy beyond the wait, or not running) they are not run here as the
// user, and the apply says so. Only without an installed service do they run here.
TEST_F(HostTest, AnInstalledServiceThatIsNotReachedKeepsItsPluginsFromThisProcess) {
    Install(L"sys", PluginAnswers("{S}", "<run_as>1</run_as>" + Backup("old s")));
    Install(L"usr", PluginAnswers("{U}", Backup("old u")));
    ASSERT_EQ(Discover(), 1);
    const std::wstring blob = L"<plugins>" + Entry(L"{S}") + Entry(L"{U}") + L"</plugins>";

    // A service whose one pipe instance another client holds.
    auto held = std::make_unique<ScriptedService>([](const std::wstring&) {
        ScriptedAnswer answer;
        // A silent answer sends the holder no reply, so the holder's call keeps the only pipe
        // instance until the service is reset.
        answer.silent = true;
        return answer;
    });
    std::thread holder([endpoint = held->Endpoint()] {
        std::optional<std::wstring> reply;
        CallService(endpoint, L"holds the pipe", reply);
    });
    while (held->Requests().empty()) Sleep(5);
    ServiceEndpoint busy = held->Endpoint();
    // Shortens the host's wait for a busy pipe to 300 ms, which keeps the busy case well inside
    // the 5000 ms bound checked below.
    busy.timing.busyWaitMs = 300;

    // A registered service that is not running, used for the installed-but-not-running case.
    RegisteredService stopped;
    ASSERT_TRUE(stopped.Registered());
    ServiceEndpoint notRunning;
    notRunning.serviceName = stopped.Name();
    // The process id makes the pipe name unique, and no server listens on it.
    notRunning.pipeName = L"\\\\.\\pipe\\vxtest-stopped-service-" + std::to_wstring(GetCurrentProcessId());

    ServiceEndpoint notInstalled = notRunning;
    // A service name that is not registered, made unique to this process.
    notInstalled.serviceName = L"VXSvcNotInstalled" + std::to_wstring(GetCurrentProcessId());

    const struct {
        const char* label;
        ServiceEndpoint endpoint;
        ServicePart part;
        std::vector<std::wstring> applied;
    } cases[] = {
        {"busy beyond the wait", busy, ServicePart::Unreachable, {L"{U}"}},
        {"installed, not running", notRunning, ServicePart::Unreachable, {L"{U}"}},
        {"not installed", notInstalled, ServicePart::NotInstalled, {L"{S}", L"{U}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        host.SetServiceEndpoint(c.endpoint);
        const size_t systemApplies = AppliesOf(pluginsFolder, L"sys");
        ApplyResults result;
        // Starts as Done, so each case proves that ApplyProfile wrote the part it expects.
        ServicePart part = ServicePart::Done;
        const ULONGLONG start = GetTickCount64();
        ASSERT_EQ(host.ApplyProfile(blob, StoredProfileApply{L"Home", 0, L"C:\\data\\configs.xml"}, result, &part), 1);
        EXPECT_LT(GetTickCount64() - start, 5000u) << "given up after the stated wait";
        EXPECT_EQ(part, c.part);
        std::vector<std::wstring> pids = ResultPids(result);
        // Sorted because these cases check which plug-ins gave results, not their order.
        std::sort(pids.begin(), pids.end());
        EXPECT_EQ(pids, c.applied);
        // SYS is applied here only when the service is not installed. For the unreachable cases
        // {U} alone gives 1 - 1 = 0 new sys applies, and for the not-installed case {S, U} gives 2
        // - 1 = 1.
        EXPECT_EQ(AppliesOf(pluginsFolder, L"sys") - systemApplies, c.applied.size() - 1);
    }
    // Destroying the service ends the holder's pending call, so the join below can return.
    held.reset();  // lets the holder go
    holder.join();
}

TEST_F(HostTest, DetectsInProcessOrThroughTheService) {
    Install(L"usr", PluginAnswers("{U}", "<detect><![CDATA[<plugin><v>here</v></plugin>]]></detect>"));
    Install(L"sys", PluginAnswers("{S}", "<run_as>1</run_as><detect><![CDATA[<plugin><v>in process</v></plugin>]]></detect>"));
    ASSERT_EQ(Discover(), 1);
    std::wstring xml;
    EXPECT_EQ(host.DetectConfig(L"{U}", xml), 1);
    EXPECT_NE(xml.find(L"here"), std::wstring::npos);
    // An unknown pid detects nothing and returns 0.
    EXPECT_EQ(host.DetectConfig(L"{nobody}", xml), 0);

    EXPECT_EQ(host.DetectConfig(L"{S}", xml), 1);
    EXPECT_NE(xml.find(L"in process"), std::wstring::npos) << "without the service it runs here";

    std::wstring reply = L"<plugin><v>service</v><pid>{S}</pid></plugin>";
    // The answer reads reply by reference, so clearing it below makes the next detect get an empty
    // reply.
    ScriptedService service([&](const std::wstring&) {
        ScriptedAnswer answer;
        answer.reply = reply;
        return answer;
    });
    host.SetServiceEndpoint(service.Endpoint());
    EXPECT_EQ(host.DetectConfig(L"{S}", xml), 1);
    EXPECT_EQ(xml, reply);
    // A detect request is -detect followed by the quoted pid.
    EXPECT_EQ(service.Requests().back(), L"-detect \"{S}\"");
    reply.clear();
    EXPECT_EQ(host.DetectConfig(L"{S}", xml), 1);
    EXPECT_EQ(xml, L"") << "an empty reply is a detect that found nothing";
}

namespace {

// Records each IApplyWindow call as a string so a test can compare the whole sequence. "buttons"
// alone means no applied id was given, and "buttons, applied N" carries the id.
class RecordingWindow : public IApplyWindow {
public:
    void ShowProgress(const std::wstring& status) override { calls.push_back(L"show " + status); }
    void SetTaskbarProgressBusy() override { calls.push_back(L"busy"); }
    void StoresReread(std::optional<int32_t> appliedId) override {
        calls.push_back(appliedId ? L"buttons, applied " + std::to_wstring(*appliedId) : L"buttons");
    }
    void HideProgress() override { calls.push_back(L"hide"); }
    void ReportNotSaved(const CProfileList& store, const wchar_t* outcomeKey) override {
        calls.push_back(L"not saved " + store.GetFilePath() + L" " + outcomeKey);
    }
    void ReportProblems(const std::wstring& text, bool errors) override {
        calls.push_back((errors ? L"errors " : L"warnings ") + text);
    }
    std::vector<std::wstring> calls;
};

class WindowApplyTest : public HostTest {
protected:
    WindowApplyTest() : language(dir.Path() + L"lang\\") {
        CreateDirectoryW(dir.File(L"lang").c_str(), nullptr);
        CreateDirectoryW(dir.File(L"lang\\1033").c_str(), nullptr);
        // Writes the language file for 1033 under the test executable's base name with .xml,
        // holding the strings the apply messages use. Items such as APPLYING_PROFILE take the
        // profile name through %s.
        WriteBytes(dir.File(L"lang\\1033\\") + BaseNameOf(ModuleFileName(nullptr)) + L".xml",
                   "<?xml version=\"1.0\"?><language><item id=\"APPLYING_PROFILE\">Applying %s...</item>"
                   "<item id=\"RESTORING_PROFILE\">Restoring...</item>"
                   "<item id=\"SERVICE_NOT_REACHED\">The service was not reached.</item>"
                   "<item id=\"SERVICE_REFUSED\">The service refused.</item>"
                   "<item id=\"SERVICE_REPLY_NOT_READ\">The service's answer could not be read.</item>"
                   "<item id=\"PLUGIN_RESULT_NOT_READ\">its result could not be read.</item>"
                   "<item id=\"PROFILE_GONE\">%s is gone.</item>"
                   "<item id=\"APPLY_PROBLEMS\">Problems in %s:</item>"
                   "<item id=\"RESTORE_PROBLEMS\">Restore problems:</item>"
                   "<item id=\"BACKUP_FILE_SET_ASIDE\">The backup file went to %s.</item></language>");
        language.InitLanguage(1033, nullptr);
        // Both stores load from files in the test folder that may not exist yet. A later test
        // checks that backups.xml is never written by an apply at start.
        profiles.Load(dir.File(L"configs.xml"));
        backups.Load(dir.File(L"backups.xml"));
    }
    ~WindowApplyTest() override {
        // Sets back the thread locale captured when the fixture was built, so the next test starts
        // from it.
        DestroyWindow(finishWindow_);
        SetThreadLocale(threadLocale_);
    }

    // Applies the profile of that name as the window would have chosen it (one the store lacks is gone).
    void Run(int restore, const std::wstring& name) {
        PROFILE_PARAMS chosen;
        // A name the store lacks gives a record holding only that name, which the worker then
        // reports as gone.
        if (!profiles.FindProfileByName(name, chosen)) chosen.name = name;
        Run(restore, chosen);
    }
    void Run(int restore, const PROFILE_PARAMS& chosen) {
        // Fails the test if a previous apply still holds the turn.
        ApplyTurn turn = ApplyTurn::TryTake();
        ASSERT_TRUE(turn);
        const ApplyStores stores{host, profiles, backups, language};
        // A restore passes no profile, and an apply passes the chosen record as it was shown.
        const win::Handle thread =
            StartWindowApply(stores, window, std::move(turn),
                             restore ? std::nullopt : std::optional<PROFILE_PARAMS>(chosen), finishWindow_, kFinished);
        // When no worker thread was started, there is no finish to take.
        if (!thread) return;
        // Gives the worker 20 seconds before failing.
        ASSERT_EQ(WaitForSingleObject(thread.Get(), 20000), WAIT_OBJECT_0);
        // Posted before the thread ended, to this thread's window.
        MSG finish;
        // Removes the worker's finish message, whose lParam carries the worker's result to
        // FinishWindowApply.
        ASSERT_TRUE(PeekMessageW(&finish, finishWindow_, kFinished, kFinished, PM_REMOVE));
        FinishWindowApply(stores, window, restore != 0, finish.lParam);
    }

    static constexpr UINT kFinished = WM_APP;
    // A message-only window on the test's thread that receives the worker's finish. The destructor
    // destroys it.
    const HWND finishWindow_ = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    LCID threadLocale_ = GetThreadLocale();
    CLanguageTable language;
    CProfileList profiles, backups;
    RecordingWindow window;
};

}  // namespace

TEST_F(WindowApplyTest, ApplyMakesTheSingleBackupAndRestoreUsesIt) {
    // Install returns the plug-in library's path, which is used below to check that the library
    // was unloaded.
    std::wstring changing = Install(L"changing", PluginAnswers("{A}", Backup("before")));
    std::wstring quiet = Install(L"quiet", PluginAnswers("{Q}"));
    ASSERT_EQ(Discover(), 1);
    PROFILE_PARAMS home = Profile(L"Home", L"<plugins>" + Entry(L"{A}", L"1", L"home") + L"</plugins>");
    PROFILE_PARAMS idle = Profile(L"Idle", L"<plugins>" + Entry(L"{Q}") + L"</plugins>");
    idle.id = 1;
    profiles.AddProfile(home);
    profiles.AddProfile(idle);
    ASSERT_EQ(profiles.Save(), 1);

    // Asks for "home" while the store holds "Home", and the progress text shows the stored
    // spelling.
    Run(0, L"home");
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{L"show Applying Home...", L"busy", L"buttons, applied 0", L"hide"}));
    CProfileList saved;
    saved.Load(dir.File(L"configs.xml"));
    PROFILE_PARAMS stamped;
    ASSERT_EQ(saved.GetProfile(0, stamped), 1);
    // The stamp raises hits from 0 to 1 and sets the applied date.
    EXPECT_EQ(stamped.hits, 1u);
    EXPECT_NE(stamped.applied.wYear, 0);
    EXPECT_EQ(GetModuleHandleW(changing.c_str()), nullptr) << "no library stays loaded after an apply";
    EXPECT_EQ(GetModuleHandleW(quiet.c_str()), nullptr);

    CProfileList backup;
    ASSERT_EQ(backup.Load(dir.File(L"backups.xml")), 1);
    ASSERT_EQ(backup.GetProfileCount(), 1u);
    // The single backup record takes the applied profile's id and name and holds A's reported
    // backup together with its pid.
    PROFILE_PARAMS made = backup.ProfilesBegin()->second;
    EXPECT_EQ(made.id, 0);
    EXPECT_EQ(made.name, L"Home");
    EXPECT_NE(made.plugins.find(L"<v>before</v>"), std::wstring::npos);
    EXPECT_NE(made.plugins.find(L"<pid>{A}</pid>"), std::wstring::npos);

    Run(0, L"Idle");  // changes nothing: the backup stays
    backup.Load(dir.File(L"backups.xml"));
    ASSERT_EQ(backup.GetProfileCount(), 1u);
    EXPECT_EQ(backup.ProfilesBegin()->second.name, L"Home");

    window.calls.clear();
    // A restore uses the backup store, so the name passed here is not looked up.
    Run(1, L"");
    EXPECT_EQ(window.calls.front(), L"show Restoring...");
    auto applies = CallsOf(ReadTestPluginLog(pluginsFolder, L"changing"), L"PluginApplyConfig");
    ASSERT_EQ(applies.size(), 2u);
    // The second apply of "changing" is the restore, and it carries the value from the backup.
    EXPECT_NE(applies[1].arguments[0].find(L"<v>before</v>"), std::wstring::npos) << "the backup was applied";
    EXPECT_EQ(backups.GetProfileCount(), 0u);
    backup.Load(dir.File(L"backups.xml"));
    EXPECT_EQ(backup.GetProfileCount(), 0u) << "emptied and saved";
    EXPECT_TRUE(ApplyTurn::TryTake()) << "the worker ended its apply";
}

// What the plug-ins reported reaches the window once the progress window is
// gone, errors and warnings alike; an apply that went well reports nothing.
TEST_F(WindowApplyTest, ThePluginsProblemsAreReportedAfterTheProgress) {
    // The error answer is a key and a text separated by a tab. The report shows them as
    // "SOME_ERROR the thing".
    Install(L"failing", PluginAnswers("{A}", "<order>1</order>" + Backup("a") + "<errors>SOME_ERROR\tthe thing</errors>"));
    Install(L"warning", PluginAnswers("{W}", "<order>2</order>" + Backup("w") + "<warnings>SOME_WARNING</warnings>"));
    ASSERT_EQ(Discover(), 1);
    const std::wstring both = L"<plugins>" + Entry(L"{A}") + Entry(L"{W}") + L"</plugins>";
    profiles.AddProfile(Profile(L"Both", both));
    PROFILE_PARAMS warned = Profile(L"Warned", L"<plugins>" + Entry(L"{W}") + L"</plugins>");
    warned.id = 1;
    profiles.AddProfile(warned);
    ASSERT_EQ(profiles.Save(), 1);

    Run(0, L"Both");
    // The report starts with the APPLY_PROBLEMS title and a blank line, then one bullet per
    // plug-in named by its file, in plug-in order. Any error makes the whole report an errors
    // report.
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{
                                L"show Applying Both...", L"busy", L"buttons, applied 0", L"hide",
                                L"errors Problems in Both:\r\n\r\n\x2022 failing: SOME_ERROR the thing"
                                L"\r\n\x2022 warning: SOME_WARNING"}));
    window.calls.clear();
    Run(0, L"Warned");
    // Four progress calls plus one report. With only warnings the report is a warnings report.
    ASSERT_EQ(window.calls.size(), 5u);
    EXPECT_EQ(window.calls.back(), L"warnings Problems in Warned:\r\n\r\n\x2022 warning: SOME_WARNING");
}

TEST_F(WindowApplyTest, AnUnknownProfileOrAnEmptyBackupAppliesNothing) {
    Install(L"a", PluginAnswers("{A}", Backup("x")));
    ASSERT_EQ(Discover(), 1);
    Run(0, L"nobody");
    // No profile id is applied, so the buttons call carries none, and PROFILE_GONE gives "nobody
    // is gone.".
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{L"show Applying nobody...", L"busy", L"buttons", L"hide",
                                                       L"errors nobody is gone."}));
    // A restore with an empty backup store applies nothing.
    Run(1, L"");
    EXPECT_EQ(AppliesOf(pluginsFolder, L"a"), 0u);
}

TEST_F(WindowApplyTest, AnInstalledServiceNotReachedIsReportedInTheWindow) {
    Install(L"sys", PluginAnswers("{S}", "<run_as>1</run_as>" + Backup("old s")));
    ASSERT_EQ(Discover(), 1);
    profiles.AddProfile(Profile(L"Home", L"<plugins>" + Entry(L"{S}") + L"</plugins>"));
    ASSERT_EQ(profiles.Save(), 1);
    RegisteredService stopped;
    ASSERT_TRUE(stopped.Registered());
    ServiceEndpoint endpoint;
    endpoint.serviceName = stopped.Name();
    endpoint.pipeName = L"\\\\.\\pipe\\vxtest-stopped-service-" + std::to_wstring(GetCurrentProcessId());
    host.SetServiceEndpoint(endpoint);

    Run(0, L"Home");
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{L"show Applying Home...", L"busy", L"buttons, applied 0", L"hide",
                                                       L"errors Problems in Home:\r\n\r\n\x2022 The service was not reached."}));
    EXPECT_EQ(AppliesOf(pluginsFolder, L"sys"), 0u);
}

// A plug-in whose result cannot be read is told as an error beside the
// other plug-ins' messages, whether it ran in this process or in the service
// (whose reply says so in its place), and the apply's backups are kept.
TEST_F(WindowApplyTest, APluginWhoseResultCannotBeReadIsReportedBesideTheOthers) {
    // broken's result is a plugin element that never closes, so the host cannot read it.
    Install(L"broken", PluginAnswers("{B}", "<run_as>1</run_as><order>1</order><result><![CDATA[<plugin><errors>E</errors><backup>]]></result>"));
    Install(L"warning", PluginAnswers("{W}", "<run_as>1</run_as><order>2</order>" + Backup("w") +
                                                "<warnings>SOME_WARNING</warnings>"));
    ASSERT_EQ(Discover(), 1);
    profiles.AddProfile(Profile(L"Both", L"<plugins>" + Entry(L"{B}") + Entry(L"{W}") + L"</plugins>"));
    ASSERT_EQ(profiles.Save(), 1);
    const std::wstring report = L"errors Problems in Both:\r\n\r\n\x2022 broken: its result could not be read."
                                L"\r\n\x2022 warning: SOME_WARNING";

    Run(0, L"Both");
    EXPECT_EQ(window.calls.back(), report) << "in this process";
    EXPECT_EQ(backups.GetProfileCount(), 1u) << "the other plug-in's backup is kept";

    ScriptedService service([](const std::wstring&) {
        ScriptedAnswer answer;
        // In the service's reply, an unread_result element in B's place stands for the result it
        // could not read.
        answer.reply = L"<plugin><pid>{B}</pid><unread_result/></plugin>"
                       L"<plugin><warnings>SOME_WARNING</warnings><backup><v>w</v></backup><pid>{W}</pid></plugin>";
        return answer;
    });
    host.SetServiceEndpoint(service.Endpoint());
    window.calls.clear();
    // Emptying the store first means the count checked below comes from this run alone.
    backups.ClearProfiles();
    Run(0, L"Both");
    EXPECT_EQ(window.calls.back(), report) << "through the service";
    EXPECT_EQ(backups.GetProfileCount(), 1u);
}

TEST(ApplyGuard, OnlyOneApplyRunsAtATime) {
    ApplyTurn first = ApplyTurn::TryTake();
    ASSERT_TRUE(first);
    EXPECT_FALSE(ApplyTurn::TryTake());
    // The idle event stays unsignalled while the turn is held.
    EXPECT_EQ(WaitForSingleObject(ApplyTurn::IdleEvent(), 0), WAIT_TIMEOUT);
    // Moving the turn leaves the source empty while the turn stays taken.
    ApplyTurn moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_FALSE(ApplyTurn::TryTake()) << "the turn goes with its holder";
    moved.Release();
    // Release gives the turn back and signals the idle event.
    EXPECT_EQ(WaitForSingleObject(ApplyTurn::IdleEvent(), 0), WAIT_OBJECT_0);
    // The turn taken here is released when the thread's lambda, which holds it, is destroyed on
    // that thread.
    std::thread([held = ApplyTurn::TryTake()] { EXPECT_TRUE(held); }).join();
    EXPECT_TRUE(ApplyTurn::TryTake()) << "given back on the thread that held it last";
}

namespace {

// The finish of work run for a window, when its post is refused as a queue
// full of posted messages refuses it (Wine sets no such limit).
BOOL WINAPI RefusePost(HWND, UINT, WPARAM, LPARAM) {
    // Sets the error a full queue would give, so the caller sees the same failure.
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
}

constexpr UINT kWorkFinished = WM_APP + 7;

// A window on the test's thread that takes finishes as the program's windows do.
struct FinishTaker {
    FinishTaker() {
        WNDCLASSW type{};
        // Handles only the finish message and leaves every other message to the default procedure.
        type.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) WINAPI -> LRESULT {
            if (message != kWorkFinished) return DefWindowProcW(window, message, wParam, lParam);
            auto* self = reinterpret_cast<FinishTaker*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            // Turns the lParam back into the finish that owns the worker's result.
            const auto finish = TakeTurnFinish<std::shared_ptr<int>>(lParam);
            self->taken.push_back(*finish->result);
            self->takenOnThread = GetCurrentThreadId();
            // As a report box would: the work's thread is not held meanwhile.
            self->workEndedWhileTaking = WaitForSingleObject(self->work, 10000) == WAIT_OBJECT_0;
            return 0;  // the turn goes back with the finish
        };
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"VxFinishTaker";
        // Later FinishTaker instances fail to register the class again, but the class is already
        // there and CreateWindowExW still finds it.
        RegisterClassW(&type);
        window = CreateWindowExW(0, type.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        // The procedure finds this object through the window's user data.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~FinishTaker() { DestroyWindow(window); }
    HWND window = nullptr;
    HANDLE work = nullptr;
    std::vector<int> taken;
    DWORD takenOnThread = 0;
    bool workEndedWhileTaking = false;
};

}  // namespace

// The window takes the finish on its own thread while it waits for the turn
// answering messages, as the main window and the profile dialog wait; the work's
// thread goes on as soon as the finish is taken.
TEST(RunForWindow, AFinishWhosePostIsRefusedIsSentAndTakenOnTheWindowsThread) {
    FinishTaker taker;
    ApplyTurn turn = ApplyTurn::TryTake();
    ASSERT_TRUE(turn);
    const auto result = std::make_shared<int>(42);
    // With RefusePost every post fails, so the finish has to reach the window some other way.
    const win::Handle work = RunForWindow<std::shared_ptr<int>>(
        std::move(turn), taker.window, kWorkFinished, [result] { return result; }, RefusePost);
    ASSERT_TRUE(work);
    // Set before pumping starts, because a message sent from the worker is delivered only while
    // this thread waits in WaitWhilePumping.
    taker.work = work.Get();
    // Pumps messages until the turn is given back, which happens when the taken finish is
    // destroyed.
    win::WaitWhilePumping(ApplyTurn::IdleEvent());
    EXPECT_EQ(taker.taken, std::vector<int>{42}) << "taken once";
    EXPECT_EQ(taker.takenOnThread, GetCurrentThreadId());
    EXPECT_TRUE(taker.workEndedWhileTaking);
    EXPECT_EQ(WaitForSingleObject(work.Get(), 10000), WAIT_OBJECT_0);
    // Only the test's own pointer is left, so the finish that held the result has been destroyed.
    EXPECT_EQ(result.use_count(), 1) << "the finish was freed";
    EXPECT_TRUE(ApplyTurn::TryTake());
}

// A window gone before its finish came: the turn is given back on the work's
// thread, and the finish freed there.
TEST(RunForWindow, TheFinishOfAWindowThatIsGoneGivesTheTurnBack) {
    // Checks both a refused post and a real PostMessageW.
    for (const PostFinish post : {RefusePost, static_cast<PostFinish>(PostMessageW)}) {
        FinishTaker taker;
        // Destroying the window before the run leaves the finish no window to reach.
        DestroyWindow(taker.window);
        ApplyTurn turn = ApplyTurn::TryTake();
        ASSERT_TRUE(turn);
        const auto result = std::make_shared<int>(7);
        const win::Handle work = RunForWindow<std::shared_ptr<int>>(
            std::move(turn), taker.window, kWorkFinished, [result] { return result; }, post);
        ASSERT_TRUE(work);
        ASSERT_EQ(WaitForSingleObject(work.Get(), 10000), WAIT_OBJECT_0) << "no one waited for";
        EXPECT_TRUE(taker.taken.empty());
        EXPECT_EQ(result.use_count(), 1);
        EXPECT_TRUE(ApplyTurn::TryTake());
    }
}

namespace {

// Records each startup window call as a string. WaitForWorker blocks until the worker ends.
class RecordingWindows : public IStartupWindows {
public:
    void ShowProgress(const std::wstring& skinFolder, const std::wstring& status) override {
        calls.push_back(L"show " + skinFolder + L" " + status);
    }
    void HideProgress() override { calls.push_back(L"hide"); }
    void ReportNoSkin() override { calls.push_back(L"no skin"); }
    void ReportUnreadShortcut(const std::wstring& message) override { calls.push_back(L"unread " + message); }
    void WaitForWorker(HANDLE worker) override { WaitForSingleObject(worker, INFINITE); }
    std::vector<std::wstring> calls;
};

}  // namespace

TEST_F(WindowApplyTest, AnApplyAtStartShowsAndHidesItsProgressAndMakesNoBackup) {
    Install(L"a", PluginAnswers("{A}", Backup("before")));
    ASSERT_EQ(Discover(), 1);
    profiles.AddProfile(Profile(L"Home", L"<plugins>" + Entry(L"{A}") + L"</plugins>"));
    ASSERT_EQ(profiles.Save(), 1);
    CreateDirectoryW(dir.File(L"Skins").c_str(), nullptr);
    CreateDirectoryW(dir.File(L"Skins\\Blue").c_str(), nullptr);
    // The skin's folder path appears in the progress text.
    WriteBytes(dir.File(L"Skins\\Blue\\skin.xml"), "<?xml version=\"1.0\"?><skin><title>Default</title></skin>");
    CSkinTable skins;
    ASSERT_EQ(skins.Scan(dir.File(L"Skins\\")), 1);
    RecordingWindows progress;
    StartupContext context{host, profiles, settings, skins, language, progress, dir.Path()};

    for (const wchar_t* name : {L"nobody", L"home"}) {
        progress.calls.clear();
        // An unknown name gives kApplyProfileNotFound, and both runs still show and hide the
        // progress.
        EXPECT_EQ(ApplyAtStart(context, 1, name), name == std::wstring(L"nobody") ? kApplyProfileNotFound : kApplyDone);
        EXPECT_EQ(progress.calls, (std::vector<std::wstring>{
                                      L"show " + dir.File(L"Skins\\Blue\\") + L" Applying " + name + L"...", L"hide"}));
    }
    EXPECT_EQ(AppliesOf(pluginsFolder, L"a"), 1u);
    PROFILE_PARAMS stamped;
    CProfileList saved;
    saved.Load(dir.File(L"configs.xml"));
    ASSERT_EQ(saved.FindProfileByName(L"Home", stamped), 1);
    EXPECT_EQ(stamped.hits, 1u) << "stamped after the apply";
    // The apply at start writes no backup file.
    EXPECT_FALSE(vx::testing::FileExists(dir.File(L"backups.xml")));
    EXPECT_TRUE(ApplyTurn::TryTake()) << "the apply at start ended";
}

namespace {

// The <v> of each config the test plug-in was given to apply, in order.
std::vector<std::wstring> AppliedValues(const std::wstring& folder, const wchar_t* name) {
    std::vector<std::wstring> values;
    for (const TestPluginCall& call : CallsOf(ReadTestPluginLog(folder, name), L"PluginApplyConfig")) {
        const std::wstring& config = call.arguments[0];
        const size_t start = config.find(L"<v>") + 3;
        values.push_back(config.substr(start, config.find(L"</v>") - start));
    }
    return values;
}

PROFILE_PARAMS Numbered(int32_t id, const std::wstring& name, const std::wstring& value) {
    PROFILE_PARAMS profile = Profile(name, L"<plugins>" + Entry(L"{A}", L"1", value) + L"</plugins>");
    profile.id = id;
    return profile;
}

uint32_t SavedHits(const std::wstring& file, int32_t id) {
    CProfileList saved;
    PROFILE_PARAMS profile;
    // UINT32_MAX comes back when the file cannot be loaded or the id is missing, so a missing
    // record never matches a count.
    return saved.Load(file) && saved.GetProfile(id, profile) ? profile.hits : UINT32_MAX;
}

}  // namespace

// The window hands the worker the record it showed: of two profiles of one
// name the chosen one is applied and stamped, also when another writer
// renumbered the file meanwhile; one another writer deleted is reported gone.
TEST_F(WindowApplyTest, TheChosenRecordIsAppliedWhateverOtherWritersDidToTheIds) {
    Install(L"a", PluginAnswers("{A}"));
    ASSERT_EQ(Discover(), 1);
    for (const PROFILE_PARAMS& profile :
         {Numbered(0, L"Twin", L"first twin"), Numbered(1, L"Twin", L"second twin"), Numbered(2, L"Other", L"other")})
        profiles.AddProfile(profile);
    ASSERT_EQ(profiles.Save(), 1);
    const std::wstring file = dir.File(L"configs.xml");

    PROFILE_PARAMS second;
    ASSERT_EQ(profiles.GetProfile(1, second), 1);
    // Passes the record itself, because both twins share the name "Twin".
    Run(0, second);
    EXPECT_EQ(AppliedValues(pluginsFolder, L"a"), std::vector<std::wstring>{L"second twin"});
    EXPECT_EQ(SavedHits(file, 0), 0u);
    EXPECT_EQ(SavedHits(file, 1), 1u) << "the stamp goes to the chosen one";

    // Another instance's exit renumbers in its display order: Other, second twin, first twin.
    PROFILE_PARAMS shownOther, shownFirst;
    ASSERT_EQ(profiles.GetProfile(2, shownOther), 1);
    ASSERT_EQ(profiles.GetProfile(0, shownFirst), 1);
    {
        CProfileList other;
        ASSERT_EQ(other.Load(file), 1);
        PROFILE_PARAMS a, b, c;
        // Renumbers the records: Other 2→0, second twin 1→1, first twin 0→2.
        other.GetProfile(2, a), other.GetProfile(1, b), other.GetProfile(0, c);
        a.id = 0, b.id = 1, c.id = 2;
        other.ClearProfiles();
        for (const PROFILE_PARAMS& p : {a, b, c}) other.AddProfile(p);
        ASSERT_EQ(other.Save(), 1);
    }
    window.calls.clear();
    // The window still holds the old record, and the worker applies Other even though id 2 now
    // belongs to the first twin.
    Run(0, shownOther);  // shown under id 2, which is now the first twin's
    Run(0, shownFirst);  // shown under id 0, which is now Other's
    EXPECT_EQ(AppliedValues(pluginsFolder, L"a"),
              (std::vector<std::wstring>{L"second twin", L"other", L"first twin"}));
    // Other, now at id 0, got the stamp.
    EXPECT_EQ(SavedHits(file, 0), 1u) << "Other";
    EXPECT_EQ(SavedHits(file, 2), 1u) << "the first twin";
    // One buttons call for each of the two runs.
    EXPECT_EQ(std::count_if(window.calls.begin(), window.calls.end(),
                            [](const std::wstring& call) { return call.rfind(L"buttons", 0) == 0; }),
              2);
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), L"buttons, applied 2"), window.calls.end())
        << "the list marks the first twin under its id in the file";

    // Deleted by another writer after the window showed it.
    PROFILE_PARAMS shownSecond;
    ASSERT_EQ(profiles.GetProfile(1, shownSecond), 1);
    {
        CProfileList other;
        ASSERT_EQ(other.Load(file), 1);
        // Deletes the second twin, id 1, from the file behind the window's back.
        other.DeleteProfile(1);
        ASSERT_EQ(other.Save(), 1);
    }
    window.calls.clear();
    Run(0, shownSecond);
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{L"show Applying Twin...", L"busy", L"buttons", L"hide",
                                                       L"errors Twin is gone."}));
    EXPECT_EQ(AppliedValues(pluginsFolder, L"a").size(), 3u) << "nothing applied";
    // The worker reloaded the store from the file, so it now holds two profiles.
    EXPECT_EQ(profiles.GetProfileCount(), 2u) << "the store holds what the file holds";
}

// The service had the request but did not apply it (count 0): the window says
// so as it does for a service not reached; a profile with nothing to apply is
// no refusal.
TEST_F(WindowApplyTest, ASystemPartTheServiceRefusesIsReportedInTheWindow) {
    Install(L"sys", PluginAnswers("{S}", "<run_as>1</run_as>" + Backup("old s")));
    ASSERT_EQ(Discover(), 1);
    profiles.AddProfile(Profile(L"Home", L"<plugins>" + Entry(L"{S}") + L"</plugins>"));
    PROFILE_PARAMS empty = Profile(L"Empty", L"<plugins/>");
    empty.id = 1;
    profiles.AddProfile(empty);
    ASSERT_EQ(profiles.Save(), 1);
    // A default answer stands for a service that had the request but applied nothing.
    ScriptedService refusing([](const std::wstring&) { return ScriptedAnswer{}; });
    host.SetServiceEndpoint(refusing.Endpoint());

    Run(0, L"Home");
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{L"show Applying Home...", L"busy", L"buttons, applied 0", L"hide",
                                                       L"errors Problems in Home:\r\n\r\n\x2022 The service refused."}));
    EXPECT_EQ(AppliesOf(pluginsFolder, L"sys"), 0u);
    window.calls.clear();
    // A profile with no plug-in entries is not reported as refused.
    Run(0, L"Empty");
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{L"show Applying Empty...", L"busy", L"buttons, applied 1", L"hide"}));
}

// A stamp or a backup that could not be written is told after the apply,
// with the store that holds why; the backup is kept for Restore all the same.
TEST_F(WindowApplyTest, AStampOrBackupNotWrittenIsTold) {
    Install(L"changing", PluginAnswers("{A}", Backup("before")));
    ASSERT_EQ(Discover(), 1);
    profiles.AddProfile(Profile(L"Home", L"<plugins>" + Entry(L"{A}", L"1", L"home") + L"</plugins>"));
    ASSERT_EQ(profiles.Save(), 1);
    // Saving creates backups.xml so that it can be made read-only.
    ASSERT_EQ(backups.Save(), 1);
    for (const wchar_t* name : {L"configs.xml", L"backups.xml"})
        ASSERT_TRUE(SetFileAttributesW(dir.File(name).c_str(), FILE_ATTRIBUTE_READONLY));

    Run(0, L"Home");
    // The attributes are cleared before the checks, so a failed expectation leaves the files
    // writable.
    SetFileAttributesW(dir.File(L"configs.xml").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW(dir.File(L"backups.xml").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{L"show Applying Home...", L"busy", L"buttons, applied 0", L"hide",
                                                       L"not saved " + dir.File(L"configs.xml") + L" CHANGE_KEPT_UNSAVED",
                                                       L"not saved " + dir.File(L"backups.xml") + L" BACKUP_KEPT_UNSAVED"}));
    EXPECT_EQ(profiles.GetFileStatus(), ProfileFileStatus::ReadOnly);
    EXPECT_EQ(backups.GetFileStatus(), ProfileFileStatus::ReadOnly);
    EXPECT_EQ(backups.GetProfileCount(), 1u) << "Restore can still bring the settings back";
}

// backups.xml spoiled by another program while the window runs: the restore
// sets it aside (never writes over it), gives the service the backup it
// holds in a fresh file, and its report names where the spoiled file went;
// the service, which did its part, is not blamed.
TEST_F(WindowApplyTest, ARestoreSetsASpoiledBackupFileAsideAndSaysWhere) {
    Install(L"changing", PluginAnswers("{A}", Backup("before")));
    ASSERT_EQ(Discover(), 1);
    profiles.AddProfile(Profile(L"Home", L"<plugins>" + Entry(L"{A}", L"1", L"home") + L"</plugins>"));
    ASSERT_EQ(profiles.Save(), 1);
    ScriptedService reading(AnswerReadingTheProfileFile);
    host.SetServiceEndpoint(reading.Endpoint());
    // The apply makes the backup that the restore below uses.
    Run(0, L"Home");
    // A truncated document that cannot be read as profiles.
    const std::string spoiled = "<profiles><config><name>Ho";
    ASSERT_TRUE(WriteBytes(dir.File(L"backups.xml"), spoiled));

    window.calls.clear();
    Run(1, L"");
    // The set-aside file keeps the original name with an ".unreadable-" suffix.
    const std::vector<std::wstring> asideFiles = FindFiles(dir.File(L"backups.xml.unreadable-*"));
    ASSERT_EQ(asideFiles.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File(asideFiles[0])), spoiled) << "set aside as it was";
    // A restore reports under RESTORE_PROBLEMS. The set-aside file is a warning, and no applied id
    // is given.
    EXPECT_EQ(window.calls, (std::vector<std::wstring>{L"show Restoring...", L"busy", L"buttons", L"hide",
                                                       L"warnings Restore problems:\r\n\r\n\x2022 The backup file went to " +
                                                           dir.File(asideFiles[0]) + L"."}));
    auto applies = CallsOf(ReadTestPluginLog(pluginsFolder, L"changing"), L"PluginApplyConfig");
    ASSERT_EQ(applies.size(), 2u);
    EXPECT_NE(applies[1].arguments[0].find(L"<v>before</v>"), std::wstring::npos) << "the backup held was restored";
    CProfileList backup;
    ASSERT_EQ(backup.Load(dir.File(L"backups.xml")), 1);
    EXPECT_EQ(backup.GetProfileCount(), 0u) << "emptied and saved";
}

// The service answered something that does not read as results: what its
// plug-ins did is not known, and that is told as an error, never taken for
// "nothing to report".
TEST_F(WindowApplyTest, AServiceReplyThatCannotBeReadIsReportedInTheWindow) {
    Install(L"sys", PluginAnswers("{S}", "<run_as>1</run_as>" + Backup("old s")));
    ASSERT_EQ(Discover(), 1);
    profiles.AddProfile(Profile(L"Home", L"<plugins>" + Entry(L"{S}") + L"</plugins>"));
    ASSERT_EQ(profiles.Save(), 1);
    ScriptedService garbling([](const std::wstring&) {
        ScriptedAnswer answer;
        // A reply that breaks off in the middle of an element.
        answer.reply = L"<plugin><errors>REG";
        return answer;
    });
    host.SetServiceEndpoint(garbling.Endpoint());

    Run(0, L"Home");
    EXPECT_EQ(window.calls,
              (std::vector<std::wstring>{L"show Applying Home...", L"busy", L"buttons, applied 0", L"hide",
                                         L"errors Problems in Home:\r\n\r\n\x2022 The service's answer could not be read."}));
    EXPECT_EQ(AppliesOf(pluginsFolder, L"sys"), 0u) << "the service's part is not run again here";
}

// An id below 0 goes quoted, or the service would read its "-" as a switch;
// the others go as older services read them.
TEST(ServiceRequest, CarriesAnyIdTheStoreKeeps) {
    // Ids of 0 and above go unquoted.
    EXPECT_EQ(WriteServiceRequest(StoredProfileApply{L"Home", 7, L"C:\\a.xml"}),
              L"-apply \"Home\" -id 7 -config \"C:\\a.xml\"");
    EXPECT_EQ(WriteServiceRequest(StoredProfileApply{L"Home", -5, L"C:\\a.xml"}),
              L"-apply \"Home\" -id \"-5\" -config \"C:\\a.xml\"");
    // The lowest int32 is written in full and quoted.
    EXPECT_EQ(WriteServiceRequest(StoredProfileApply{L"Home", INT32_MIN, L"C:\\a.xml"}),
              L"-apply \"Home\" -id \"-2147483648\" -config \"C:\\a.xml\"");
}

// The window's apply stamps the profile before the service reads it from the
// file, the apply at start after the plug-ins ran, a restore never; the
// outcome tells the stamp and the service's part either way.
TEST_F(HostTest, AnApplyStampsBeforeOrAfterThePluginsAsAsked) {
    Install(L"sys", PluginAnswers("{S}", "<run_as>1</run_as>"));
    ASSERT_EQ(Discover(), 1);
    const std::wstring file = dir.File(L"configs.xml");
    CProfileList profiles;
    profiles.Load(file);
    PROFILE_PARAMS home = Profile(L"Home", L"<plugins>" + Entry(L"{S}") + L"</plugins>");
    profiles.AddProfile(home);
    ASSERT_EQ(profiles.Save(), 1);
    // Records the hits the service read from the file on each request.
    std::vector<uint32_t> hitsTheServiceSaw;
    ScriptedService service([&](const std::wstring&) {
        CProfileList seen;
        PROFILE_PARAMS profile;
        hitsTheServiceSaw.push_back(seen.Load(file) && seen.GetProfile(0, profile) ? profile.hits : UINT32_MAX);
        ScriptedAnswer answer;
        // An empty reply still counts as the service having done its part.
        answer.reply = L"";
        return answer;
    });
    host.SetServiceEndpoint(service.Endpoint());

    const struct {
        StampTime when;
        uint32_t seen, after;
    } cases[] = {{StampTime::BeforeApply, 1, 1}, {StampTime::AfterApply, 1, 2}, {StampTime::Never, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.when));
        const ApplyOutcome outcome = ProfileApply(host, profiles, home, c.when).Run();
        EXPECT_FALSE(outcome.gone);
        EXPECT_TRUE(outcome.hadPlugins);
        EXPECT_EQ(outcome.servicePart, ServicePart::Done);
        EXPECT_EQ(outcome.stamp.has_value(), c.when != StampTime::Never);
        EXPECT_EQ(hitsTheServiceSaw.back(), c.seen);
        CProfileList saved;
        PROFILE_PARAMS stamped;
        ASSERT_TRUE(saved.Load(file) && saved.GetProfile(0, stamped));
        EXPECT_EQ(stamped.hits, c.after);
    }
    // An apply of a bare blob sends the blob itself as the request rather than an -apply command.
    EXPECT_EQ(ProfileApply(host, L"<plugins>" + Entry(L"{S}") + L"</plugins>", PluginModules::KeepLoaded).Run().servicePart,
              ServicePart::Done);
    EXPECT_EQ(service.Requests().back(), L"<plugins>" + Entry(L"{S}") + L"</plugins>") << "the blob itself";
}
