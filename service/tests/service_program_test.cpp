// VXService.exe installed, started, served, stopped and removed through the
// service control manager, as Windows and the main program use it.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "built_path.h"
#include "service_control.h"
#include "service_requests.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "os/reg_key.h"
#include "request_server.h"

using namespace vx;
using namespace vx::testing;

namespace {

const wchar_t kServiceKey[] = L"SYSTEM\\CurrentControlSet\\Services\\VXSvc";
const wchar_t kSourceKey[] = L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Veltrix Service";

}  // namespace

class ServiceProgramTest : public ::testing::Test {
protected:
    ServiceProgramTest()
        : folder(dir.File(L"Veltrix Service\\")), program(folder + L"VXService.exe"), plugins(folder + L"plugins\\") {
        RemoveServiceLeftover();
        CreateDirectoryW(folder.c_str(), nullptr);
        CreateDirectoryW(plugins.c_str(), nullptr);
        CopyFileW(WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), program.c_str(), FALSE);
        endpoint.replyWaitMs = 20000;
    }
    ~ServiceProgramTest() override { RemoveServiceLeftover(); }

    std::optional<std::wstring> Call(const std::wstring& request) {
        std::optional<std::wstring> reply = L"(not called)";
        EXPECT_EQ(CallService(endpoint, request, reply), 1) << "the service is reached";
        return reply;
    }

    TempDir dir;
    std::wstring folder;
    std::wstring program;
    std::wstring plugins;
    ServiceEndpoint endpoint;
};

TEST_F(ServiceProgramTest, InstallStartServeStopUninstall) {
    InstallTestPlugin(plugins, L"sys", ServicePluginAnswers("{S}", true, BackupAnswer("old s") +
                                                                   "<detect><![CDATA[<plugin><v>now</v></plugin>]]></detect>"));
    InstallTestPlugin(plugins, L"usr", ServicePluginAnswers("{U}", false, BackupAnswer("old u")));
    const std::wstring blob = BlobEnabling({L"{S}", L"{U}"});
    const std::wstring profiles = dir.File(L"configs.xml");
    ASSERT_TRUE(WriteProfileFile(profiles, L"Office", blob));

    // Installed: the registration and the event source.
    ASSERT_EQ(RunProgram(program, L"-install"), 0);
    win::RegKey key;
    ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, kServiceKey), ERROR_SUCCESS);
    std::wstring text;
    DWORD number = 0;
    EXPECT_EQ(key.QueryString(L"ImagePath", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"\"" + program + L"\"") << "quoted: the folder's name holds a space";
    EXPECT_EQ(key.QueryString(L"DisplayName", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"Veltrix Service");
    EXPECT_EQ(key.QueryString(L"Description", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"This service activates Veltrix profiles");
    EXPECT_EQ(key.QueryDword(L"Start", number), ERROR_SUCCESS);
    EXPECT_EQ(number, static_cast<DWORD>(SERVICE_AUTO_START));
    EXPECT_EQ(key.QueryDword(L"Type", number), ERROR_SUCCESS);
    EXPECT_EQ(number, static_cast<DWORD>(SERVICE_WIN32_OWN_PROCESS));
    key.Close();
    win::RegKey source;
    ASSERT_EQ(source.Open(HKEY_LOCAL_MACHINE, kSourceKey), ERROR_SUCCESS);
    EXPECT_EQ(source.QueryString(L"EventMessageFile", text), ERROR_SUCCESS);
    EXPECT_EQ(text, program);
    EXPECT_EQ(source.QueryDword(L"TypesSupported", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 7u);
    source.Close();

    // A second install fails cleanly: the program ends, the registration stays as it was.
    EXPECT_EQ(RunProgram(program, L"-INSTALL"), 0);
    ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, kServiceKey), ERROR_SUCCESS);
    EXPECT_EQ(key.QueryString(L"ImagePath", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"\"" + program + L"\"");
    key.Close();

    // Started by the service control manager.
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    auto service = std::make_unique<ServiceHandle>(OpenServiceW(manager.Get(), L"VXSvc", SERVICE_ALL_ACCESS));
    ASSERT_NE(service->Get(), nullptr);
    ASSERT_TRUE(StartServiceW(service->Get(), 0, nullptr)) << GetLastError();
    ASSERT_TRUE(WaitForState(service->Get(), SERVICE_RUNNING));
    for (int i = 0; i < 500 && !WaitNamedPipeW(endpoint.pipeName.c_str(), 10); ++i) Sleep(10);

    // Served: only the SYSTEM plug-in runs in the service.
    std::optional<std::wstring> byName = Call(StoredProfileRequest(L"Office", 0, profiles));
    ASSERT_TRUE(byName);
    EXPECT_NE(byName->find(L"old s"), std::wstring::npos);
    EXPECT_EQ(byName->find(L"{U}"), std::wstring::npos);
    std::optional<std::wstring> byBlob = Call(blob);
    EXPECT_EQ(byBlob, byName);
    std::optional<std::wstring> detected = Call(L"-detect \"{s}\"");
    ASSERT_TRUE(detected);
    EXPECT_NE(detected->find(L"<v>now</v>"), std::wstring::npos);
    EXPECT_EQ(Call(L"-detect \"{U}\""), std::nullopt);

    // A bad frame is refused and the next request served.
    std::string odd = EncodeServiceMessage(blob);
    odd[0] = 7;
    EXPECT_EQ(SendRawRequest(endpoint, odd), 0u);
    EXPECT_EQ(Call(blob), byName);

    // A library dropped into plugins\ is used by the next request.
    InstallTestPlugin(plugins, L"late", ServicePluginAnswers("{L}", true, "<detect><![CDATA[<plugin><v>late</v></plugin>]]></detect>"));
    std::optional<std::wstring> late = Call(L"-detect \"{L}\"");
    ASSERT_TRUE(late);
    EXPECT_NE(late->find(L"<v>late</v>"), std::wstring::npos);

    std::vector<TestPluginCall> sysLog = ReadTestPluginLog(plugins, L"sys");
    std::vector<TestPluginCall> applied = CallsOf(sysLog, L"PluginApplyConfig");
    ASSERT_EQ(applied.size(), 3u);
    for (const TestPluginCall& call : applied) EXPECT_EQ(call.program, L"VXService.exe");
    EXPECT_TRUE(CallsOf(ReadTestPluginLog(plugins, L"usr"), L"PluginApplyConfig").empty());
    EXPECT_TRUE(CallsOf(ReadTestPluginLog(plugins, L"usr"), L"PluginDetectConfig").empty());
    for (const wchar_t* name : {L"sys", L"usr", L"late"})
        EXPECT_TRUE(WaitUntilUnloaded(plugins, name)) << "no module stays loaded";

    // Stopped: STOP_PENDING with a wait hint, then STOPPED.
    SERVICE_STATUS_PROCESS running{};
    DWORD size = 0;
    ASSERT_TRUE(QueryServiceStatusEx(service->Get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&running),
                                     sizeof(running), &size));
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, running.dwProcessId);
    ASSERT_TRUE(process);
    SERVICE_STATUS status;
    ASSERT_TRUE(ControlService(service->Get(), SERVICE_CONTROL_STOP, &status));
    std::vector<SERVICE_STATUS> seen{status};
    ASSERT_TRUE(WaitForState(service->Get(), SERVICE_STOPPED, &seen));
    bool hinted = false;
    for (const SERVICE_STATUS& s : seen) hinted |= s.dwCurrentState == SERVICE_STOP_PENDING && s.dwWaitHint > 0;
    EXPECT_TRUE(hinted);
    // STOPPED is the program's last report, not its end: it holds handles
    // of its own to the service until it ends.
    const DWORD ended = WaitForSingleObject(process, 20000);
    CloseHandle(process);
    ASSERT_EQ(ended, WAIT_OBJECT_0) << "the program ends once stopped";

    // Uninstalled: the service (once no handle holds it) and its event source are gone.
    service.reset();
    EXPECT_EQ(RunProgram(program, L"/uninstall"), 0);
    EXPECT_TRUE(WaitUntilServiceGone(manager.Get(), L"VXSvc"));
    EXPECT_NE(source.Open(HKEY_LOCAL_MACHINE, kSourceKey), ERROR_SUCCESS);
}

