// An in-process apply of a profile with 17 plug-in entries through the host,
// against a bare loop that loads the same libraries and calls the same export.
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "plugin_sdk/plugin_exports.h"
#include "engine/plugin_manager.h"
#include "engine/settings_store.h"
#include "temp_dir.h"
#include "test_plugin_files.h"
#include "xml/xml_reader.h"
#include "xml/xml_writer.h"

// Builds 17 test plug-ins, loads them once through the host, then times a full host apply against
// a loop that calls each library's PluginApplyConfig export directly.
int main() {
    vx::testing::TempDir dir;
    const std::wstring folder = dir.Path() + L"plugins\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring blob = L"<plugins>";
    std::vector<std::wstring> paths;
    for (int i = 0; i < 17; ++i) {
        // The number 10 + i runs from 10 to 26 and always has two digits, so the last group always
        // has twelve characters: i = 0 gives ...-000000000010}.
        std::wstring pid = L"{00000000-0000-0000-0000-0000000000" + std::to_wstring(10 + i) + L"}";
        // The pid holds only braces, hyphens and digits, so copying each wide character into a
        // char keeps it unchanged.
        std::string narrowPid(pid.begin(), pid.end());
        // Each plug-in gets answers with its pid, its order i and an old backup value; the
        // returned path keeps index i, which pairs it with configs[i] below.
        paths.push_back(vx::testing::InstallTestPlugin(
            folder, L"plugin" + std::to_wstring(i),
            "<answers><pid>" + narrowPid + "</pid><order>" + std::to_string(i) +
                "</order><backup><![CDATA[<plugin><value>old</value></plugin>]]></backup></answers>"));
        // The profile enables every plug-in and gives it the value "new i", which differs from its
        // "old" backup.
        blob += L"<plugin><pid>" + pid + L"</pid><enabled>1</enabled><value>new " + std::to_wstring(i) +
                L"</value></plugin>";
    }
    blob += L"</plugins>";

    vx::CSettingsStore settings;
    settings.Load(dir.File(L"settings.xml"));
    vx::CPluginManager host;
    vx::ServiceEndpoint absent;
    absent.pipeName = L"\\\\.\\pipe\\vx-bench-no-service";
    host.SetServiceEndpoint(absent);
    // A false result ends the bench with exit code 1 before anything is timed.
    if (!host.LoadPlugins(folder, settings)) {
        std::printf("no plug-ins found\n");
        return 1;
    }
    // Unloading here makes each timed host run start with no modules loaded, as each run of the
    // bare loop does.
    host.UnloadModules();

    // The configuration texts the host hands over, for the bare loop.
    std::vector<std::wstring> configs;
    vx::xml::ParseResult parsed = vx::xml::ParseText(blob);
    // The plug-in elements come out in the order the blob appended them, so configs[i] belongs to
    // paths[i].
    for (const vx::xml::Node& plugin : parsed.root->Elements(L"plugin")) configs.push_back(vx::xml::ToXmlString(plugin));

    size_t hostBackups = 0, bareBytes = 0;
    // Fifteen runs, or one under VX_BENCH_SMALL; only the last run's backup count is kept for
    // printing.
    double hostMs = vx::bench::MedianMilliseconds(vx::bench::Sized(15, 1), [&] {
        vx::ApplyResults results;
        host.ApplyProfile(blob, std::nullopt, results);
        host.UnloadModules();
        hostBackups = results.backups.size();
    });
    double bareMs = vx::bench::MedianMilliseconds(vx::bench::Sized(15, 1), [&] {
        // COM is set up and torn down in every run, so the bare loop carries that cost too.
        CoInitialize(nullptr);
        std::wstring result;
        // Loaded for the whole apply and freed after it, as the host does.
        std::vector<HMODULE> modules;
        for (size_t i = 0; i < paths.size(); ++i) {
            modules.push_back(LoadLibraryW(paths[i].c_str()));
            auto apply = reinterpret_cast<PluginApplyConfigFn>(
                reinterpret_cast<void*>(GetProcAddress(modules.back(), "PluginApplyConfig")));
            // A null result from the export adds nothing to the collected text.
            if (const wchar_t* text = apply(configs[i].c_str())) result += text;
        }
        for (HMODULE module : modules) FreeLibrary(module);
        CoUninitialize();
        bareBytes = result.size();
    });
    std::printf("apply of 17 plug-in entries in process, median of 15: host %.2f ms, bare loop %.2f ms, "
                "host/bare %.2fx (host read %zu backups, bare loop %zu characters)\n",
                hostMs, bareMs, hostMs / bareMs, hostBackups, bareBytes);
    return 0;
}
