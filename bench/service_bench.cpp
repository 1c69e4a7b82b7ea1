// Round trips to VXService (started with -debug, a no-op SYSTEM plug-in in
// its plugins folder) against a bare ping-pong with another process over a
// pipe with the same framing, polled reads and bytes: what the service adds
// to a request.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_timer.h"
#include "named_pipe.h"
#include "built_path.h"
#include "service_client.h"
#include "temp_dir.h"

namespace {

vx::ServiceEndpoint PingPongEndpoint(const std::string& id) {
    vx::ServiceEndpoint endpoint;
    endpoint.pipeName = L"\\\\.\\pipe\\vx-bench-ping-pong-" + std::wstring(id.begin(), id.end());
    endpoint.eventName = L"Global\\vx-bench-ping-pong-" + std::wstring(id.begin(), id.end());
    return endpoint;
}

// The service's side of the exchange without the service: the request read
// with the polled read, an empty text answered. Serves until the process is ended.
void ServePingPong(const vx::ServiceEndpoint& endpoint) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, endpoint.eventName.c_str());
    vx::CNamedPipe pipe(endpoint.timing);
    pipe.Attach(CreateNamedPipeW(endpoint.pipeName.c_str(), PIPE_ACCESS_DUPLEX,
                                 PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 8192, 8192, 500, nullptr));
    const std::string reply = vx::EncodeServiceMessage(L"");
    for (;;) {
        const bool connected = ConnectNamedPipe(pipe.Handle(), nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
        unsigned char count[4];
        DWORD done = 0;
        if (connected && pipe.ReadAll(count, 4, done)) {
            std::string body(count[0] | (count[1] << 8) | (count[2] << 16), '\0');
            pipe.ReadAll(body.data(), static_cast<DWORD>(body.size()), done);
            SetEvent(event);
            pipe.WriteAll(reply.data(), 4, done);
            pipe.WriteAll(reply.data() + 4, static_cast<DWORD>(reply.size() - 4), done);
            SetEvent(event);
        }
        FlushFileBuffers(pipe.Handle());
        DisconnectNamedPipe(pipe.Handle());
    }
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

// The median round trip of the request; -1 when the server never listened or a reply was wrong.
double MedianRoundTrip(const vx::ServiceEndpoint& endpoint, const std::wstring& request, int runs) {
    if (!WaitForPipe(endpoint.pipeName)) return -1;
    int failures = 0;
    double median = vx::bench::MedianMilliseconds(runs, [&] {
        std::optional<std::wstring> reply;
        if (!vx::CallService(endpoint, request, reply) || reply != std::wstring()) ++failures;
    });
    return failures ? -1 : median;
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
    const int runs = 200;

    // The same request naming a plug-in that is not there: the service without a plug-in to load.
    const std::wstring unknownBlob =
        L"<plugins><plugin><pid>{3C0F5B1E-7A42-4D8E-9B61-0E2F4A6C8D11}</pid><enabled>1</enabled></plugin></plugins>";
    double serviceMs = -1, withoutPluginMs = -1;
    {
        ChildProcess service(L"\"" + program + L"\" -debug", dir.Path());
        if (service.Started()) {
            serviceMs = MedianRoundTrip(vx::ServiceEndpoint{}, blob, runs);
            withoutPluginMs = MedianRoundTrip(vx::ServiceEndpoint{}, unknownBlob, runs);
        }
    }
    double bareMs = -1;
    {
        const std::string id = std::to_string(GetCurrentProcessId());
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        ChildProcess server(L"\"" + std::wstring(self) + L"\" --ping-pong " + std::wstring(id.begin(), id.end()), L"");
        if (server.Started()) bareMs = MedianRoundTrip(PingPongEndpoint(id), blob, runs);
    }
    const double pollMs = vx::bench::MedianMilliseconds(50, [] { Sleep(5); });

    std::printf("service round trip (apply of a no-op SYSTEM plug-in, %zu request bytes), median of %d: "
                "VXService %.2f ms, bare ping-pong %.2f ms, difference %.2f ms, service/bare %.2fx; "
                "VXService without a plug-in to load %.2f ms (one 5 ms poll sleeps %.2f ms)\n",
                2 * (blob.size() + 1), runs, serviceMs, bareMs, serviceMs - bareMs, serviceMs / bareMs,
                withoutPluginMs, pollMs);

    // Large requests: the no-op plug-in given 10,000 and 20,000 services (what the service itself costs
    // for a request near the 4 MB limit), the services plug-in given 1,000 and 2,000 (each service is
    // asked of the system, so its part grows with the list).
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
    const std::wstring noop10k = ServicesBlob(noopPid, 10000), noop20k = ServicesBlob(noopPid, 20000);
    double noop10kMs = -1, noop20kMs = -1, services1kMs = -1, services2kMs = -1;
    {
        ChildProcess service(L"\"" + largeProgram + L"\" -debug", large.Path());
        if (service.Started()) {
            noop10kMs = LargeRequestMs(noop10k);
            noop20kMs = LargeRequestMs(noop20k);
            services1kMs = LargeRequestMs(ServicesBlob(servicesPid, 1000));
            services2kMs = LargeRequestMs(ServicesBlob(servicesPid, 2000));
        }
    }
    std::printf("service, one request of a list of services: no-op plug-in 10,000 (%.1f MB) %.0f ms, 20,000 "
                "(%.1f MB) %.0f ms (x%.1f); services plug-in (services that exist nowhere) 1,000 %.0f ms, "
                "2,000 %.0f ms (x%.1f)\n",
                2.0 * noop10k.size() / (1024 * 1024), noop10kMs, 2.0 * noop20k.size() / (1024 * 1024), noop20kMs,
                noop20kMs / noop10kMs, services1kMs, services2kMs, services2kMs / services1kMs);
    return serviceMs >= 0 && bareMs >= 0 && noop20kMs >= 0 && services2kMs >= 0 ? 0 : 1;
}