// Clients that trickle their request a byte every 150 ms, and connect again
// each time they are dropped, delay no one else's apply: with four of them at
// it, every apply is answered within the 2 seconds the README promises (it
// takes milliseconds), before and after each of them was dropped.
TEST_F(ServiceProgramTest, TricklingClientsDelayNoApply) {
    InstallTestPlugin(plugins, L"sys", ServicePluginAnswers("{S}", true, BackupAnswer("old s")));
    InstalledService service(program);
    ASSERT_TRUE(service.Serving());
    constexpr int kTricklers = 4;
    std::atomic<bool> done{false};
    std::atomic<int> connected{0}, dropped{0};
    std::vector<std::thread> tricklers;
    for (int i = 0; i < kTricklers; ++i)
        tricklers.emplace_back([&] {
            while (!done) {
                CNamedPipe pipe(endpoint.timing);
                if (!pipe.Connect(endpoint.pipeName)) continue;
                ++connected;
                // A count of 64 bytes, then the body, never finished.
                const char bytes[4] = {'\x40', 0, 0, 0};
                DWORD written = 0;
                for (int b = 0; !done && pipe.WriteAll(bytes + b % 4, 1, written); ++b) Sleep(150);
                if (!done) ++dropped;
            }
        });
    for (int i = 0; i < 2000 && connected < kTricklers; ++i) Sleep(10);
    ASSERT_EQ(connected, kTricklers);

    const std::wstring blob = BlobEnabling({L"{S}"});
    int applies = 0;
    const ULONGLONG until = GetTickCount64() + 30000;
    while ((applies < 5 || dropped < kTricklers) && GetTickCount64() < until) {
        const ULONGLONG start = GetTickCount64();
        std::optional<std::wstring> reply = Call(blob);
        const ULONGLONG took = GetTickCount64() - start;
        const bool applied = reply && reply->find(L"old s") != std::wstring::npos;
        EXPECT_TRUE(applied) << "apply " << applies << " after " << took << " ms: "
                             << ::testing::PrintToString(reply.value_or(L"(no reply)"));
        EXPECT_LT(took, 2000u) << "apply " << applies;
        ++applies;
        if (!applied) break;
        Sleep(50);  // a caller's pace, not a flood
    }
    done = true;
    for (std::thread& trickler : tricklers) trickler.join();
    EXPECT_GE(dropped, kTricklers) << "each was dropped (after its request limit) and came again";
}
