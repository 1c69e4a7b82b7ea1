// The whole system on one machine: Veltrix.exe applies a profile from its
// command line, VXService.exe (installed and started through the service
// control manager from the same program folder) applies the profile's
// registry part as SYSTEM with the real registry plug-in.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/apply_exit_code.h"
#include "built_path.h"
#include "engine/command_line.h"
#include "engine/debug_log_server.h"
#include "engine/profile_list.h"
#include "program_folder.h"
#include "scripted_service.h"
#include "service_control.h"
#include "service_requests.h"
#include "test_plugin_files.h"
#include "os/reg_key.h"
#include "request_server.h"

using namespace vx;
using namespace vx::testing;

namespace {

// HKEY_LOCAL_MACHINE\Software\VeltrixTests\Service <process id>, removed with the object.
class MachineTestKey {
public:
    MachineTestKey() : subKey_(L"Software\\VeltrixTests\\Service " + std::to_wstring(GetCurrentProcessId())) {
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, subKey_.c_str());
    }
    ~MachineTestKey() { RegDeleteTreeW(HKEY_LOCAL_MACHINE, subKey_.c_str()); }
    MachineTestKey(const MachineTestKey&) = delete;
    MachineTestKey& operator=(const MachineTestKey&) = delete;

    const std::wstring& SubKey() const { return subKey_; }
    std::wstring Path() const { return L"HKEY_LOCAL_MACHINE\\" + subKey_; }

private:
    std::wstring subKey_;
};

// The registry plug-in's part of a profile: one value set as a string.
std::wstring RegistryPart(const std::wstring& path, const std::wstring& name, const std::wstring& value) {
    return L"<plugin><pid>{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}</pid><enabled>1</enabled><registry><item>"
           L"<path><![CDATA[" + path + L"]]></path><param><![CDATA[" + name + L"]]></param>"
           L"<value><![CDATA[" + value + L"]]></value><action>0</action><type>1</type><enabled>1</enabled>"
           L"</item></registry></plugin>";
}

// The heaviest request a caller may send: the services plug-in given as
// many services that exist nowhere as the request limit takes.
std::wstring HeaviestServicesRequest() {
    const std::wstring head = L"<plugins><plugin><pid>{DDEF8D19-9260-4a2f-9303-13B629AE29B8}</pid><enabled>1</enabled><services>";
    const std::wstring tail = L"</services></plugin></plugins>";
    std::wstring blob = head;
    for (int i = 0;; ++i) {
        const std::wstring entry =
            L"<service><name>vx-absent-" + std::to_wstring(i) + L"</name><state>1</state><enabled>1</enabled></service>";
        if (2 * (blob.size() + entry.size() + tail.size() + 1) > kMaxServiceRequestBytes) break;
        blob += entry;
    }
    return blob + tail;
}

// The service's "VSVC: Request of process <id> waits for its turn." and
// "... has its turn." lines, in the order of the log.
struct TurnLine {
    DWORD process;
    bool hasTurn;
};

std::vector<TurnLine> TurnLines(const std::string& log) {
    std::vector<TurnLine> turns;
    std::istringstream lines(log);
    const std::string prefix = "VSVC: Request of process ";
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(prefix);
        if (at == std::string::npos) continue;
        const DWORD process = std::stoul(line.substr(at + prefix.size()));
        if (line.find(" waits for its turn.", at) != std::string::npos) turns.push_back({process, false});
        if (line.find(" has its turn.", at) != std::string::npos) turns.push_back({process, true});
    }
    return turns;
}

bool HasLine(const std::string& log, const std::string& text) {
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        if (at + text.size() == log.size() || log[at + text.size()] == '\r' || log[at + text.size()] == '\n')
            return true;
    return false;
}

}  // namespace

