// A long run of read-only work, as a main program left in the tray or a
// service left running for weeks would do it: 3,000 detects of every shipped
// plug-in through the host in this process (load, detect, free), then 3,000
// detect requests to VXService installed and started through the service
// control manager. Printed: the rate over the first and the last requests,
// and how much the process's memory and its free TLS indexes changed.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_size.h"
#include "built_path.h"
#include "engine/plugin_manager.h"
#include "process_memory.h"
#include "engine/service_client.h"
#include "engine/service_request.h"
#include "service_control.h"
#include "engine/settings_store.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "tls_indexes.h"

namespace {

const int kRounds = vx::bench::Sized(3000, 20);
const int kWindow = vx::bench::Sized(100, 5);  // rounds timed at the start and at the end

double Seconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct SoakFigures {
    double firstPerSecond = 0;
    double lastPerSecond = 0;
    int failures = 0;
};

// Runs the round kRounds times; a round returns how many operations it did
// and how many of them failed. `afterFirstRound` runs once the first round is done.
SoakFigures Soak(const std::function<int(int round, int& failures)>& round, const std::function<void()>& afterFirstRound) {
    SoakFigures figures;
    int operations = 0;
    LARGE_INTEGER start{}, now{};
    for (int i = 0; i < kRounds; ++i) {
        if (i == 0 || i == kRounds - kWindow) {
            operations = 0;
            QueryPerformanceCounter(&start);
        }
        operations += round(i, figures.failures);
        if (i == kWindow - 1 || i == kRounds - 1) {
            QueryPerformanceCounter(&now);
            (i == kWindow - 1 ? figures.firstPerSecond : figures.lastPerSecond) = operations / Seconds(start, now);
        }
        if (i == 0) afterFirstRound();
    }
    return figures;
}

double Megabytes(SIZE_T before, SIZE_T after) {
    return (static_cast<double>(after) - static_cast<double>(before)) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
    vx::testing::TempDir dir;
    const std::wstring plugins = dir.File(L"plugins\\");
    CreateDirectoryW(plugins.c_str(), nullptr);
    for (const std::wstring& path : vx::testing::ShippedPluginPaths())
        CopyFileW(path.c_str(), (plugins + path.substr(path.find_last_of(L'\\') + 1)).c_str(), FALSE);

    // The system libraries the main program imports stay loaded, as in it.
    vx::testing::LoadedLibrary commonControls(L"comctl32.dll"), com(L"ole32.dll"), shell(L"shell32.dll");
    vx::CSettingsStore settings;
    vx::CPluginManager host;
    if (!host.LoadPlugins(plugins, settings)) {
        std::printf("no plug-ins found\n");
        return 1;
    }
    host.UnloadModules();
    std::vector<std::wstring> pids, systemPids;
    for (auto it = host.PluginsBegin(); it != host.PluginsEnd(); ++it) {
        pids.push_back(it->first);
        if (it->second.run_as_system == 1) systemPids.push_back(it->first);
    }

    SIZE_T memoryBefore = 0;
    int tlsBefore = 0;
    const SoakFigures inProcess = Soak(
        [&](int, int& failures) {
            for (const std::wstring& pid : pids) {
                std::wstring xml;
                if (!host.DetectPluginConfig(pid, xml)) ++failures;
                host.UnloadModules();
            }
            return static_cast<int>(pids.size());
        },
        [&] {
            memoryBefore = vx::bench::CommittedPrivateBytes(GetCurrentProcess());
            tlsBefore = vx::testing::FreeTlsIndexCount();
        });
    SIZE_T memoryAfter = vx::bench::CommittedPrivateBytes(GetCurrentProcess());
    const int tlsAfter = vx::testing::FreeTlsIndexCount();
    std::printf("host: %d detects of each of %zu plug-ins (load, detect, free) in one process: "
                "%.0f detects/s over the first %d rounds, %.0f detects/s over the last %d; "
                "memory %+.2f MB after the first round, free TLS indexes %d -> %d; %d failed\n",
                kRounds, pids.size(), inProcess.firstPerSecond, kWindow, inProcess.lastPerSecond, kWindow,
                Megabytes(memoryBefore, memoryAfter), tlsBefore, tlsAfter, inProcess.failures);
    std::fflush(stdout);

    // The service, from a program folder of its own with the shipped plug-ins.
    const std::wstring program = dir.File(L"VXService.exe");
    if (systemPids.empty() || !CopyFileW(vx::testing::WindowsPathOfBuilt(VXSERVICE_EXE).c_str(), program.c_str(), FALSE)) {
        std::printf("no SYSTEM plug-in or no service program\n");
        return 1;
    }
    vx::testing::InstalledService service(program);
    if (!service.Serving()) {
        std::printf("the service did not start\n");
        return 1;
    }
    vx::win::ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    vx::win::ServiceHandle handle(OpenServiceW(manager.Get(), L"VXSvc", SERVICE_QUERY_STATUS));
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    QueryServiceStatusEx(handle.Get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status, &needed);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, status.dwProcessId);
    const vx::ServiceEndpoint endpoint;
    const SoakFigures throughService = Soak(
        [&](int round, int& failures) {
            const std::wstring& pid = systemPids[round % systemPids.size()];
            std::optional<std::wstring> reply;
            if (!vx::CallService(endpoint, vx::WriteServiceRequest(vx::PluginDetect{pid}), reply) || !reply) ++failures;
            return 1;
        },
        [&] { memoryBefore = process ? vx::bench::CommittedPrivateBytes(process) : 0; });
    memoryAfter = process ? vx::bench::CommittedPrivateBytes(process) : 0;
    std::printf("service: %d detect requests to the installed VXService (%zu SYSTEM plug-ins in turn): "
                "%.1f requests/s over the first %d, %.1f requests/s over the last %d; "
                "its memory %+.2f MB after the first request; %d failed\n",
                kRounds, systemPids.size(), throughService.firstPerSecond, kWindow, throughService.lastPerSecond,
                kWindow, Megabytes(memoryBefore, memoryAfter), throughService.failures);
    if (process) CloseHandle(process);
    return inProcess.failures == 0 && throughService.failures == 0 ? 0 : 1;
}
