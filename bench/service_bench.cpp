// Round trips to VXService (started with -debug, a no-op SYSTEM plug-in in
// its plugins folder) against two floors served by another process with
// blocking reads and the same framing and bytes: the same client
// (CallService), and a raw exchange of plain pipe calls. The first difference
// is what the service adds to a request, the second what our client adds to
// Wine's own exchange.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "process_memory.h"
#include "unix_resident_memory.h"
#include "engine/named_pipe.h"
#include "built_path.h"
#include "engine/service_client.h"
#include "engine/service_request.h"
#include "temp_dir.h"

namespace {

vx::ServiceEndpoint PingPongEndpoint(const std::string& id) {
    vx::ServiceEndpoint endpoint;
    endpoint.pipeName = L"\\\\.\\pipe\\vx-bench-ping-pong-" + std::wstring(id.begin(), id.end());
    endpoint.eventName = L"Global\\vx-bench-ping-pong-" + std::wstring(id.begin(), id.end());
    return endpoint;
}

// One whole message with blocking reads; false when the client went away.
bool ReadMessage(HANDLE pipe, std::string& message) {
    message.clear();
    char piece[8192];
    for (;;) {
        DWORD done = 0;
        const BOOL whole = ReadFile(pipe, piece, sizeof piece, &done, nullptr);
        message.append(piece, done);
        if (whole) return true;
        if (GetLastError() != ERROR_MORE_DATA) return false;
    }
}

// One instance of the floor's server: the request read with blocking reads,
// an empty text answered, then the client's close waited for, as the service does.
void ServeInstance(HANDLE pipe, HANDLE event) {
    const std::string reply = vx::EncodeServiceMessage(L"");
    for (;;) {
        std::string count, body;
        DWORD done = 0;
        if ((ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) && ReadMessage(pipe, count) &&
            count.size() == 4 && ReadMessage(pipe, body)) {
            SetEvent(event);
            WriteFile(pipe, reply.data(), 4, &done, nullptr);
            WriteFile(pipe, reply.data() + 4, static_cast<DWORD>(reply.size() - 4), &done, nullptr);
            SetEvent(event);
            while (ReadMessage(pipe, body)) {
            }
        }
        DisconnectNamedPipe(pipe);
    }
}

// The service's side of the exchange without the service, with as many
// instances as the service has. Serves until the process is ended.
void ServePingPong(const vx::ServiceEndpoint& endpoint) {
    constexpr int kInstances = 32;
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, endpoint.eventName.c_str());
    std::vector<std::thread> instances;
    for (int i = 0; i < kInstances; ++i) {
        HANDLE pipe = CreateNamedPipeW(endpoint.pipeName.c_str(), PIPE_ACCESS_DUPLEX,
                                       PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, kInstances, 8192, 8192, 500,
                                       nullptr);
        instances.emplace_back(ServeInstance, pipe, event);
    }
    for (std::thread& instance : instances) instance.join();
}

// Wine's exchange with nothing of ours: open, write count and body, read
// count and body with plain blocking calls, close.
bool RawExchange(const std::wstring& pipeName, const std::string& message) {
    HANDLE pipe = CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return false;
    DWORD mode = PIPE_READMODE_MESSAGE, done = 0;
    SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
    std::string count, body;
    const bool answered = WriteFile(pipe, message.data(), 4, &done, nullptr) &&
                          WriteFile(pipe, message.data() + 4, static_cast<DWORD>(message.size() - 4), &done, nullptr) &&
                          ReadMessage(pipe, count) && count.size() == 4 && ReadMessage(pipe, body) && body.size() == 2;
    CloseHandle(pipe);
    return answered;
}

// A program started for the measurement and ended after it.
class ChildProcess {
public:
    ChildProcess(std::wstring commandLine, const std::wstring& folder) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  folder.empty() ? nullptr : folder.c_str(), &startup, &process_);
    }
    ~ChildProcess() {
        if (!started_) return;
        TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, 5000);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool Started() const { return started_; }
    HANDLE Process() const { return process_.hProcess; }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

bool WaitForPipe(const std::wstring& name) {
    for (int i = 0; i < 1000; ++i) {
        if (WaitNamedPipeW(name.c_str(), 10)) return true;
        Sleep(10);
    }
    return false;
}

// A request near the 4 MB limit: a list of services that exist nowhere.
std::wstring ServicesBlob(const std::wstring& pid, int count) {
    std::wstring blob = L"<plugins><plugin><pid>" + pid + L"</pid><enabled>1</enabled><services>";
    for (int i = 0; i < count; ++i)
        blob += L"<service><name>vx-absent-" + std::to_wstring(i) + L"</name><state>1</state><enabled>1</enabled></service>";
    return blob + L"</services></plugin></plugins>";
}