TEST(VeltrixThroughTheService, TheServiceAppliesTheRegistryPartOfAProfileAsSystem) {
    ProgramFolder folder;
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), folder.File(L"VXService.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VX_REGISTRY_DLL).c_str(),
                          (folder.PluginsFolder() + L"vx_registry.dll").c_str(), FALSE));
    // A SYSTEM plug-in beside it logs the process that applies the profile's SYSTEM part.
    InstallTestPlugin(folder.PluginsFolder(), L"witness", ServicePluginAnswers("{W}", true));
    MachineTestKey key;
    const std::wstring profiles = folder.File(L"configs.xml");
    ASSERT_TRUE(WriteProfileFile(profiles, L"Office - Registry",
                                 L"<plugins>" + RegistryPart(key.Path(), L"Applied by", L"the service") +
                                     L"<plugin><pid>{W}</pid><enabled>1</enabled></plugin></plugins>"));

    CDebugLogServer log;
    ASSERT_EQ(log.Start(folder.File(L"debug_log.txt")), 1);
    {
        InstalledService service(folder.File(L"VXService.exe"));
        ASSERT_TRUE(service.Serving());
        EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office - Registry\" -config \"" + profiles + L"\""), kApplyDone);
        // A path relative to Veltrix's folder reaches the service as a full path.
        EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office - Registry\" -config \"configs.xml\""), kApplyDone);
    }
    log.Stop();

    win::RegKey written;
    ASSERT_EQ(written.Open(HKEY_LOCAL_MACHINE, key.SubKey()), ERROR_SUCCESS);
    std::wstring value;
    EXPECT_EQ(written.QueryString(L"Applied by", value), ERROR_SUCCESS);
    EXPECT_EQ(value, L"the service");

    std::vector<TestPluginCall> applied = CallsOf(ReadTestPluginLog(folder.PluginsFolder(), L"witness"),
                                                  L"PluginApplyConfig");
    ASSERT_EQ(applied.size(), 2u);
    for (const TestPluginCall& call : applied) EXPECT_EQ(call.program, L"VXService.exe");
    const std::string lines = ReadBytes(folder.File(L"debug_log.txt"));
    for (const char* line : {"VX: Applying config via service.", "VSVC: Client connected.", "VSVC: Request processed."})
        EXPECT_TRUE(HasLine(lines, line)) << line << "\n" << lines;
    EXPECT_FALSE(HasLine(lines, "VX: Calling service FAILED.")) << lines;
}

// A SYSTEM plug-in whose result does not parse, beside the registry plug-in's
// error, both applied by the service: the error is not lost with the result,
// -apply ends with the plug-in error's exit code, and the debug log tells
// both, on the service's side and the program's.
TEST(VeltrixThroughTheService, AResultThatDoesNotParseBesideARegistryErrorEndsWithBothTold) {
    ProgramFolder folder;
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), folder.File(L"VXService.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VX_REGISTRY_DLL).c_str(),
                          (folder.PluginsFolder() + L"vx_registry.dll").c_str(), FALSE));
    InstallTestPlugin(folder.PluginsFolder(), L"broken",
                      ServicePluginAnswers("{B}", true, "<result><![CDATA[<plugin><errors>E</errors><backup>]]></result>"));
    const std::wstring profiles = folder.File(L"configs.xml");
    ASSERT_TRUE(WriteProfileFile(profiles, L"Office",
                                 L"<plugins>" + RegistryPart(L"HKEY_BOGUS\\Software", L"x", L"1") +
                                     L"<plugin><pid>{B}</pid><enabled>1</enabled></plugin></plugins>"));

    CDebugLogServer log;
    ASSERT_EQ(log.Start(folder.File(L"debug_log.txt")), 1);
    {
        InstalledService service(folder.File(L"VXService.exe"));
        ASSERT_TRUE(service.Serving());
        EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office\" -config \"" + profiles + L"\""), kApplyPluginError);
    }
    log.Stop();

    EXPECT_EQ(CallsOf(ReadTestPluginLog(folder.PluginsFolder(), L"broken"), L"PluginApplyConfig").size(), 1u);
    const std::string lines = ReadBytes(folder.File(L"debug_log.txt"));
    for (const char* line : {"VSVC: The apply result of plug-in {B} could not be read; the reply tells so in its place.",
                             "VX: The apply result of plug-in {B} could not be read."})
        EXPECT_TRUE(HasLine(lines, line)) << line << "\n" << lines;
    EXPECT_NE(lines.find("VX: Error of plug-in {A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}: "), std::string::npos)
        << "the registry plug-in's error\n" << lines;
}

