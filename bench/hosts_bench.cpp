// The hosts plug-in through its exports with 1,000, 10,000 and 100,000
// entries: reading its configuration (SetConfig) and an apply over a hosts
// file of as many entries (the fixture build of the library, which works on
// the file VX_TEST_HOSTS_FILE names). Time should grow in proportion.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_size.h"
#include "bench_timer.h"
#include "plugin_library.h"
#include "temp_dir.h"

namespace {

std::wstring Address(int i) {
    return L"10." + std::to_wstring(i / 65536 % 256) + L"." + std::to_wstring(i / 256 % 256) + L"." +
           std::to_wstring(i % 256);
}

std::wstring HostsConfig(int entries) {
    std::wstring xml = L"<plugin><pid>{5CAC60EC-7177-44c3-B8E7-9AD37416C765}</pid><enabled>1</enabled><hosts>";
    for (int i = 0; i < entries; ++i)
        xml += L"<host><name>host" + std::to_wstring(i) + L".example alias" + std::to_wstring(i) + L"</name><ip>" +
               Address(i) + L"</ip><enable>" + (i % 10 == 0 ? L"0" : L"1") + L"</enable></host>";
    return xml + L"</hosts></plugin>";
}

std::string HostsFile(int entries) {
    std::string text = "# Sample hosts file\r\n#\r\n\r\n";
    for (int i = 0; i < entries; ++i) {
        std::wstring address = Address(i);
        // The file's names (serverN.corp) differ from the configuration's names (hostN.example),
        // while the addresses match entry for entry.
        text += std::string(address.begin(), address.end()) + "\t\tserver" + std::to_string(i) + ".corp\r\n";
    }
    return text;
}

}  // namespace

int main() {
    vx::testing::TempDir dir;
    const std::wstring hostsFile = dir.File(L"hosts");
    // This is set before the library loads, so the fixture build works on the temporary file and
    // not the system's hosts file; it is cleared again before main returns.
    SetEnvironmentVariableW(L"VX_TEST_HOSTS_FILE", hostsFile.c_str());
    vx::testing::PluginLibrary plugin(vx::testing::WindowsPathOfBuilt(VX_HOSTS_FIXTURE_FILE));
    if (!plugin.Loaded()) {
        std::printf("cannot load the hosts plug-in (error %lu)\n", plugin.LoadError());
        return 1;
    }
    std::printf("hosts plug-in, median of 3 runs:\n");
    std::printf("%10s %12s %12s %18s %18s\n", "entries", "parse ms", "apply ms", "parse ms/1,000", "apply ms/1,000");
    for (int entries : {1000, vx::bench::Sized(10000, 1000), vx::bench::Sized(100000, 1000)}) {
        const std::wstring config = HostsConfig(entries);
        bool ok = true;
        // SetConfig is called in every run because it stands left of &&; one failing run leaves ok
        // false.
        double parseMs = vx::bench::MedianMilliseconds(3, [&] { ok = plugin.SetConfig(config) && ok; });
        // The hosts file is written once per size, before the apply runs, and is not counted in
        // either timing.
        if (!vx::testing::WriteBytes(hostsFile, HostsFile(entries))) ok = false;
        double applyMs = vx::bench::MedianMilliseconds(3, [&] { ok = plugin.ApplyConfig(config).has_value() && ok; });
        if (!ok) {
            std::printf("the plug-in failed with %d entries\n", entries);
            return 1;
        }
        // Per-1,000 figures divide by this: 10,000 entries give 10.
        const double thousands = entries / 1000.0;
        std::printf("%10d %12.1f %12.1f %18.2f %18.2f\n", entries, parseMs, applyMs, parseMs / thousands,
                    applyMs / thousands);
    }
    SetEnvironmentVariableW(L"VX_TEST_HOSTS_FILE", nullptr);
    return 0;
}
