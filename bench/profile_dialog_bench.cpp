// The profile dialog from its creation to shown and idle (it answers a message
// sent from another thread), over the 17 shipped plug-ins against a host with
// none, in one run; and the current-configuration view over the same 17, to
// shown and idle against the profile dialog's opening, and to filled.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <vector>
#include <string>
#include <thread>

#include "bench_size.h"
#include "bench_timer.h"
#include "built_path.h"
#include "dialogs/config_dlg.h"
#include "dialogs/config_view.h"
#include "dialogs/progress_dlg.h"
#include "engine/folders.h"
#include "engine/language_table.h"
#include "engine/plugin_manager.h"
#include "engine/settings_store.h"
#include "resources/ui_resources.h"
#include "temp_dir.h"

namespace {

const int kRuns = vx::bench::Sized(5, 1);

// The median time from DoModal to a dialog that shows and answers, closed then.
template <typename MakeDialog>
double OpenToIdleMs(MakeDialog&& make) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        auto dialog = make();
        vx::bench::Stopwatch watch;
        double shownMs = -1;
        std::thread closer([&] {
            HWND window = nullptr;
            while (!(window = dialog->Handle()) || !IsWindowVisible(window)) Sleep(0);
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
            shownMs = watch.Milliseconds();
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        });
        watch.Start();
        dialog->DoModal(nullptr);
        closer.join();
        times.push_back(shownMs);
    }
    return vx::bench::Median(times);
}

// Selects every plug-in page of the dialog's tree once, as a first click on
// it does, and times each until the page is made, shown and painted.
// Answers the median per page, by the page's name.
std::map<std::wstring, double> FirstClickMs(vx::CPluginManager& host, const vx::CLanguageTable& language,
                                            vx::CProgressDlg& progress) {
    std::map<std::wstring, std::vector<double>> times;
    for (int i = 0; i < kRuns; ++i) {
        vx::CConfigDlg dialog({host, language, progress});
        std::thread clicker([&] {
            HWND window = nullptr;
            while (!(window = dialog.Handle()) || !IsWindowVisible(window)) Sleep(0);
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
            HWND tree = GetDlgItem(window, IDC_CONFIG_TREE);
            std::vector<HTREEITEM> pages;
            for (auto category = TreeView_GetRoot(tree); category; category = TreeView_GetNextSibling(tree, category))
                for (auto page = TreeView_GetChild(tree, category); page; page = TreeView_GetNextSibling(tree, page))
                    pages.push_back(page);
            for (HTREEITEM page : pages) {
                wchar_t name[128] = L"";
                TVITEMW item{};
                item.mask = TVIF_TEXT;
                item.hItem = page;
                item.pszText = name;
                item.cchTextMax = 128;
                TreeView_GetItem(tree, &item);
                vx::bench::Stopwatch watch;
                watch.Start();
                TreeView_SelectItem(tree, page);
                RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
                times[name].push_back(watch.Milliseconds());
            }
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        });
        dialog.DoModal(nullptr);
        clicker.join();
    }
    std::map<std::wstring, double> medians;
    for (const auto& [name, each] : times) medians[name] = vx::bench::Median(each);
    return medians;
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
    double viewShownMs = 0, viewFilledMs = 0;
    std::map<std::wstring, double> clicks;
    for (int i = 0; i < 2; ++i) {
        vx::CSettingsStore settings;
        settings.Load(data.File(L"settings" + std::to_wstring(i) + L".xml"));
        vx::CPluginManager host;
        host.LoadPlugins(*folders[i], settings);
        counts[i] = static_cast<size_t>(std::distance(host.PluginsBegin(), host.PluginsEnd()));
        auto profileDialog = [&] { return std::make_unique<vx::CConfigDlg>(vx::ConfigDialogServices{host, language, progress}); };
        figures[i] = OpenToIdleMs(profileDialog);
        if (i == 0) continue;
        clicks = FirstClickMs(host, language, progress);
        auto view = [&] { return std::make_unique<vx::CConfigViewDlg>(host, language); };
        viewShownMs = OpenToIdleMs(view);
        // What the view does while it shows, before it is filled.
        viewFilledMs = vx::bench::MedianMilliseconds(kRuns, [&] { vx::BuildConfigurationSections(host, language); });
    }
    std::printf("profile dialog from creation to shown and idle, median of %d: %zu plug-ins %.1f ms, floor "
                "(%zu plug-ins) %.1f ms, x%.2f (goal <= 1.5)\n",
                kRuns, counts[1], figures[1], counts[0], figures[0], figures[1] / figures[0]);
    std::printf("current-configuration view with %zu plug-ins, median of %d: shown and idle %.1f ms, against the "
                "profile dialog's opening (the floor) %.1f ms: x%.2f (goal <= 3); detecting every plug-in for it, "
                "done while it shows: %.1f ms\n",
                counts[1], kRuns, viewShownMs, figures[1], viewShownMs / figures[1], viewFilledMs);
    std::wstring slowest;
    for (const auto& [name, ms] : clicks)
        if (slowest.empty() || ms > clicks[slowest]) slowest = name;
    std::printf("first click on each of the %zu plug-in pages to the page shown and painted, median of %d: slowest "
                "%.1f ms (%ls) against the profile dialog's opening %.1f ms (goal: <= 50 ms each)\n ",
                clicks.size(), kRuns, slowest.empty() ? 0.0 : clicks[slowest], slowest.c_str(), figures[1]);
    for (const auto& [name, ms] : clicks) std::printf(" %ls %.1f;", name.c_str(), ms);
    std::printf("\n");
    return 0;
}