// Names that the service once read as another profile's: each profile gets
// its own SYSTEM part from the service, its own USER part and its own stamp.
TEST(VeltrixThroughTheService, EachNameAppliesExactlyItsOwnProfile) {
    ProgramFolder folder;
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), folder.File(L"VXService.exe").c_str(), FALSE));
    InstallTestPlugin(folder.PluginsFolder(), L"witness", ServicePluginAnswers("{W}", true));
    InstallTestPlugin(folder.PluginsFolder(), L"user", ServicePluginAnswers("{U}", false));
    const std::wstring names[] = {L"Home", L"Home\" -x \"y", L"\" Home \"", L"HOME"};
    const std::wstring profiles = folder.File(L"configs.xml");
    for (int mark = 0; mark < 4; ++mark) {
        const std::wstring value = L"<v>profile " + std::to_wstring(mark) + L"</v>";
        ASSERT_TRUE(WriteProfileFile(profiles, names[mark],
                                     L"<plugins><plugin><pid>{W}</pid><enabled>1</enabled>" + value +
                                         L"</plugin><plugin><pid>{U}</pid><enabled>1</enabled>" + value +
                                         L"</plugin></plugins>"));
    }

    InstalledService service(folder.File(L"VXService.exe"));
    ASSERT_TRUE(service.Serving());
    // The shortcut file, the jump list and the window's apply name a profile this way.
    for (int mark = 0; mark < 4; ++mark) {
        SCOPED_TRACE(::testing::PrintToString(names[mark]));
        EXPECT_EQ(folder.RunVeltrix(L"-apply " + QuoteSwitchValue(names[mark]) + L" -config \"configs.xml\""), kApplyDone);
        const std::wstring value = L"<v>profile " + std::to_wstring(mark) + L"</v>";
        for (const wchar_t* plugin : {L"witness", L"user"}) {
            std::vector<TestPluginCall> applied = CallsOf(ReadTestPluginLog(folder.PluginsFolder(), plugin),
                                                          L"PluginApplyConfig");
            ASSERT_EQ(applied.size(), static_cast<size_t>(mark + 1));
            EXPECT_EQ(applied.back().program, plugin == std::wstring(L"witness") ? L"VXService.exe" : L"Veltrix.exe");
            EXPECT_NE(applied.back().arguments[0].find(value), std::wstring::npos)
                << ::testing::PrintToString(applied.back().arguments[0]);
        }
    }
    CProfileList stamped;
    ASSERT_EQ(stamped.Load(profiles), 1);
    for (auto it = stamped.ProfilesBegin(); it != stamped.ProfilesEnd(); ++it)
        EXPECT_EQ(it->second.hits, 1u) << ::testing::PrintToString(it->second.name);
}

// The service took the request and applied nothing (count 0), or answered
// what cannot be read: the user's part is applied, but the apply is not
// reported as done.
TEST(VeltrixThroughTheService, AnApplyWhoseServicePartFailedOrWasNotReadIsNotReportedAsDone) {
    ScriptedAnswer garbled;
    garbled.reply = L"<plugin><errors>SOME_ERROR";
    const struct {
        const char* label;
        ScriptedAnswer answer;
        int exitCode;
    } cases[] = {
        {"nothing applied (count 0)", ScriptedAnswer{}, kApplyServiceFailed},
        {"a reply that does not parse", garbled, kApplyPluginError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramFolder folder;
        InstallTestPlugin(folder.PluginsFolder(), L"witness", ServicePluginAnswers("{W}", true));
        InstallTestPlugin(folder.PluginsFolder(), L"user", ServicePluginAnswers("{U}", false));
        ASSERT_TRUE(WriteProfileFile(folder.File(L"configs.xml"), L"Office", BlobEnabling({L"{W}", L"{U}"})));
        ScriptedService service([&](const std::wstring&) { return c.answer; }, ServiceEndpoint{});

        EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office\" -config \"configs.xml\""), c.exitCode);
        EXPECT_EQ(service.Requests(), std::vector<std::wstring>{L"-apply \"Office\" -id 0 -config \"" +
                                                                folder.File(L"configs.xml") + L"\""});
        EXPECT_TRUE(CallsOf(ReadTestPluginLog(folder.PluginsFolder(), L"witness"), L"PluginApplyConfig").empty())
            << "the service had the SYSTEM part";
        EXPECT_EQ(CallsOf(ReadTestPluginLog(folder.PluginsFolder(), L"user"), L"PluginApplyConfig").size(), 1u);
    }
}

