// The configuration store of the plug-ins with a fixed set of values, fed a
// configuration of 1,000, 10,000 and 100,000 values: Load, and a Diff that
// sets every value into a fresh store. Time should grow in proportion: the
// cost per value at 100,000 against 1,000 is printed for both, the load being
// the floor a single pass over the values meets on this machine.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_size.h"
#include "bench_timer.h"
#include "plugin_sdk/config_store.h"

int main() {
    std::printf("configuration store, median of 3 runs:\n");
    std::printf("%10s %12s %12s %18s %18s\n", "values", "load ms", "diff ms", "load ms/1,000", "diff ms/1,000");
    double loadPerValue[2] = {}, diffPerValue[2] = {};
    for (int count : {1000, vx::bench::Sized(10000, 1000), vx::bench::Sized(100000, 1000)}) {
        std::wstring xml = L"<plugin>\n";
        for (int i = 0; i < count; ++i)
            xml += L"\t<value" + std::to_wstring(i) + L"><![CDATA[" + std::to_wstring(i) + L"]]></value" +
                   std::to_wstring(i) + L">\n";
        xml += L"</plugin>";
        vx::CConfigStore loaded, empty;
        empty.Reset();
        double loadMs = vx::bench::MedianMilliseconds(3, [&] { loaded.Load(xml.c_str()); });
        // Each run fills a store of its own: freeing the last run's values is
        // not part of a Diff.
        std::vector<vx::CConfigStore> results(3);
        size_t run = 0;
        int differing = 0;
        double diffMs = vx::bench::MedianMilliseconds(3, [&] { differing = results[run++].Diff(empty, loaded); });
        if (differing != count) {
            std::printf("Diff found %d of %d values\n", differing, count);
            return 1;
        }
        const double thousands = count / 1000.0;
        std::printf("%10d %12.1f %12.1f %18.2f %18.2f\n", count, loadMs, diffMs, loadMs / thousands,
                    diffMs / thousands);
        if (count == 1000 || count == 100000) {
            loadPerValue[count == 1000 ? 0 : 1] = loadMs / thousands;
            diffPerValue[count == 1000 ? 0 : 1] = diffMs / thousands;
        }
    }
    std::printf("cost per value at 100,000 against 1,000: diff x%.2f, load (floor) x%.2f (goal: diff within the "
                "load's growth)\n",
                diffPerValue[1] / diffPerValue[0], loadPerValue[1] / loadPerValue[0]);
    return 0;
}