// One round trip; -1 when the service was not reached or did not answer.
double LargeRequestMs(const std::wstring& request) {
    if (!WaitForPipe(vx::ServiceEndpoint{}.pipeName)) return -1;
    bool answered = false;
    const double ms = vx::bench::MedianMilliseconds(1, [&] {
        std::optional<std::wstring> reply;
        answered = vx::CallService(vx::ServiceEndpoint{}, request, reply) && reply.has_value();
    });
    return answered ? ms : -1;
}

// Requests answered a second when `clients` threads at once each send
// `perClient` requests, every one a connection of its own; -1 when one was
// not answered with an empty text.
double RequestsPerSecond(int clients, int perClient, const std::wstring& request) {
    std::atomic<bool> allAnswered{true};
    vx::bench::Stopwatch watch;
    watch.Start();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            for (int i = 0; i < perClient; ++i) {
                std::optional<std::wstring> reply;
                if (!vx::CallService(vx::ServiceEndpoint{}, request, reply) || reply != std::wstring())
                    allAnswered = false;
            }
        });
    for (std::thread& thread : threads) thread.join();
    const double seconds = watch.Milliseconds() / 1000.0;
    return allAnswered ? clients * perClient / seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--ping-pong") == 0) {
        ServePingPong(PingPongEndpoint(argv[2]));
        return 0;
    }

    vx::testing::TempDir dir;
    const std::wstring program = dir.File(L"VXService.exe");
    CreateDirectoryW(dir.File(L"plugins").c_str(), nullptr);
    if (!CopyFileW(vx::testing::WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), program.c_str(), FALSE) ||
        !CopyFileW(vx::testing::WindowsPathOfBuilt(NOOP_PLUGIN_FILE).c_str(), dir.File(L"plugins\\noop.dll").c_str(), FALSE)) {
        std::printf("could not set up the service folder\n");
        return 1;
    }
    const std::wstring blob =
        L"<plugins><plugin><pid>{3C0F5B1E-7A42-4D8E-9B61-0E2F4A6C8D10}</pid><enabled>1</enabled></plugin></plugins>";
    const int runs = vx::bench::Sized(200, 2);

    // The same request naming a plug-in that is not there: the service without a plug-in to load.
    const std::wstring unknownBlob =
        L"<plugins><plugin><pid>{3C0F5B1E-7A42-4D8E-9B61-0E2F4A6C8D11}</pid><enabled>1</enabled></plugin></plugins>";
    const std::string id = std::to_string(GetCurrentProcessId());
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const vx::ServiceEndpoint floor = PingPongEndpoint(id);
    const std::string message = vx::EncodeServiceMessage(blob);
    // The service holds the common controls loaded, as this process does for the plug-in's own load and free.
    HMODULE commonControls = LoadLibraryW(L"comctl32.dll");
    const std::wstring noopCopy = dir.File(L"plugins\\noop.dll");
    auto answered = [](const vx::ServiceEndpoint& endpoint, const std::wstring& request) {
        std::optional<std::wstring> reply;
        return vx::CallService(endpoint, request, reply) && reply == std::wstring();
    };
    // Taken in turn, one of each per round, so that a machine busy with other
    // work slows all of them alike.
    std::vector<double> times[5];
    bool allAnswered = false;
    bool throughputMeasured = true;
    {
        ChildProcess service(L"\"" + program + L"\" -debug", dir.Path());
        ChildProcess server(L"\"" + std::wstring(self) + L"\" --ping-pong " + std::wstring(id.begin(), id.end()), L"");
        const std::function<bool()> exchanges[5] = {
            [&] { return answered(vx::ServiceEndpoint{}, blob); },
            [&] { return answered(vx::ServiceEndpoint{}, unknownBlob); },
            [&] { return answered(floor, blob); },
            [&] { return RawExchange(floor.pipeName, message); },
            [&] {
                HMODULE plugin = LoadLibraryExW(noopCopy.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
                return plugin && FreeLibrary(plugin);
            },
        };
        allAnswered = service.Started() && server.Started() && WaitForPipe(vx::ServiceEndpoint{}.pipeName) &&
                      WaitForPipe(floor.pipeName);
        vx::bench::Stopwatch watch;
        for (int run = 0; allAnswered && run < runs; ++run) {
            for (int i = 0; i < 5; ++i) {
                watch.Start();
                allAnswered = exchanges[i]() && allAnswered;
                times[i].push_back(watch.Milliseconds());
            }
        }
        // Throughput with 32 clients at once (as many as the service has
        // instances) against its floor, one client, for the request with the
        // no-op plug-in and the one without a plug-in to load; taken in turn.
        constexpr int kClients = 32;
        const int kPerRound = vx::bench::Sized(640, 32), kRounds = vx::bench::Sized(3, 1);
        for (const std::wstring* request : {&blob, &unknownBlob}) {
            std::vector<double> one, many;
            for (int round = 0; round < kRounds; ++round) {
                one.push_back(RequestsPerSecond(1, kPerRound, *request));
                many.push_back(RequestsPerSecond(kClients, kPerRound / kClients, *request));
            }
            const bool measured = allAnswered && *std::min_element(one.begin(), one.end()) > 0 &&
                                  *std::min_element(many.begin(), many.end()) > 0;
            const double oneRate = measured ? vx::bench::Median(one) : -1, manyRate = measured ? vx::bench::Median(many) : -1;
            std::printf("service throughput (%s), median of %d rounds of %d requests: 32 clients at once %.0f "
                        "requests/s; floor, one client %.0f requests/s; one client / 32 clients x%.2f (goal <= 1.50)\n",
                        request == &blob ? "apply of a no-op SYSTEM plug-in" : "a request without a plug-in to load",
                        kRounds, kPerRound, manyRate, oneRate, measured ? oneRate / manyRate : -1.0);
            std::fflush(stdout);
            throughputMeasured = throughputMeasured && measured;
        }
    }
    FreeLibrary(commonControls);
    const double serviceMs = allAnswered ? vx::bench::Median(times[0]) : -1;
    const double withoutPluginMs = allAnswered ? vx::bench::Median(times[1]) : -1;
    const double floorMs = allAnswered ? vx::bench::Median(times[2]) : -1;
    const double rawMs = allAnswered ? vx::bench::Median(times[3]) : -1;
    const double loadFreeMs = allAnswered ? vx::bench::Median(times[4]) : -1;

    std::printf("service round trip (apply of a no-op SYSTEM plug-in, %zu request bytes), median of %d: "
                "VXService %.2f ms; floor (our client, a blocking-read server) %.2f ms; raw exchange (plain pipe calls) "
                "%.2f ms; floor - raw %.2f ms (goal <= 2.00); service - floor %.2f ms (goal <= 1.50), of which the plug-in's "
                "load and free %.2f ms (in one process), the rest %.2f ms; VXService without a plug-in to load "
                "%.2f ms, - floor %.2f ms (goal <= 1.50)\n",
                2 * (blob.size() + 1), runs, serviceMs, floorMs, rawMs, floorMs - rawMs, serviceMs - floorMs,
                loadFreeMs, serviceMs - floorMs - loadFreeMs, withoutPluginMs, withoutPluginMs - floorMs);

    // Large requests: the no-op plug-in given 10,000 and 20,000 services (what the service itself costs
    // for a request near the 4 MB limit), the services plug-in given 2,000 and 20,000 services that are
    // not installed (the heaviest request a caller can send it).
    vx::testing::TempDir large;
    const std::wstring largeProgram = large.File(L"VXService.exe");
    CreateDirectoryW(large.File(L"plugins").c_str(), nullptr);
    if (!CopyFileW(vx::testing::WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), largeProgram.c_str(), FALSE) ||
        !CopyFileW(vx::testing::WindowsPathOfBuilt(NOOP_PLUGIN_FILE).c_str(), large.File(L"plugins\\noop.dll").c_str(),
                   FALSE) ||
        !CopyFileW(vx::testing::WindowsPathOfBuilt(SERVICES_PLUGIN_FILE).c_str(),
                   large.File(L"plugins\\vx_services.dll").c_str(), FALSE)) {
        std::printf("could not set up the second service folder\n");
        return 1;
    }
    const std::wstring noopPid = L"{3C0F5B1E-7A42-4D8E-9B61-0E2F4A6C8D10}";
    const std::wstring servicesPid = L"{DDEF8D19-9260-4a2f-9303-13B629AE29B8}";
    const std::wstring noop10k = ServicesBlob(noopPid, vx::bench::Sized(10000, 10)),
                      noop20k = ServicesBlob(noopPid, vx::bench::Sized(20000, 20));
    double noop10kMs = -1, noop20kMs = -1, services2kMs = -1, services20kMs = -1;
    {
        ChildProcess service(L"\"" + largeProgram + L"\" -debug", large.Path());
        if (service.Started()) {
            noop10kMs = LargeRequestMs(noop10k);
            noop20kMs = LargeRequestMs(noop20k);
            services2kMs = LargeRequestMs(ServicesBlob(servicesPid, vx::bench::Sized(2000, 10)));
            services20kMs = LargeRequestMs(ServicesBlob(servicesPid, vx::bench::Sized(20000, 20)));
        }
    }
    std::printf("service, one request of a list of services: no-op plug-in 10,000 (%.1f MB) %.0f ms, 20,000 "
                "(%.1f MB) %.0f ms (x%.1f); services plug-in (services that exist nowhere) 2,000 %.0f ms, "
                "20,000 %.0f ms (x%.1f), %.3f ms a service\n",
                2.0 * noop10k.size() / (1024 * 1024), noop10kMs, 2.0 * noop20k.size() / (1024 * 1024), noop20kMs,
                noop20kMs / noop10kMs, services2kMs, services20kMs, services20kMs / services2kMs, services20kMs / vx::bench::Sized(20000, 20));
    // Memory over many requests: the service's committed private memory (where
    // its heap and ours live) and its resident memory as Linux counts it, after
    // 1,000 requests to warm up and after 10,000 more; once with the plug-in
    // loaded and freed by every request, once with requests that load none.
    vx::testing::TempDir soak;
    const std::wstring soakProgram = soak.File(L"VXService.exe");
    CreateDirectoryW(soak.File(L"plugins").c_str(), nullptr);
    bool memoryMeasured = CopyFileW(vx::testing::WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), soakProgram.c_str(), FALSE) &&
                          CopyFileW(vx::testing::WindowsPathOfBuilt(NOOP_PLUGIN_FILE).c_str(),
                                    soak.File(L"plugins\\noop.dll").c_str(), FALSE);
    for (const std::wstring* request : {&blob, &unknownBlob}) {
        const std::wstring commandLine = L"\"" + soakProgram + L"\" -debug";
        ChildProcess service(commandLine, soak.Path());
        const std::wstring unixFolder = vx::bench::UnixProcessFolder(std::string(soakProgram.begin(), soakProgram.end()));
        memoryMeasured = memoryMeasured && service.Started() && WaitForPipe(vx::ServiceEndpoint{}.pipeName);
        int failures = 0;
        auto requests = [&](int count) {
            for (int i = 0; memoryMeasured && i < count; ++i)
                if (!answered(vx::ServiceEndpoint{}, *request)) ++failures;
        };
        const int warmUp = vx::bench::Sized(1000, 5), measured = vx::bench::Sized(10000, 10);
        requests(warmUp);
        const SIZE_T committedBefore = vx::bench::CommittedPrivateBytes(service.Process());
        const SIZE_T residentBefore = vx::bench::UnixResidentBytes(unixFolder);
        requests(measured);
        const SIZE_T committedAfter = vx::bench::CommittedPrivateBytes(service.Process());
        const SIZE_T residentAfter = vx::bench::UnixResidentBytes(unixFolder);
        auto perRequest = [&](SIZE_T before, SIZE_T after) {
            return (static_cast<double>(after) - static_cast<double>(before)) / measured;
        };
        std::printf("service memory over 10,000 requests after 1,000 (%s): committed private %.1f -> %.1f MB "
                    "(%+.1f bytes a request%s), resident (Linux) %.1f -> %.1f MB (%+.1f bytes a request); "
                    "%d failed\n",
                    request == &blob ? "each loads and frees the no-op plug-in" : "none loads a plug-in",
                    committedBefore / 1048576.0, committedAfter / 1048576.0, perRequest(committedBefore, committedAfter),
                    request == &blob ? "" : ", goal: flat",
                    residentBefore / 1048576.0, residentAfter / 1048576.0, perRequest(residentBefore, residentAfter),
                    failures);
        std::fflush(stdout);
        memoryMeasured = memoryMeasured && failures == 0;
    }
    // The same cycles in this process: the no-op plug-in, and a system
    // library built without our compiler's runtime, each loaded and freed 10,000 times.
    HMODULE heldCommonControls = LoadLibraryW(L"comctl32.dll");
    for (const wchar_t* library : {L"noop.dll", L"mscms.dll"}) {
        const std::wstring path = library[0] == L'n' ? soak.File(L"plugins\\noop.dll") : std::wstring(library);
        auto cycles = [&](int count) {
            for (int i = 0; i < count; ++i)
                if (HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) FreeLibrary(module);
        };
        cycles(vx::bench::Sized(1000, 5));
        const SIZE_T before = vx::bench::CommittedPrivateBytes(GetCurrentProcess());
        cycles(vx::bench::Sized(10000, 10));
        const SIZE_T after = vx::bench::CommittedPrivateBytes(GetCurrentProcess());
        std::printf("in this process, 10,000 loads and frees of %ls after 1,000: committed private %+.1f bytes a cycle\n",
                    library, (static_cast<double>(after) - static_cast<double>(before)) / vx::bench::Sized(10000, 10));
    }
    FreeLibrary(heldCommonControls);
    return memoryMeasured && throughputMeasured && serviceMs >= 0 && floorMs >= 0 && rawMs >= 0 && noop20kMs >= 0 && services20kMs >= 0 ? 0 : 1;
}
