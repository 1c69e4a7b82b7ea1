// One load and free of each of the 17 shipped plug-ins, as the main program
// and the service do for every apply, detect and dialog: first bare
// (LoadLibrary, FreeLibrary: the system libraries the plug-ins import come
// and go with them), then through the host's plug-in record (which keeps
// those libraries loaded once it has seen them), against the floor of the
// same bare pass with every imported library held by this program. Then one
// library's load and free against the floor of a DLL that does nothing, built
// the same way, and the memory a load and free leaves behind.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "built_path.h"
#include "process_memory.h"
#include "engine/plugin_descriptor.h"

namespace {

const int kRuns = vx::bench::Sized(15, 1);
// Loads and frees of one library before and while its memory is measured.
const int kSettleCycles = vx::bench::Sized(500, 5), kMeasuredCycles = vx::bench::Sized(5000, 10);
// Passes over every shipped plug-in before and while their memory is measured.
const int kSettlePasses = vx::bench::Sized(30, 1), kMeasuredPasses = vx::bench::Sized(300, 2);

void BarePass(const std::vector<std::wstring>& plugins) {
    for (const std::wstring& path : plugins) {
        HMODULE module = LoadLibraryW(path.c_str());
        if (module) FreeLibrary(module);
    }
}

void HostPass(const std::vector<std::wstring>& plugins) {
    for (const std::wstring& path : plugins) {
        vx::PLUGIN_DESCRIPTOR plugin;
        plugin.SetPath(path);
        plugin.LoadModule();
        plugin.FreeModule();
    }
}

void LoadAndFree(const std::wstring& path, int times) {
    for (int i = 0; i < times; ++i)
        if (HMODULE module = LoadLibraryW(path.c_str())) FreeLibrary(module);
}

// Committed private memory a load and free leaves, over the measured cycles after the settling ones.
double BytesLeftPerCycle(const std::wstring& path) {
    LoadAndFree(path, kSettleCycles);
    const SIZE_T before = vx::bench::CommittedPrivateBytes(GetCurrentProcess());
    LoadAndFree(path, kMeasuredCycles);
    const SIZE_T after = vx::bench::CommittedPrivateBytes(GetCurrentProcess());
    return (static_cast<double>(after) - static_cast<double>(before)) / kMeasuredCycles;
}

// Against the minimal library, in turns: the no-op plug-in and the shipped
// plug-ins (one pass over them all, per library).
void CompareWithMinimalLibrary(const std::vector<std::wstring>& plugins) {
    const std::wstring minimal = vx::testing::WindowsPathOfBuilt(MINIMAL_LIBRARY_FILE);
    const std::wstring noop = vx::testing::WindowsPathOfBuilt(NOOP_PLUGIN_FILE);
    const int kCycles = vx::bench::Sized(20, 2), kRounds = vx::bench::Sized(41, 1);
    std::vector<double> minimalMs, noopMs, shippedMs;
    vx::bench::Stopwatch watch;
    for (int round = 0; round < kRounds; ++round) {
        watch.Start();
        LoadAndFree(minimal, kCycles);
        minimalMs.push_back(watch.Milliseconds() / kCycles);
        watch.Start();
        LoadAndFree(noop, kCycles);
        noopMs.push_back(watch.Milliseconds() / kCycles);
        watch.Start();
        BarePass(plugins);
        shippedMs.push_back(watch.Milliseconds() / static_cast<double>(plugins.size()));
    }
    const double floor = vx::bench::Median(minimalMs);
    const double noopCycle = vx::bench::Median(noopMs), shippedCycle = vx::bench::Median(shippedMs);
    std::printf("one library's load+free, median of %d rounds: minimal DLL (floor, same toolchain and link options) "
                "%.3f ms; no-op plug-in %.3f ms, x%.2f (goal <= 1.50); shipped plug-ins, per library %.3f ms, x%.2f "
                "(goal <= 1.50)\n",
                kRounds, floor, noopCycle, noopCycle / floor, shippedCycle, shippedCycle / floor);
    std::printf("memory left per load+free (committed private, %d cycles after %d): minimal DLL %+.1f bytes "
                "(floor); no-op plug-in %+.1f bytes (goal: 0)\n",
                kMeasuredCycles, kSettleCycles, BytesLeftPerCycle(minimal), BytesLeftPerCycle(noop));
    std::fflush(stdout);
    double perPass = 0;
    {
        for (int i = 0; i < kSettlePasses; ++i) BarePass(plugins);
        const SIZE_T before = vx::bench::CommittedPrivateBytes(GetCurrentProcess());
        for (int i = 0; i < kMeasuredPasses; ++i) BarePass(plugins);
        const SIZE_T after = vx::bench::CommittedPrivateBytes(GetCurrentProcess());
        perPass = (static_cast<double>(after) - static_cast<double>(before)) /
                  (kMeasuredPasses * static_cast<double>(plugins.size()));
    }
    std::printf("memory left per load+free of a shipped plug-in (%d passes over all after %d): %+.1f bytes (goal: 0)\n",
                kMeasuredPasses, kSettlePasses, perPass);
}

double Milliseconds(void (*pass)(const std::vector<std::wstring>&), const std::vector<std::wstring>& plugins) {
    vx::bench::Stopwatch watch;
    watch.Start();
    pass(plugins);
    return watch.Milliseconds();
}

}  // namespace

int main() {
    const std::vector<std::wstring> plugins = vx::testing::ShippedPluginPaths();
    // The libraries every host keeps loaded anyway.
    for (const wchar_t* library : {L"comctl32.dll", L"ole32.dll", L"shell32.dll", L"comdlg32.dll"})
        LoadLibraryW(library);

    std::vector<double> bare, host, floor;
    for (int i = 0; i < kRuns; ++i) bare.push_back(Milliseconds(BarePass, plugins));
    // The host's first pass keeps every system library they import loaded;
    // from then on its passes and the bare ones (the floor) alternate, so
    // that both meet the same machine.
    HostPass(plugins);
    for (int i = 0; i < kRuns; ++i) {
        host.push_back(Milliseconds(HostPass, plugins));
        floor.push_back(Milliseconds(BarePass, plugins));
    }
    const double bareMs = vx::bench::Median(bare), hostMs = vx::bench::Median(host);
    const double floorMs = vx::bench::Median(floor);
    std::printf("plug-in load+free pass over %zu shipped plug-ins, median of %d: through the host %.1f ms, "
                "floor (every import held) %.1f ms, x%.2f (goal <= 1.15); bare, imports loaded each time %.1f ms\n",
                plugins.size(), kRuns, hostMs, floorMs, hostMs / floorMs, bareMs);
    std::fflush(stdout);
    CompareWithMinimalLibrary(plugins);
    return 0;
}