// With the service installed but not running, the SYSTEM plug-ins are not run
// in Veltrix.exe as the user (they need the service's rights): the user's part
// is applied and the exit code says the service was not reached. Without an
// installed service, Veltrix.exe applies every plug-in itself.
TEST(VeltrixThroughTheService, AnInstalledServiceThatIsNotRunningIsReportedAndItsPartNotApplied) {
    ProgramFolder folder;
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), folder.File(L"VXService.exe").c_str(), FALSE));
    InstallTestPlugin(folder.PluginsFolder(), L"witness", ServicePluginAnswers("{W}", true));
    InstallTestPlugin(folder.PluginsFolder(), L"user", ServicePluginAnswers("{U}", false));
    ASSERT_TRUE(WriteProfileFile(folder.File(L"configs.xml"), L"Office", BlobEnabling({L"{W}", L"{U}"})));
    auto applies = [&](const wchar_t* name) {
        return CallsOf(ReadTestPluginLog(folder.PluginsFolder(), name), L"PluginApplyConfig").size();
    };

    RemoveServiceLeftover();
    ASSERT_EQ(RunProgram(folder.File(L"VXService.exe"), L"-install"), 0);
    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office\" -config \"configs.xml\""), kApplyServiceNotReached);
    ASSERT_EQ(RunProgram(folder.File(L"VXService.exe"), L"-uninstall"), 0);
    EXPECT_EQ(applies(L"witness"), 0u) << "not run unprivileged";
    EXPECT_EQ(applies(L"user"), 1u);

    EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office\" -config \"configs.xml\""), kApplyDone);
    EXPECT_EQ(applies(L"witness"), 1u) << "no service installed: applied here";
    EXPECT_EQ(applies(L"user"), 2u);
}

// Twelve threads of one program send the heaviest requests the service takes,
// again and again. Another program's apply is served all the same, with its
// SYSTEM part: its request waits for the request it found running and at
// most one more of the flooding program, never for the flood's whole line.
TEST(VeltrixThroughTheService, AFloodOfHeavyRequestsHoldsAnotherCallersApplyToOneRound) {
    ProgramFolder folder;
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), folder.File(L"VXService.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VX_SERVICES_DLL).c_str(),
                          (folder.PluginsFolder() + L"vx_services.dll").c_str(), FALSE));
    InstallTestPlugin(folder.PluginsFolder(), L"witness", ServicePluginAnswers("{W}", true, BackupAnswer("before")));
    ASSERT_TRUE(WriteProfileFile(folder.File(L"configs.xml"), L"Office", BlobEnabling({L"{W}"})));
    const std::wstring heaviest = HeaviestServicesRequest();
    ASSERT_GT(2 * heaviest.size(), 3500000u);

    CDebugLogServer log;
    ASSERT_EQ(log.Start(folder.File(L"debug_log.txt")), 1);
    constexpr int kFlooders = 12;
    std::atomic<bool> done{false};
    std::atomic<int> floodAnswers{0};
    {
        InstalledService service(folder.File(L"VXService.exe"));
        ASSERT_TRUE(service.Serving());
        std::vector<std::thread> flooders;
        for (int i = 0; i < kFlooders; ++i)
            flooders.emplace_back([&] {
                while (!done) {
                    std::optional<std::wstring> reply;
                    if (CallService(ServiceEndpoint{}, heaviest, reply)) ++floodAnswers;
                }
            });
        // The flood is under way: a request of it has run and the others wait in line.
        for (int i = 0; i < 1200 && floodAnswers == 0; ++i) Sleep(50);
        ASSERT_GT(floodAnswers, 0) << "the flood is served";
        EXPECT_EQ(folder.RunVeltrix(L"-apply \"Office\" -config \"configs.xml\"", 120000), kApplyDone);
        done = true;
        for (std::thread& flooder : flooders) flooder.join();
    }
    log.Stop();

    std::vector<TestPluginCall> applied = CallsOf(ReadTestPluginLog(folder.PluginsFolder(), L"witness"),
                                                  L"PluginApplyConfig");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].program, L"VXService.exe");

    // In the service's log: the turns the flood had while the apply's request waited.
    const std::string lines = ReadBytes(folder.File(L"debug_log.txt"));
    const DWORD flood = GetCurrentProcessId();
    const std::vector<TurnLine> turns = TurnLines(lines);
    const auto waits = std::find_if(turns.begin(), turns.end(), [&](const TurnLine& t) { return t.process != flood; });
    ASSERT_NE(waits, turns.end()) << lines.substr(0, 4000);
    EXPECT_FALSE(waits->hasTurn) << "the apply's request waited for its turn";
    const auto served = std::find_if(waits, turns.end(), [&](const TurnLine& t) { return t.process != flood && t.hasTurn; });
    ASSERT_NE(served, turns.end());
    const auto floodTurns = std::count_if(waits, served, [](const TurnLine& t) { return t.hasTurn; });
    EXPECT_LE(floodTurns, 2) << "the flood's running request and one more";
    EXPECT_GT(std::count_if(served, turns.end(), [](const TurnLine& t) { return t.hasTurn; }), 0)
        << "the flood went on after it";
}
