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
#include "plugin_descriptor.h"

namespace {

constexpr int kRuns = 9;

double BarePassMs(const std::vector<std::wstring>& plugins) {
    return vx::bench::MedianMilliseconds(kRuns, [&] {
        for (const std::wstring& path : plugins) {
            HMODULE module = LoadLibraryW(path.c_str());
            if (module) FreeLibrary(module);
        }
    });
}

double HostPassMs(const std::vector<std::wstring>& plugins) {
    return vx::bench::MedianMilliseconds(kRuns, [&] {
        for (const std::wstring& path : plugins) {
            vx::PLUGIN_DESCRIPTOR plugin;
            plugin.SetPath(path);
            plugin.LoadModule();
            plugin.FreeModule();
        }
    });
}

}  // namespace

int main() {
    const std::vector<std::wstring> plugins = vx::testing::ShippedPluginPaths();
    // The libraries every host keeps loaded anyway.
    for (const wchar_t* library : {L"comctl32.dll", L"ole32.dll", L"shell32.dll", L"comdlg32.dll"})
        LoadLibraryW(library);

    const double bareMs = BarePassMs(plugins);
    const double hostMs = HostPassMs(plugins);
    // The host's pass has left every system library they import held.
    const double floorMs = BarePassMs(plugins);
    std::printf("plug-in load+free pass over %zu shipped plug-ins, median of %d: through the host %.1f ms, "
                "floor (every import held) %.1f ms, x%.2f (goal <= 1.15); bare, imports loaded each time %.1f ms\n",
                plugins.size(), kRuns, hostMs, floorMs, hostMs / floorMs, bareMs);
    return 0;
}
