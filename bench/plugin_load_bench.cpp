// One load and free of each of the 17 shipped plug-ins, as the main program
// and the service do for every apply, detect and dialog: first bare
// (LoadLibrary, FreeLibrary: the system libraries the plug-ins import come
// and go with them), then through the host's plug-in record (which keeps
// those libraries loaded once it has seen them), against the floor of the
// same bare pass with every imported library held by this program.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_timer.h"
#include "built_path.h"
#include "engine/plugin_descriptor.h"

namespace {

constexpr int kRuns = 15;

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
    return 0;
}
