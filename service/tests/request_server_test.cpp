/*
 * Tests the service's request handling end to end. Each test installs test plug-in libraries into
 * a temporary plugins folder, starts an InProcessService over it and talks to it through the
 * client pipe functions. The plug-ins log their calls to files, so tests can check which entry
 * points ran, with what arguments, and that each library was freed after its request. Cases cover
 * stored profiles and blobs, detection, bad frames, stalled and departed clients, busy instances,
 * turn waits, a stop during a request and TLS index use.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "built_path.h"
#include "engine/apply_results.h"
#include "engine/profile_list.h"
#include "recording_service.h"
#include "request_server.h"
#include "service_plugin_table.h"
#include "service_requests.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "tls_indexes.h"
#include "xml/xml_reader.h"

using namespace vx;
using namespace vx::testing;

namespace {

class ServiceRequestTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder; the plugins path ends in a backslash so library
    // names can be appended directly.
    ServiceRequestTest() : plugins(dir.Path() + L"plugins\\"), profileFile(dir.File(L"configs.xml")) {
        CreateDirectoryW(plugins.c_str(), nullptr);
    }

    std::wstring Install(const wchar_t* name, const std::string& answers) {
        // An empty path means the library was not put in place; that is flagged, but the test goes
        // on.
        std::wstring path = InstallTestPlugin(plugins, name, answers);
        EXPECT_FALSE(path.empty());
        return path;
    }

    static std::optional<std::wstring> Call(const InProcessService& service, const std::wstring& request) {
        // Starts with a marker text, so a call that never sets the reply shows up in the
        // comparison.
        std::optional<std::wstring> reply = L"(not called)";
        // 1 means the pipe was reached; the reply can still be nullopt when the service answers
        // with nothing.
        EXPECT_EQ(CallService(service.Endpoint(), request, reply), 1) << "the service is reached";
        return reply;
    }

    // Every library a request loaded was freed again.
    void ExpectEveryLoadUnloaded(const wchar_t* name) {
        // Waits for the test plug-in's log to show it was unloaded, then checks that the DLL is
        // not mapped in this process either.
        EXPECT_TRUE(WaitUntilUnloaded(plugins, name));
        EXPECT_EQ(GetModuleHandleW((plugins + name + L".dll").c_str()), nullptr);
    }

    TempDir dir;
    std::wstring plugins;
    std::wstring profileFile;
};

// False for nullopt, so a missing reply never counts as containing anything.
bool Contains(const std::optional<std::wstring>& text, const wchar_t* part) {
    return text && text->find(part) != std::wstring::npos;
}

// The profile's blob for {S}, marked with the profile's number.
std::wstring MarkedBlob(int mark, const wchar_t* pid = L"{S}") {
    // MarkedBlob(2) enables {S} with <v>profile 2</v>, so the configuration a plug-in receives
    // shows which profile reached it.
    return L"<plugins><plugin><pid>" + std::wstring(pid) + L"</pid><enabled>1</enabled><v>profile " +
           std::to_wstring(mark) + L"</v></plugin></plugins>";
}

// Count and body, as a client writes them.
void SendOnly(CNamedPipe& pipe, const std::string& message) {
    // Writes the 4-byte count and then the body as two writes, and never reads the reply.
    DWORD written = 0;
    pipe.WriteAll(message.data(), 4, written);
    pipe.WriteAll(message.data() + 4, static_cast<DWORD>(message.size() - 4), written);
}

}  // namespace

TEST_F(ServiceRequestTest, AppliesOnlyTheSystemPluginsOfAProfile) {
    // true makes the plug-in one that runs as SYSTEM; {U} is installed as a USER plug-in.
    Install(L"sys", ServicePluginAnswers("{S}", true, BackupAnswer("old s")));
    Install(L"usr", ServicePluginAnswers("{U}", false, BackupAnswer("old u")));
    const std::wstring blob = BlobEnabling({L"{S}", L"{U}"});
    ASSERT_TRUE(WriteProfileFile(profileFile, L"Work", blob));
    InProcessService service(plugins);

    // The same blob reaches the service twice: once read from the stored profile, once sent as it
    // is.
    const std::wstring requests[] = {StoredProfileRequest(L"Work", 0, profileFile), blob};
    for (const std::wstring& request : requests) {
        // Only the first 20 characters of the request label the trace.
        SCOPED_TRACE(::testing::PrintToString(request.substr(0, 20)));
        std::optional<std::wstring> reply = Call(service, request);
        EXPECT_TRUE(Contains(reply, L"old s"));
        EXPECT_TRUE(Contains(reply, L"<pid>{S}</pid>")) << "stamped with the plug-in's pid";
        EXPECT_FALSE(Contains(reply, L"{U}"));
    }
    std::vector<TestPluginCall> applied = CallsOf(ReadTestPluginLog(plugins, L"sys"), L"PluginApplyConfig");
    // Two applies, one per request, while the USER plug-in's log shows no apply at all.
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_TRUE(applied[0].com) << "COM is initialised around the plug-in calls";
    EXPECT_TRUE(CallsOf(ReadTestPluginLog(plugins, L"usr"), L"PluginApplyConfig").empty());
    std::vector<TestPluginCall> info = CallsOf(ReadTestPluginLog(plugins, L"sys"), L"PluginGetInfo");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info[0].arguments, std::vector<std::wstring>{L"0"}) << "the service passes language 0";
    ExpectEveryLoadUnloaded(L"sys");
    ExpectEveryLoadUnloaded(L"usr");
}

// A SYSTEM plug-in whose result does not parse spoils nothing: the reply is
// one readable text with the other plug-ins' messages and backups, and a
// <plugin> in its place that says its result could not be read; the
// service's log says so too.
TEST_F(ServiceRequestTest, AResultThatDoesNotParseLeavesTheReplyReadable) {
    // {B}'s result breaks off inside <plugin>, so it cannot be parsed; {F} reports an error and a
    // backup; {D} returns a result that starts with an XML declaration.
    Install(L"broken", ServicePluginAnswers("{B}", true, "<order>1</order><result><![CDATA[<plugin><errors>E]]></result>"));
    Install(L"failing", ServicePluginAnswers("{F}", true, "<order>2</order><errors>NOT_DONE\tx</errors>" + BackupAnswer("old f")));
    Install(L"declared", ServicePluginAnswers("{D}", true,
                                              "<order>3</order><result><![CDATA[<?xml version=\"1.0\"?>\r\n"
                                              "<plugin><warnings>W</warnings><backup><v>old d</v></backup></plugin>]]></result>"));
    InProcessService service(plugins);

    const std::optional<std::wstring> reply = Call(service, BlobEnabling({L"{B}", L"{F}", L"{D}"}));
    ASSERT_TRUE(reply);
    // The whole reply must parse as one document even with {B}'s broken text among the results.
    EXPECT_TRUE(xml::ParseText(*reply)) << "one readable text:\n" << ::testing::PrintToString(*reply);
    const ApplyResults results = ReadApplyResults(*reply);
    // Only {B} is listed as unread; the <plugin> in its place adds no message or backup, so two of
    // each remain, in the order 2 then 3.
    EXPECT_EQ(results.unreadResults, std::vector<std::wstring>{L"{B}"});
    ASSERT_EQ(results.messages.size(), 2u);
    EXPECT_EQ(results.messages[0].pid, L"{F}");
    EXPECT_EQ(results.messages[0].key, L"NOT_DONE");
    EXPECT_TRUE(results.messages[0].error);
    // {D}'s warning is the second message, so its declaration did not keep it from being read.
    EXPECT_EQ(results.messages[1].pid, L"{D}");
    ASSERT_EQ(results.backups.size(), 2u);
    EXPECT_EQ(results.backups[0].pid, L"{F}");
    EXPECT_EQ(results.backups[1].pid, L"{D}");
    const std::vector<std::wstring> lines = service.lines.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        L"VSVC: The apply result of plug-in {B} could not be read; the reply tells so in its place."),
              lines.end());
}

TEST_F(ServiceRequestTest, DetectsSystemPluginsOnly) {
    Install(L"sys", ServicePluginAnswers("{5A}", true, "<detect><![CDATA[<plugin><v>now</v></plugin>]]></detect>"));
    Install(L"quiet", ServicePluginAnswers("{Q}", true));
    Install(L"usr", ServicePluginAnswers("{U}", false, "<detect><![CDATA[<plugin><v>user</v></plugin>]]></detect>"));
    InProcessService service(plugins);

    // The request spells the pid in lower case, while the plug-in declares {5A}.
    std::optional<std::wstring> found = Call(service, L"-detect \"{5a}\"");
    EXPECT_TRUE(Contains(found, L"<v>now</v>")) << "the pid is matched ignoring case";
    EXPECT_TRUE(Contains(found, L"<pid>{5A}</pid>"));
    // A plug-in that detects nothing yields an empty text, which differs from nullopt, the answer
    // when no SYSTEM plug-in matches.
    EXPECT_EQ(Call(service, L"-detect \"{Q}\""), std::wstring()) << "nothing detected: an empty text";
    EXPECT_EQ(Call(service, L"-detect \"{U}\""), std::nullopt) << "a USER plug-in is not run as SYSTEM";
    EXPECT_TRUE(CallsOf(ReadTestPluginLog(plugins, L"usr"), L"PluginDetectConfig").empty());
    // An unknown pid is answered with nothing, like a USER plug-in's.
    EXPECT_EQ(Call(service, L"-detect \"{nobody}\""), std::nullopt);
}

TEST_F(ServiceRequestTest, RequestsThatAreNotCarriedOutAreAnsweredWithNothing) {
    Install(L"sys", ServicePluginAnswers("{S}", true, BackupAnswer("old s")));
    ASSERT_TRUE(WriteProfileFile(profileFile, L"Work", BlobEnabling({L"{S}"})));
    InProcessService service(plugins);
    // 300 nested <a> elements inside an enabled plug-in, deeper than the XML reader accepts.
    std::wstring nested = L"<plugins><plugin><pid>{S}</pid><enabled>1</enabled>";
    for (int i = 0; i < 300; ++i) nested += L"<a>";
    for (int i = 0; i < 300; ++i) nested += L"</a>";
    nested += L"</plugin></plugins>";
    // A profile file of zeros, far larger than any profile file may be and
    // than the memory the service has (sparse on disk).
    const std::wstring huge = dir.File(L"huge.xml");
    // 1536ull keeps the product in 64 bits: 1536 × 1024 × 1024 is 1,610,612,736 bytes, more than a
    // 32-bit int holds.
    ASSERT_TRUE(WriteZeroFile(huge, 1536ull * 1024 * 1024));

    // Every request here must be refused before any plug-in runs: name and id must match exactly,
    // the id must be a number, the profile file must exist, be a file and not be oversized, and a
    // blob must parse and hold plug-ins.
    const struct {
        const char* label;
        std::wstring request;
    } cases[] = {
        {"a profile the file does not hold", StoredProfileRequest(L"Home", 0, profileFile)},
        {"an id the file does not hold", StoredProfileRequest(L"Work", 1, profileFile)},
        {"the name in another letter case", StoredProfileRequest(L"WORK", 0, profileFile)},
        {"the name with spaces around it", StoredProfileRequest(L" Work ", 0, profileFile)},
        {"the name without the id", L"-apply \"Work\" -config \"" + profileFile + L"\""},
        {"an id that is not a number", L"-apply \"Work\" -id 0x -config \"" + profileFile + L"\""},
        {"a profile file that does not exist", StoredProfileRequest(L"Work", 0, dir.File(L"none.xml"))},
        {"a profile file of 1.5 GB", StoredProfileRequest(L"Work", 0, huge)},
        {"a profile file that is a folder", StoredProfileRequest(L"Work", 0, plugins)},
        {"apply without config", L"-apply \"Work\" -id 0"},
        {"switches without apply or detect", L"-config \"" + profileFile + L"\""},
        {"a blob without plug-ins", L"<plugins></plugins>"},
        {"not XML at all", L"hello"},
        {"XML nested deeper than the reader takes", nested},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Call(service, c.request), std::nullopt);
    }
    // None of the refused requests reached the SYSTEM plug-in.
    EXPECT_TRUE(CallsOf(ReadTestPluginLog(plugins, L"sys"), L"PluginApplyConfig").empty());
}

// A stored profile is found by its id and applied only under its exact
// name: quotes, switches, spaces and letter case in a name reach no other profile.
TEST_F(ServiceRequestTest, AppliesExactlyTheProfileTheRequestNames) {
    Install(L"sys", ServicePluginAnswers("{S}", true, BackupAnswer("old s")));
    // Names with an embedded quote and switch, with quotes, with surrounding spaces, in capitals
    // and with a trailing backslash; profile i gets id i.
    const std::wstring names[] = {L"Home", L"Home\" -x \"y", L"\" Home \"", L" Home ", L"HOME", L"Home\\"};
    // The requests below rely on the file then holding all six profiles.
    for (int mark = 0; mark < 6; ++mark) ASSERT_TRUE(WriteProfileFile(profileFile, names[mark], MarkedBlob(mark)));
    InProcessService service(plugins);

    for (int mark = 0; mark < 6; ++mark) {
        SCOPED_TRACE(::testing::PrintToString(names[mark]));
        EXPECT_TRUE(Contains(Call(service, StoredProfileRequest(names[mark], mark, profileFile)), L"old s"));
        std::vector<TestPluginCall> applied = CallsOf(ReadTestPluginLog(plugins, L"sys"), L"PluginApplyConfig");
        // One more apply per request, and the last one carries this profile's marked value, so no
        // name reached another profile.
        ASSERT_EQ(applied.size(), static_cast<size_t>(mark + 1));
        EXPECT_NE(applied.back().arguments[0].find(L"<v>profile " + std::to_wstring(mark) + L"</v>"), std::wstring::npos)
            << ::testing::PrintToString(applied.back().arguments[0]);
    }
    // The form older clients sent: the name cut at its quote would be Home's.
    EXPECT_EQ(Call(service, L"-apply \"Home\" -x \"y\" -config \"" + profileFile + L"\""), std::nullopt);
    // The refused request added no apply: the count is still six.
    EXPECT_EQ(CallsOf(ReadTestPluginLog(plugins, L"sys"), L"PluginApplyConfig").size(), 6u);

    // An id below 0, which a profile file may hold, reaches its profile too.
    {
        // Loads the file, adds a profile with id -5 and saves it; Load and Save are both expected
        // to return 1.
        CProfileList file;
        ASSERT_EQ(file.Load(profileFile), 1);
        PROFILE_PARAMS below;
        below.id = -5;
        below.name = L"Below";
        below.plugins = MarkedBlob(6);
        file.AddProfile(below);
        ASSERT_EQ(file.Save(), 1);
    }
    EXPECT_TRUE(Contains(Call(service, StoredProfileRequest(L"Below", -5, profileFile)), L"old s"));
    std::vector<TestPluginCall> applied = CallsOf(ReadTestPluginLog(plugins, L"sys"), L"PluginApplyConfig");
    // Seven applies in all: the six named profiles and this one.
    ASSERT_EQ(applied.size(), 7u);
    EXPECT_NE(applied.back().arguments[0].find(L"<v>profile 6</v>"), std::wstring::npos);
}

// Plug-in ids are matched without regard to letter case, in a stored profile and in a blob.
TEST_F(ServiceRequestTest, AppliesAPluginWhosePidTheProfileSpellsInAnotherCase) {
    Install(L"sys", ServicePluginAnswers("{5A}", true, BackupAnswer("old s")));
    // The profile spells the pid {5a}; the plug-in declares {5A}.
    ASSERT_TRUE(WriteProfileFile(profileFile, L"Work", MarkedBlob(0, L"{5a}")));
    InProcessService service(plugins);
    for (const std::wstring& request : {StoredProfileRequest(L"Work", 0, profileFile), MarkedBlob(1, L"{5a}")}) {
        std::optional<std::wstring> reply = Call(service, request);
        EXPECT_TRUE(Contains(reply, L"old s"));
        EXPECT_TRUE(Contains(reply, L"<pid>{5A}</pid>")) << "stamped with the plug-in's own pid";
    }
    // One apply for the stored profile and one for the blob.
    EXPECT_EQ(CallsOf(ReadTestPluginLog(plugins, L"sys"), L"PluginApplyConfig").size(), 2u);
}

TEST_F(ServiceRequestTest, AfterEveryBadFrameTheNextRequestIsServed) {
    Install(L"sys", ServicePluginAnswers("{S}", true, BackupAnswer("old s")));
    InProcessService service(plugins);
    const ServiceEndpoint endpoint = service.Endpoint();
    // Builds a frame with a little-endian 4-byte count: frame(7, ...) gives the bytes 07 00 00 00
    // and then the body.
    auto frame = [](DWORD count, const std::string& body) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((count >> (8 * i)) & 0xFF);
        return bytes + body;
    };
    // The body of a valid request with its own count stripped; it holds wide characters, two bytes
    // each.
    const std::string blobBody = EncodeServiceMessage(BlobEnabling({L"{S}"})).substr(4);
    const struct {
        const char* label;
        std::string bytes;
        bool drop;
        // Each bad frame expects 0; a client that drops before its body ends expects no value,
        // since it is not there to read a reply.
        std::optional<DWORD> expected;
    } cases[] = {
        {"an odd count", frame(7, blobBody.substr(0, 7)), false, 0u},
        {"a count of 0", frame(0, ""), false, 0u},
        {"a count of 1", frame(1, "x"), false, 0u},
        {"a huge count", frame(0xFFFFFFF0u, blobBody), false, 0u},
        {"a count just above the limit", frame(kMaxServiceRequestBytes + 2, blobBody), false, 0u},
        {"a body shorter than its count", frame(static_cast<DWORD>(blobBody.size() + 100), blobBody), false, 0u},
        {"a client that drops mid-body", frame(static_cast<DWORD>(blobBody.size()), blobBody.substr(0, 10)), true,
         std::nullopt},
        {"half a header", std::string("\x10\0", 2), false, 0u},
    };
    // After every bad frame, a well-formed request on a new connection must still be answered.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(SendRawRequest(endpoint, c.bytes, c.drop), c.expected);
        EXPECT_TRUE(Contains(Call(service, BlobEnabling({L"{S}"})), L"old s")) << "the next request is served";
    }
    const std::vector<std::wstring> lines = service.lines.Lines();
    // The huge count 0xFFFFFFF0 is logged in decimal as 4294967280 and then refused; half a header
    // and a short body are logged as read errors.
    for (const wchar_t* expected : {L"VSVC: Header received. Size = 4294967280", L"VSVC: Request size refused.",
                                    L"VSVC: Error reading request", L"VSVC: Error reading header!"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << ::testing::PrintToString(std::wstring(expected));

    // A body without its terminating NUL is read whole and carried out.
    const std::string withoutNul = blobBody.substr(0, blobBody.size() - 2);
    // Dropping the last two bytes removes the wide NUL; the request must still be carried out,
    // with a reply of more than 2 bytes.
    EXPECT_GT(SendRawRequest(endpoint, frame(static_cast<DWORD>(withoutNul.size()), withoutNul)).value_or(0), 2u);
}

// A client that stalls holds one pipe instance, for its time limit at most;
// the next client is served while it still hangs on.
TEST_F(ServiceRequestTest, AStalledClientIsDroppedAndTheNextOneServed) {
    // A 20000-character backup makes the reply larger than the pipe's buffer, so a client that
    // never reads it leaves the service's write waiting.
    Install(L"sys", ServicePluginAnswers("{S}", true, BackupAnswer(std::string(20000, 'x'))));
    VeltrixServiceSettings settings;
    settings.endpoint = UniqueEndpoint();
    // 300 ms limits on reading a request and on writing a reply bound how long a stalled client
    // keeps its instance.
    settings.endpoint.requestLimitMs = 300;
    settings.endpoint.replyLimitMs = 300;
    InProcessService service(plugins, settings);
    ServiceEndpoint patient = service.Endpoint();
    // The served client waits up to 30 s for a free instance, far longer than the 300 ms limits.
    patient.timing.busyWaitMs = 30000;
    const std::string request = EncodeServiceMessage(BlobEnabling({L"{S}"}));
    // A request that yields no result, so its reply is a count alone.
    const std::string failing = EncodeServiceMessage(L"-detect \"{nobody}\"");

    const struct {
        const char* label;
        std::function<void(CNamedPipe& pipe, const std::atomic<bool>& done)> stall;
    } cases[] = {
        {"connects and never sends", [](CNamedPipe&, const std::atomic<bool>&) {}},
        {"sends a byte at a time and never finishes",
         [](CNamedPipe& pipe, const std::atomic<bool>& done) {
             DWORD written = 0;
             const char count[4] = {'\x40', 0, 0, 0};
             // Sends the count one byte every 20 ms, then keeps resending the last byte until told
             // to stop or a write fails; min(i, 3) keeps the index within the 4 bytes.
             for (int i = 0; !done && pipe.WriteAll(count + std::min(i, 3), 1, written); ++i) Sleep(20);
         }},
        {"sends its request and never takes the reply, larger than the pipe's buffer",
         [&](CNamedPipe& pipe, const std::atomic<bool>&) { SendOnly(pipe, request); }},
        {"sends its request and never takes the reply of a count alone",
         [&](CNamedPipe& pipe, const std::atomic<bool>&) { SendOnly(pipe, failing); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The stalled client connects first and holds its end for the whole case.
        CNamedPipe stalled(service.Endpoint().timing);
        ASSERT_EQ(stalled.Connect(service.Endpoint().pipeName), 1);
        std::atomic<bool> done{false};
        std::thread staller([&] { c.stall(stalled, done); });

        std::optional<std::wstring> reply;
        // The patient client must be served while the staller's thread still runs.
        EXPECT_EQ(CallService(patient, BlobEnabling({L"{S}"}), reply), 1);
        EXPECT_TRUE(Contains(reply, L"xxxx")) << "served while the stalled client still holds its end";
        // Ends the byte-at-a-time loop so that the staller's thread can be joined.
        done = true;
        staller.join();
    }
}

// Clients that hold the service's instances (silent, with a long request
// limit each) keep no other client waiting while one is free; with every
// instance held, a client is given up after its stated wait and told the
// pipe was busy, not absent.
TEST_F(ServiceRequestTest, ClientsThatHoldInstancesKeepNoOtherWaiting) {
    Install(L"sys", ServicePluginAnswers("{S}", true, BackupAnswer("old s")));
    VeltrixServiceSettings settings;
    settings.endpoint = UniqueEndpoint();
    settings.endpoint.timing.silenceMs = 60000;  // a silent client keeps its instance for the whole request limit
    settings.endpoint.requestLimitMs = 60000;
    InProcessService service(plugins, settings);
    ServiceEndpoint client = service.Endpoint();
    // Clients wait 1000 ms for a busy pipe before giving up.
    client.timing.busyWaitMs = 1000;

    std::vector<std::unique_ptr<CNamedPipe>> holders;
    // Takes the instances one by one; just before the last is taken, a request must still be
    // served quickly through the one left free.
    for (int i = 0; i < kServicePipeInstances; ++i) {
        if (i == kServicePipeInstances - 1) {
            SCOPED_TRACE("one instance left");
            const ULONGLONG start = GetTickCount64();
            EXPECT_TRUE(Contains(Call(service, BlobEnabling({L"{S}"})), L"old s"));
            // 5000 ms is far below the 60000 ms request limit, so the call did not wait for a
            // holder to be dropped.
            EXPECT_LT(GetTickCount64() - start, 5000u) << "served long before any holder is dropped";
        }
        holders.push_back(std::make_unique<CNamedPipe>(client.timing));
        ASSERT_EQ(holders.back()->Connect(client.pipeName), 1) << i;
    }
    std::optional<std::wstring> reply;
    ServiceAbsence absence = ServiceAbsence::NotRunning;
    const ULONGLONG start = GetTickCount64();
    // With every instance held, the call returns 0 and reports Busy instead of NotRunning.
    EXPECT_EQ(CallService(client, BlobEnabling({L"{S}"}), reply, &absence), 0);
    EXPECT_LT(GetTickCount64() - start, 5000u) << "given up after the stated wait";
    EXPECT_EQ(absence, ServiceAbsence::Busy);
    // Only the request made while one instance was free reached the plug-in.
    EXPECT_EQ(CallsOf(ReadTestPluginLog(plugins, L"sys"), L"PluginApplyConfig").size(), 1u);
}

// Plug-ins run for one request at a time: a request that waits longer than
// the turn wait is answered with nothing; one that gets its turn is applied.
TEST_F(ServiceRequestTest, ARequestWaitsForItsTurnWithinTheTurnWait) {
    // The slow plug-in takes 1500 ms to apply: with a 200 ms turn wait the quick request cannot
    // get its turn, with 20000 ms it can.
    Install(L"slow", ServicePluginAnswers("{S}", true, "<delay_ms>1500</delay_ms>" + BackupAnswer("slow done")));
    Install(L"quick", ServicePluginAnswers("{Q}", true, BackupAnswer("quick done")));
    for (const DWORD turnWaitMs : {200u, 20000u}) {
        SCOPED_TRACE(turnWaitMs);
        VeltrixServiceSettings settings;
        settings.endpoint = UniqueEndpoint();
        settings.endpoint.turnWaitMs = turnWaitMs;
        InProcessService service(plugins, settings);
        std::optional<std::wstring> slowReply;
        std::thread slow([&] { CallService(service.Endpoint(), BlobEnabling({L"{S}"}), slowReply); });
        // The slow plug-in's log carries over from the first round, so the count is taken first
        // and the loop waits for it to grow, that is, for the slow apply to begin.
        const size_t before = CallsOf(ReadTestPluginLog(plugins, L"slow"), L"PluginApplyConfig").size();
        while (CallsOf(ReadTestPluginLog(plugins, L"slow"), L"PluginApplyConfig").size() == before) Sleep(10);

        // Sent while the slow apply runs, so this request has to wait for its turn.
        std::optional<std::wstring> quickReply = Call(service, BlobEnabling({L"{Q}"}));
        slow.join();
        EXPECT_TRUE(Contains(slowReply, L"slow done"));
        if (turnWaitMs == 200) {
            EXPECT_EQ(quickReply, std::nullopt) << "not its turn within the wait";
            const std::vector<std::wstring> lines = service.lines.Lines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), L"VSVC: Request not taken: the service is busy or stopping."),
                      lines.end());
        } else {
            EXPECT_TRUE(Contains(quickReply, L"quick done")) << "applied once the slow one was done";
        }
    }
    // Across both rounds the quick plug-in was applied once, in the 20000 ms round only.
    EXPECT_EQ(CallsOf(ReadTestPluginLog(plugins, L"quick"), L"PluginApplyConfig").size(), 1u);
}

// A client that sends its request and leaves while the request waits for
// its turn leaves the line then: its request is never run.
TEST_F(ServiceRequestTest, ARequestWhoseClientHasGoneIsNotRun) {
    // 3000 ms of delay keeps the slow request running while the second client comes and goes.
    Install(L"slow", ServicePluginAnswers("{S}", true, "<delay_ms>3000</delay_ms>" + BackupAnswer("slow done")));
    Install(L"quick", ServicePluginAnswers("{Q}", true, BackupAnswer("quick done")));
    InProcessService service(plugins);
    std::optional<std::wstring> slowReply;
    std::atomic<bool> slowAnswered{false};
    std::thread slow([&] {
        CallService(service.Endpoint(), BlobEnabling({L"{S}"}), slowReply);
        slowAnswered = true;
    });
    while (CallsOf(ReadTestPluginLog(plugins, L"slow"), L"PluginApplyConfig").empty()) Sleep(10);

    // true makes the client leave after sending, so no reply is read.
    EXPECT_EQ(SendRawRequest(service.Endpoint(), EncodeServiceMessage(BlobEnabling({L"{Q}"})), true), std::nullopt);
    auto dropped = [&] {
        const std::vector<std::wstring> lines = service.lines.Lines();
        return std::find(lines.begin(), lines.end(), L"VSVC: Request dropped: its client has gone.") != lines.end();
    };
    while (!dropped() && !slowAnswered) Sleep(10);
    EXPECT_TRUE(dropped());
    EXPECT_FALSE(slowAnswered) << "the request left the line while the other still ran";
    slow.join();
    EXPECT_TRUE(Contains(slowReply, L"slow done"));
    // The departed client's request never reached its plug-in.
    EXPECT_TRUE(CallsOf(ReadTestPluginLog(plugins, L"quick"), L"PluginApplyConfig").empty());
}

TEST_F(ServiceRequestTest, ALibraryDroppedIntoThePluginsFolderIsUsedByTheNextRequest) {
    Install(L"sys", ServicePluginAnswers("{S}", true));
    InProcessService service(plugins);
    // {D} is not installed yet, so no SYSTEM plug-in matches.
    EXPECT_EQ(Call(service, L"-detect \"{D}\""), std::nullopt);
    Install(L"dropped", ServicePluginAnswers("{D}", true, "<detect><![CDATA[<plugin><v>fresh</v></plugin>]]></detect>"));
    // The next request finds the new library while the service keeps running.
    EXPECT_TRUE(Contains(Call(service, L"-detect \"{D}\""), L"fresh"));
    ExpectEveryLoadUnloaded(L"sys");
    ExpectEveryLoadUnloaded(L"dropped");
}

TEST_F(ServiceRequestTest, AStopLetsTheRequestInProgressFinish) {
    Install(L"slow", ServicePluginAnswers("{S}", true, "<delay_ms>1000</delay_ms>" + BackupAnswer("hosts written")));
    VeltrixServiceSettings settings;
    // A 50 ms stop progress setting; the 1000 ms apply spans many of those steps, and the check at
    // the end asks for at least 4 STOP_PENDING statuses.
    settings.stopProgressMs = 50;
    InProcessService service(plugins, settings);

    std::optional<std::wstring> reply;
    std::thread client([&] { CallService(service.Endpoint(), BlobEnabling({L"{S}"}), reply); });
    // Waits up to about 10 s for the apply to begin before sending the stop.
    for (int i = 0; i < 1000 && CallsOf(ReadTestPluginLog(plugins, L"slow"), L"PluginApplyConfig").empty(); ++i)
        Sleep(10);
    EXPECT_FALSE(CallsOf(ReadTestPluginLog(plugins, L"slow"), L"PluginApplyConfig").empty()) << "the apply began";
    // Stop returns only after ServiceMain has ended, so the client's reply is already complete by
    // then.
    service.Stop();
    client.join();

    EXPECT_TRUE(Contains(reply, L"hosts written")) << "the request was answered whole before the service ended";
    ExpectEveryLoadUnloaded(L"slow");
    // Counts status entries only, since events share the journal.
    int stopPending = 0;
    for (const JournalEntry& entry : service.journal.Entries())
        if (!entry.isEvent && entry.value == SERVICE_STOP_PENDING) ++stopPending;
    EXPECT_GE(stopPending, 4) << "STOP_PENDING reported again while the request ran";
}

// More requests than the process has TLS indexes, each loading and freeing a
// shipped plug-in library on the service's client thread.
TEST_F(ServiceRequestTest, Serves1500DetectsOfAShippedPlugin) {
    const std::wstring plugin = plugins + L"vx_registry.dll";
    // Copies a built registry plug-in into the test's folder; FALSE lets the copy overwrite an
    // existing file.
    ASSERT_TRUE(CopyFileW(WindowsPathOfBuilt(VX_REGISTRY_DLL).c_str(), plugin.c_str(), FALSE));
    const std::wstring request = L"-detect \"{A8FFB84C-DAEE-493e-BB64-E0F0FABF67E4}\"";
    VeltrixServiceSettings settings;
    settings.endpoint = UniqueEndpoint();
    settings.endpoint.timing.silenceMs = 1000;
    {
        InProcessService service(plugins, settings);
        // The first request leaves the system libraries the plug-in imports
        // loaded for the service's life, and what they hold with them.
        ASSERT_EQ(Call(service, request), std::wstring());
        // Counted with no request's plug-in loaded: the library holds an index
        // of its own until it is freed, which happens after the reply is out.
        ASSERT_TRUE(WaitUntilModuleUnloaded(plugin));
        // The baseline is taken after the first request, so the system libraries it left loaded do
        // not count against the 1500 that follow.
        const int freeIndexes = FreeTlsIndexCount();
        // 1500 loads and frees: the library holds an index while loaded, and every free must give
        // it back, or the count checked below drops.
        for (int i = 0; i < 1500; ++i) {
            // The plug-in detects nothing: an empty text.
            ASSERT_EQ(Call(service, request), std::wstring()) << "request " << i;
        }
        ASSERT_TRUE(WaitUntilModuleUnloaded(plugin));
        // The same free count as before: the 1500 requests left no index taken.
        EXPECT_EQ(FreeTlsIndexCount(), freeIndexes);
    }
    // After the service object is destroyed, the library is no longer loaded in the process.
    EXPECT_EQ(GetModuleHandleW(plugin.c_str()), nullptr);
}

TEST(ServicePluginTable, LoadsOnlyFromALocalFolder) {
    const struct {
        const wchar_t* path;
        bool local;
    } cases[] = {
        {L"C:\\Program Files\\Veltrix\\plugins\\", true},
        {L"z:\\build\\plugins\\", true},
        {L"\\\\server\\share\\plugins\\", false},
        {L"\\\\?\\UNC\\server\\share\\plugins\\", false},
        {L"plugins\\", false},
        {L"", false},
    };
    // Drive-letter paths in either letter case are local; UNC, \\?\UNC, relative and empty paths
    // are not.
    for (const auto& c : cases) EXPECT_EQ(IsLocalDrivePath(c.path), c.local) << ::testing::PrintToString(std::wstring(c.path));

    // A UNC path is a network path even when it names the local machine, so the table finds
    // nothing and Discover returns 0.
    CServicePluginTable remote(L"\\\\127.0.0.1\\c$\\plugins\\");
    EXPECT_EQ(remote.Discover(), 0);
}
