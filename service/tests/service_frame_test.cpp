/*
 * Checks the service frame without starting it through the service control manager. It covers
 * command-line switch parsing, the event texts in the program's message table, and the statuses
 * and events of one run. A Journal records each status report and each event in order, so the
 * tests read a run back as a list of JournalEntry values in which isEvent tells the two apart.
 * ServiceLifeTest runs the service in process against a temporary folder. ServiceInstallTest
 * registers a real service and event source under names carrying the test's process id, then
 * uninstalls them within the same test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "VXService.h"
#include "recording_service.h"
#include "service_switches.h"
#include "temp_dir.h"
#include "os/reg_key.h"

using namespace vx;
using namespace vx::testing;

// The expected values show the rules: an empty line means Run, a missing prefix or trailing text
// gives Unknown, and case never matters. Both '-' and '/' prefixes are accepted, except that
// "/debug" is Unknown while "-debug" is Debug.
TEST(ServiceSwitches, TheWholeLineIsComparedIgnoringCase) {
    const struct {
        const wchar_t* line;
        ServiceSwitch expected;
    } cases[] = {
        {L"", ServiceSwitch::Run},          {L"-install", ServiceSwitch::Install},
        {L"-INSTALL", ServiceSwitch::Install}, {L"/Install", ServiceSwitch::Install},
        {L"install", ServiceSwitch::Unknown}, {L"-install now", ServiceSwitch::Unknown},
        {L"-uninstall", ServiceSwitch::Uninstall}, {L"/UNINSTALL", ServiceSwitch::Uninstall},
        {L"-help", ServiceSwitch::Help},    {L"-debug", ServiceSwitch::Debug},
        {L"-options", ServiceSwitch::Options}, {L"/stop", ServiceSwitch::Stop},
        {L"-stop", ServiceSwitch::Stop},    {L"/debug", ServiceSwitch::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseServiceSwitch(c.line), c.expected) << ::testing::PrintToString(c.line);
}

// The message table compiled into the program formats every event the service logs.
TEST(ServiceEvents, TheMessageTableHoldsEveryText) {
    // The default insertion fills the %1 of the service-name texts; only the open-failure case
    // overrides it with the error code it expects to see formatted.
    const struct {
        DWORD id;
        const wchar_t* text;
        const wchar_t* insertion = L"Veltrix Service";
    } cases[] = {
        {EVMSG_STARTED, L"\"Veltrix Service\" started successfully.\r\n"},
        {EVMSG_STOPPED, L"\"Veltrix Service\" stopped successfully.\r\n"},
        {EVMSG_INSTALLED, L"\"Veltrix Service\" was successfully installed.\r\n"},
        {EVMSG_REMOVED, L"\"Veltrix Service\" was successfully uninstalled.\r\n"},
        {EVMSG_SHUTDOWN, L"\"Veltrix Service\" was successfully shutdown.\r\n"},
        {EVMSG_OPEN_SERVICE_FAILED, L"Failed to open the service, ErrorCode:1060.\r\n", L"1060"},
    };
    for (const auto& c : cases) {
        // With FORMAT_MESSAGE_ARGUMENT_ARRAY, FormatMessageW reads the inserts as an array of
        // DWORD_PTR values, which is why the array is passed through a va_list* cast.
        DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(c.insertion)};
        wchar_t text[256] = {};
        // FORMAT_MESSAGE_FROM_HMODULE with the handle of the running executable looks the id up in
        // the test program's own resources, so the message table must be linked into this binary.
        // A return of 0 means the id or language was not found; the id is then printed in hex.
        ASSERT_GT(FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY, GetModuleHandleW(nullptr),
                                 c.id, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), text, 256,
                                 reinterpret_cast<va_list*>(inserts)),
                  0u)
            << std::hex << c.id;
        EXPECT_EQ(std::wstring(text), c.text);
    }
}

// Each test gets a fresh temporary folder for the in-process service to work in.
class ServiceLifeTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(ServiceLifeTest, StatusesAndEventsOfOneRun) {
    // The test asserts RUNNING straight after construction, so the constructor must return only
    // once the service reports running.
    InProcessService running(dir.Path());
    ASSERT_EQ(running.service.CurrentState(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(running.service.Handler(SERVICE_CONTROL_INTERROGATE), static_cast<DWORD>(NO_ERROR));
    // A control code the handler does not know must be refused with ERROR_CALL_NOT_IMPLEMENTED
    // rather than ignored.
    EXPECT_EQ(running.service.Handler(200), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
    EXPECT_EQ(running.Stop(), static_cast<DWORD>(NO_ERROR));

    std::vector<JournalEntry> entries = running.journal.Entries();
    // The run must report at least six entries: the loop and the last-two checks below need at
    // least two, and the start status must come first.
    ASSERT_GE(entries.size(), 6u);
    EXPECT_EQ(entries.front().value, static_cast<DWORD>(SERVICE_START_PENDING));
    // Every STOP_PENDING tells the manager how long to wait; the check points never go back.
    DWORD lastCheckPoint = 0;
    for (const JournalEntry& entry : entries) {
        if (entry.isEvent || entry.value != SERVICE_STOP_PENDING) continue;
        EXPECT_GT(entry.waitHint, 0u);
        EXPECT_GE(entry.checkPoint, lastCheckPoint);
        lastCheckPoint = entry.checkPoint;
    }
    // A final check point above 1 proves that at least one later STOP_PENDING report advanced the
    // counter, so progress was reported during the stop and not just once.
    EXPECT_GT(lastCheckPoint, 1u);
    // The second "stopped" event comes before the final status, after which the process may end.
    const JournalEntry& last = entries.back();
    // The final status must come after the last event, because once STOPPED is reported the
    // process may end before anything else is logged.
    const JournalEntry& beforeLast = entries[entries.size() - 2];
    EXPECT_FALSE(last.isEvent);
    EXPECT_EQ(last.value, static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_TRUE(beforeLast.isEvent);
    EXPECT_EQ(beforeLast.value, EVMSG_STOPPED);

    std::vector<DWORD> events;
    for (const JournalEntry& e : running.journal.Events()) {
        events.push_back(e.value);
        EXPECT_EQ(e.insertion, L"Veltrix Test Service");
        EXPECT_EQ(e.eventType, EVENTLOG_INFORMATION_TYPE);
    }
    // "Stopped" is logged twice in one run, and every event is informational and uses the test
    // identity's name.
    EXPECT_EQ(events, (std::vector<DWORD>{EVMSG_STARTED, EVMSG_STOPPED, EVMSG_STOPPED}));
}

// No other program serves the service's name: not before the service (it
// stops at once), not beside it (its pipe admits no instance beyond its own).
TEST_F(ServiceLifeTest, NoOtherProgramServesTheName) {
    VeltrixServiceSettings settings;
    settings.endpoint = UniqueEndpoint();
    settings.logLines = QuietLog();
    // Creating the endpoint's event before the service runs makes the service find its name
    // already taken.
    HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, settings.endpoint.eventName.c_str());
    ASSERT_NE(squatter, nullptr);
    Journal journal;
    RecordingEvents events(journal);
    RecordedService service(journal, ServiceIdentity{}, QuickTiming(), events, settings);
    std::thread main([&] { service.ServiceMain(0, nullptr); });
    // The join returns without a stop control, so ServiceMain must end on its own once Run fails.
    main.join();  // Run ended by itself
    EXPECT_EQ(service.CurrentState(), static_cast<DWORD>(SERVICE_STOPPED));
    // With a timeout of 0, WaitNamedPipeW fails when no instance of the pipe exists, which shows
    // the service never created one.
    EXPECT_FALSE(WaitNamedPipeW(settings.endpoint.pipeName.c_str(), 0)) << "no pipe was served";
    CloseHandle(squatter);

    InProcessService running(dir.Path());
    // Once a running service owns the pipe name, a second server creating the same pipe is
    // expected to fail.
    HANDLE second = CreateNamedPipeW(running.Endpoint().pipeName.c_str(), PIPE_ACCESS_DUPLEX,
                                     PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, PIPE_UNLIMITED_INSTANCES, 512, 512, 0,
                                     nullptr);
    EXPECT_EQ(second, INVALID_HANDLE_VALUE);
    if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
}

// Installing with the service control manager of the prefix, under a name of the test's own.
class ServiceInstallTest : public ::testing::Test {
protected:
    // Members are built in declaration order: journal, then events, which writes to it, then
    // service, which uses both. Reordering the fields would hand them unconstructed objects.
    ServiceInstallTest() : events(journal), service(journal, Identity(), QuickTiming(), events, Settings()) {}

    static VeltrixServiceSettings Settings() {
        VeltrixServiceSettings settings;
        settings.logLines = QuietLog();
        return settings;
    }

    static ServiceIdentity Identity() {
        ServiceIdentity identity;
        // The process-id suffix keeps the registration apart from the real service and from other
        // test runs.
        identity.serviceName = L"VXSvcInstallTest" + Suffix();
        identity.displayName = L"Veltrix Install Test " + Suffix();
        // A path with a space makes the install quote the ImagePath; the test checks that quoting
        // below.
        identity.programPath = L"C:\\Program Files\\Veltrix\\VXService.exe";
        return identity;
    }

    static std::wstring Suffix() { return std::to_wstring(GetCurrentProcessId()); }
    static std::wstring ServiceKey() { return L"SYSTEM\\CurrentControlSet\\Services\\VXSvcInstallTest" + Suffix(); }
    static std::wstring SourceKey() {
        return L"SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Veltrix Install Test " + Suffix();
    }

    std::vector<DWORD> EventIds() {
        std::vector<DWORD> ids;
        for (const JournalEntry& e : journal.Events()) ids.push_back(e.value);
        return ids;
    }

    Journal journal;
    RecordingEvents events;
    RecordedService service;
};

TEST_F(ServiceInstallTest, InstallOnceThenUninstall) {
    // Install returns 1 on success and 0 on failure, logging EVMSG_INSTALLED only on success.
    ASSERT_EQ(service.Install(), 1);
    EXPECT_EQ(EventIds(), (std::vector<DWORD>{EVMSG_INSTALLED}));

    win::RegKey key;
    ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, ServiceKey()), ERROR_SUCCESS);
    std::wstring text;
    DWORD number = 0;
    EXPECT_EQ(key.QueryString(L"ImagePath", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"\"C:\\Program Files\\Veltrix\\VXService.exe\"") << "quoted: the path holds a space";
    EXPECT_EQ(key.QueryString(L"Description", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"This service activates Veltrix profiles");
    EXPECT_EQ(key.QueryDword(L"Start", number), ERROR_SUCCESS);
    EXPECT_EQ(number, static_cast<DWORD>(SERVICE_AUTO_START));
    win::RegKey source;
    ASSERT_EQ(source.Open(HKEY_LOCAL_MACHINE, SourceKey()), ERROR_SUCCESS);
    EXPECT_EQ(source.QueryString(L"EventMessageFile", text), ERROR_SUCCESS);
    EXPECT_EQ(text, L"C:\\Program Files\\Veltrix\\VXService.exe");
    EXPECT_EQ(source.QueryDword(L"TypesSupported", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 7u);
    source.Close();
    key.Close();

    EXPECT_EQ(service.Install(), 0) << "the service exists already";
    EXPECT_EQ(EventIds(), (std::vector<DWORD>{EVMSG_INSTALLED})) << "a failed install logs nothing";

    ASSERT_EQ(service.Uninstall(), 1);
    EXPECT_EQ(EventIds(), (std::vector<DWORD>{EVMSG_INSTALLED, EVMSG_REMOVED}));
    // The key object is reused after Close; the failed Open shows that uninstall removed the event
    // source along with the service.
    EXPECT_NE(key.Open(HKEY_LOCAL_MACHINE, SourceKey()), ERROR_SUCCESS) << "the event source is gone";

    // A second uninstall cannot open the service and logs one error event whose insertion is the
    // Windows error code.
    EXPECT_EQ(service.Uninstall(), 0);
    std::vector<JournalEntry> logged = journal.Events();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[2].value, EVMSG_OPEN_SERVICE_FAILED);
    EXPECT_EQ(logged[2].eventType, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(logged[2].insertion, L"1060") << "ERROR_SERVICE_DOES_NOT_EXIST";
}
