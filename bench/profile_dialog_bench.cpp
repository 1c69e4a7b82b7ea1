// The profile dialog from its creation to shown and idle (it answers a message
// sent from another thread), over the 17 shipped plug-ins against a host with
// none, in one run.
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <vector>
#include <string>
#include <thread>

#include "bench_timer.h"
#include "built_path.h"
#include "dialogs/config_dlg.h"
#include "dialogs/progress_dlg.h"
#include "engine/folders.h"
#include "engine/language_table.h"
#include "engine/plugin_manager.h"
#include "engine/settings_store.h"
#include "temp_dir.h"

namespace {

constexpr int kRuns = 5;

// The median time from DoModal to a dialog that shows and answers, closed then.
double OpenToIdleMs(vx::CPluginManager& host, const vx::CLanguageTable& language, vx::CProgressDlg& progress) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        vx::CConfigDlg dialog({host, language, progress});
        vx::bench::Stopwatch watch;
        double shownMs = -1;
        std::thread closer([&] {
            HWND window = nullptr;
            while (!(window = dialog.Handle()) || !IsWindowVisible(window)) Sleep(0);
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
            shownMs = watch.Milliseconds();
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        });
        watch.Start();
        dialog.DoModal(nullptr);
        closer.join();
        times.push_back(shownMs);
    }
    return vx::bench::Median(times);
}

}  // namespace

int main() {
    vx::testing::TempDir data;
    // The plug-ins read their texts from the languages folder beside this program.
    const std::wstring languages = vx::GetLanguagesFolder() + L"1033\\";
    CreateDirectoryW(vx::GetLanguagesFolder().c_str(), nullptr);
    CreateDirectoryW(languages.c_str(), nullptr);
    const std::wstring none = data.File(L"none\\"), shipped = data.File(L"shipped\\");
    CreateDirectoryW(none.c_str(), nullptr);
    CreateDirectoryW(shipped.c_str(), nullptr);
    for (const std::wstring& path : vx::testing::ShippedPluginPaths()) {
        const std::wstring file = path.substr(path.find_last_of(L'\\') + 1);
        CopyFileW(path.c_str(), (shipped + file).c_str(), FALSE);
        const std::wstring texts = file.substr(0, file.size() - 4) + L".xml";
        CopyFileW((std::wstring(VX_DATA_DIR) + L"lang\\1033\\" + texts).c_str(), (languages + texts).c_str(), FALSE);
    }
    // The dialog's own texts are not needed for the time: its keys stand in.
    vx::CLanguageTable language;
    vx::CProgressDlg progress;
    progress.Create(nullptr);

    double figures[2];
    const std::wstring* folders[2] = {&none, &shipped};
    size_t counts[2];
    for (int i = 0; i < 2; ++i) {
        vx::CSettingsStore settings;
        settings.Load(data.File(L"settings" + std::to_wstring(i) + L".xml"));
        vx::CPluginManager host;
        host.LoadPlugins(*folders[i], settings);
        counts[i] = static_cast<size_t>(std::distance(host.PluginsBegin(), host.PluginsEnd()));
        figures[i] = OpenToIdleMs(host, language, progress);
    }
    std::printf("profile dialog from creation to shown and idle, median of %d: %zu plug-ins %.1f ms, floor "
                "(%zu plug-ins) %.1f ms, x%.2f (goal <= 1.5)\n",
                kRuns, counts[1], figures[1], counts[0], figures[0], figures[1] / figures[0]);
    return 0;
}
