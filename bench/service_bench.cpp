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
    return serviceMs >= 0 && bareMs >= 0 ? 0 : 1;
}
